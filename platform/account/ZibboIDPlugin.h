#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/account/AccountPage.h"

namespace engine {
class WebRequest;
}

namespace platform {

class AccountPagesView;
class Platform;

// What the maker's native account library does on a phone, for the desktop: it registers its
// Java classes on the bridge (the account class, its configuration class and the wrapper), shows
// its own pages over the game (sign-in, sign-up, account, log-out confirmation, its parental
// gate, the maker's other apps), talks to the account server, keeps the signed-in session in the
// data folder, and answers each call later, on the main thread, by a message to the scene object
// "ZibboID".
//
// Tokens stay inside: they go to the server in request bodies and headers, and to the game only
// in the answer that carries them; no log line, trace event or page shows one.
class ZibboIDPlugin : public engine::EngineSystem {
 public:
  static constexpr const char* kAccountClass = "com.zibbo.id.ZibboID";
  static constexpr const char* kConfigClass = "com.zibbo.id.ZibboIDConfig";
  static constexpr const char* kWrapperClass = "com.zibbo.id.wrapper.ZIDWrapper";
  static constexpr const char* kReceiver = "ZibboID";
  static constexpr const char* kSessionFile = "zibboid_session.json";
  static constexpr const char* kVersion = "ZibboID 2.4.0 (desktop)";
  static constexpr const char* kMakerStorePage =
      "https://play.google.com/store/apps/dev?id=Quillmoor";
  // Status answers, as the plug-in numbers them.
  static constexpr int kStatusCancel = 2, kStatusNotSignedIn = 4, kStatusSignedOut = 7;

  ZibboIDPlugin(engine::Engine& engine, Platform& platform);
  ~ZibboIDPlugin() override;

  // Offers input to this plug-in's pages after the layer that already takes it (the native
  // dialogs, which draw above the pages); call once that layer is in place.
  void ChainInput();

  // --- state, for the game's diagnostics and for tests ---------------------------------------
  bool authorized() const { return !session_.refresh.empty(); }
  const std::string& email() const { return session_.email; }
  int64_t userId() const { return session_.userId; }
  const std::string& serverUrl() const { return serverUrl_; }
  // The page shown, or null.
  const AccountPage* page() const { return page_ ? &*page_ : nullptr; }
  AccountPage* page() { return page_ ? &*page_ : nullptr; }
  // Answers on their way to the receiver.
  size_t pendingAnswers() const { return outbox_.size(); }
  bool busy() const { return !requests_.empty(); }

  // How long an answer takes to reach the game, in seconds of unscaled game time.
  double latency = 0.25;
  // A headless run is a simulation: while the account server has not answered, game time
  // waits for it (in real time, bounded by the request's time-out), so a run replays exactly.
  // A window never waits; its frames go on.
  bool holdWhileWaiting = false;

  // --- page actions (the pages' own buttons call these) ---------------------------------------
  // Runs the page's button with that label, as a tap on it would. False when there is none.
  bool Press(const std::string& label);
  void Submit();  // the page's main button
  void Cancel();  // the close button or the back key

  // The parental gate on its own: `done(passed)` runs once, when the gate closes.
  void OpenGate(std::function<void(bool)> done);
  // Readies every page a piece per frame: the faces of its texts opened and their glyphs
  // rendered, then the page drawn where no one sees it. Setting up does it; so may whatever
  // is about to show a page.
  void PreparePages();

  void BeginFrame() override;

 private:
  struct Session {
    std::string email, refresh, access;
    int64_t userId = 0;
  };
  struct Answer {
    double due;
    std::string method, text;
  };
  struct Request {
    std::shared_ptr<engine::WebRequest> web;
    std::function<void(int status, const nlohmann::json& body)> done;
  };
  struct Capture;

  void RegisterClasses();
  JavaRef MakeAccountObject();

  // Calls of the wrapper class.
  void Login(const std::string& id, bool signUp);
  void Profile(const std::string& id);
  void Logout(const std::string& id);
  void FetchUserInfo(const std::string& id);
  void FreshTokens(const std::string& id);
  void CheckGeoIP(const std::string& id);
  void ShowKidsLock(const std::string& id);
  void ShowLogoutConfirm(const std::string& id);
  void MoreApps();
  void Setup(const JavaArgs& args);
  // A page's words, without what its buttons do.
  AccountPage Words(AccountPage::Kind kind) const;

  // Answers: each carries "identifier" and "value" (a JSON document as text).
  void Send(const std::string& method, const std::string& id, const nlohmann::json& value);
  void SendZid(const std::string& id, bool success, const std::string& responseText,
               const std::string& error, bool withToken);
  void DeliverDue();

  void Post(const std::string& path, nlohmann::json body,
            std::function<void(int, const nlohmann::json&)> done);
  void Get(const std::string& path, const std::string& bearer,
           std::function<void(int, const nlohmann::json&)> done);
  void Queue(std::shared_ptr<engine::WebRequest> web,
             std::function<void(int, const nlohmann::json&)> done);
  void PollRequests();
  void HoldForRequests();
  static std::string ErrorText(int status, const nlohmann::json& body);

  void Show(AccountPage page);
  void Close(bool ok = false);  // ok: the page did what it was for
  void SignedIn(const nlohmann::json& body);
  void ForgetSession();
  void LoadSession();
  void SaveSession() const;
  std::string SessionPath() const;
  std::string Text(const char* key) const;
  void NewGateQuestion();
  void TraceGate(const char* state) const;

  bool CapturePointer(engine::PointerEventRecord& e);
  bool CaptureKey(engine::KeyCode k, bool down);
  void TakeTyping();

  engine::Engine& engine_;
  Platform& platform_;
  Session session_;
  bool sessionLoaded_ = false;
  std::string serverUrl_;
  int timeoutMs_ = 10000;
  std::optional<AccountPage> page_;
  std::vector<Answer> outbox_;
  std::vector<Request> requests_;
  std::vector<std::function<void()>> taps_;  // pressed in BeginFrame
  std::mt19937 gateRandom_;
  bool gateSeeded_ = false;
  // The frame the pages were last readied in; the renderer forgets textures unused for longer
  // than this, so a later call readies them again.
  static constexpr uint64_t kPrepareAgainFrames = 300;
  std::optional<uint64_t> preparedAt_;
  int gateAnswer_ = 0;
  std::shared_ptr<AccountPagesView> view_;
  // The input layer this one follows.
  std::function<bool(engine::KeyCode, bool)> nextKey_;
  std::function<bool(engine::PointerEventRecord&)> nextPointer_;
  std::vector<int> gamePointers_;  // held by the game when a page opened
  int heldButton_ = -2;            // the page part the pointer went down on
  int heldPointer_ = 0;
};

}  // namespace platform
