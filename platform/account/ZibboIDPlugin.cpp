/*
 * Lets the game sign a player in, show account pages and ask a grown-up question through the
 * Java-style calls it would make on a phone. A call registered in the bridge opens a page, starts
 * a server request, or both. Its answer goes to an outbox and reaches the receiver object as a
 * JSON message once it is due. Pointer and key hooks keep input from the game while a page is up,
 * and queue page-changing taps for BeginFrame. BeginFrame must run every frame: it takes typing,
 * runs taps, polls requests and delivers answers, in that order. The session is shared by all
 * calls and kept on disk without its access token.
 */
#include "platform/account/ZibboIDPlugin.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/render/RenderSystem.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "platform/account/AccountPagesView.h"
#include "platform/account/ZibboIDTexts.h"

namespace platform {
namespace {

using json = nlohmann::json;
// Far outside any screen: the release of a touch that began in the game is moved here, so it ends
// without landing on anything.
constexpr engine::Vec2 kNowhere{-1e6f, -1e6f};
constexpr int kMinPassword = 6;

// The search resumes after the inserted text, so a replacement that contains the searched words is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

bool LooksLikeEmail(const std::string& e) {
  const auto at = e.find('@');
  return at != std::string::npos && at > 0 && e.find('.', at) != std::string::npos &&
         e.back() != '.' && e.find(' ') == std::string::npos;
}

// Reads a string argument the way Java would see it: null becomes an empty string, while a missing
// argument or another type throws. The result refers into the argument list or to a static, so
// keep a copy if it must outlive the call.
const std::string& Arg(const JavaArgs& args, size_t i) {
  static const std::string none;
  if (i >= args.size()) throw JavaException("java.lang.IllegalArgumentException: argument missing");
  if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  if (std::holds_alternative<std::monostate>(args[i])) return none;
  throw JavaException("java.lang.ClassCastException: argument " + std::to_string(i));
}

}  // namespace

// A named type instead of a lambda, so that the destructor can ask an input hook whether it holds
// this type and belongs to this plug-in.
struct ZibboIDPlugin::Capture {
  ZibboIDPlugin* self;
  bool operator()(engine::PointerEventRecord& e) const { return self->CapturePointer(e); }
  bool operator()(engine::KeyCode k, bool down) const { return self->CaptureKey(k, down); }
};

ZibboIDPlugin::ZibboIDPlugin(engine::Engine& engine, Platform& platform)
    : holdWhileWaiting(engine.config().headless), engine_(engine), platform_(platform) {
  RegisterClasses();
  // Drawn before the native dialogs' pass is added, so a dialog shows above a page.
  if (auto* render = engine_.GetSystem<engine::RenderSystem>()) {
    // Shared with the render system, which can hold the pass longer than the plug-in lives; the
    // destructor therefore detaches it.
    view_ = std::make_shared<AccountPagesView>(*this);
    render->AddPass(view_);
  }
}

ZibboIDPlugin::~ZibboIDPlugin() {
  auto& input = engine_.input();
  // Both the hook's type and its owner must match. A hook that someone else has put in place since
  // must not be overwritten with the older one saved here.
  auto ours = [this](const auto& hook) {
    const Capture* c = hook.template target<Capture>();
    return c && c->self == this;
  };
  if (ours(input.capturePointer)) input.capturePointer = nextPointer_;
  if (ours(input.captureKey)) input.captureKey = nextKey_;
  if (view_) view_->Detach();
  // The callbacks of running requests capture this plug-in, so the transfers are stopped before it
  // goes away.
  for (auto& r : requests_) r.web->Abort();
}

// Keeps the hooks found in place and calls them first from CapturePointer and CaptureKey. Call it
// once: a second call would save the plug-in's own hook as the next one, and the first event would
// then recurse without end.
void ZibboIDPlugin::ChainInput() {
  auto& input = engine_.input();
  nextPointer_ = input.capturePointer;
  nextKey_ = input.captureKey;
  input.capturePointer = Capture{this};
  input.captureKey = Capture{this};
}

// --- the Java side ---------------------------------------------------------------------------

void ZibboIDPlugin::RegisterClasses() {
  using M = SimpleJavaObject::Method;
  platform_.java().Register(
      kAccountClass,
      {nullptr,
       {{"getInstance", [this](const JavaArgs&) -> JavaValue { return MakeAccountObject(); }}}});
  platform_.java().Register(kConfigClass,
                            {nullptr, {{"createInstanceForTest", [](const JavaArgs&) -> JavaValue {
                                          return std::make_shared<SimpleJavaObject>(
                                              kConfigClass, std::map<std::string, M>{});
                                        }}}});
  // Turns a member function that takes just the caller's identifier into a Java method. The
  // identifier is the second argument, and the method returns nothing because the answer comes
  // later as a message.
  auto withId = [this](void (ZibboIDPlugin::*fn)(const std::string&)) -> M {
    return [this, fn](const JavaArgs& a) -> JavaValue {
      (this->*fn)(Arg(a, 1));
      return {};
    };
  };
  JavaBridge::ClassDef wrapper;
  wrapper.construct = [](const JavaArgs&) {
    return std::make_shared<SimpleJavaObject>(kWrapperClass, std::map<std::string, M>{});
  };
  wrapper.statics = {
      {"getSDKVersion", [](const JavaArgs&) -> JavaValue { return std::string(kVersion); }},
      {"login",
       [this](const JavaArgs& a) -> JavaValue {
         Login(Arg(a, 1), false);
         return {};
       }},
      {"signup",
       [this](const JavaArgs& a) -> JavaValue {
         Login(Arg(a, 1), true);
         return {};
       }},
      {"logout", withId(&ZibboIDPlugin::Logout)},
      {"profile", withId(&ZibboIDPlugin::Profile)},
      {"fetchUserInfo", withId(&ZibboIDPlugin::FetchUserInfo)},
      {"performActionWithFreshTokens", withId(&ZibboIDPlugin::FreshTokens)},
      {"checkGeoIP", withId(&ZibboIDPlugin::CheckGeoIP)},
      {"showKidsLock", withId(&ZibboIDPlugin::ShowKidsLock)},
      {"showLogoutConfirmPopupIfNeed", withId(&ZibboIDPlugin::ShowLogoutConfirm)},
      {"moveMoreApps",
       [this](const JavaArgs&) -> JavaValue {
         MoreApps();
         return {};
       }},
      {"setupSDK",
       [this](const JavaArgs& a) -> JavaValue {
         Setup(a);
         return {};
       }},
  };
  platform_.java().Register(kWrapperClass, std::move(wrapper));
}

// Every getInstance gives a new object, but its methods read the plug-in's session when called, so
// an object fetched before a sign-in shows the new values afterwards.
JavaRef ZibboIDPlugin::MakeAccountObject() {
  using M = SimpleJavaObject::Method;
  LoadSession();
  return std::make_shared<SimpleJavaObject>(
      kAccountClass,
      std::map<std::string, M>{
          {"initialize", [](const JavaArgs&) -> JavaValue { return {}; }},
          {"isAuthorized", [this](const JavaArgs&) -> JavaValue { return authorized(); }},
          {"getRefreshToken", [this](const JavaArgs&) -> JavaValue { return session_.refresh; }},
          {"getUserEmail", [this](const JavaArgs&) -> JavaValue { return session_.email; }},
          {"getUserID", [this](const JavaArgs&) -> JavaValue { return session_.userId; }},
      });
}

// Until this has run with an address, Queue fails each request at once with status 0. It may be
// called again; the address and timeout are then replaced for later requests.
void ZibboIDPlugin::Setup(const JavaArgs& a) {
  // activity, configuration (the production address), store, timeout (s), test mode, test
  // address, landscape
  const std::string production = Arg(a, 1);
  const int64_t timeout = a.size() > 3 ? JavaBridge::AsLong(a[3]) : 10;
  const bool test = a.size() > 4 && JavaBridge::AsBool(a[4]);
  const std::string testUrl = a.size() > 5 ? Arg(a, 5) : std::string();
  // The test address counts only in test mode and when it is not empty. Trailing slashes are
  // dropped because the request paths begin with one.
  serverUrl_ = test && !testUrl.empty() ? testUrl : production;
  while (!serverUrl_.empty() && serverUrl_.back() == '/') serverUrl_.pop_back();
  // Seconds are held between 1 and 60 before they become milliseconds: 0 gives 1000, 10 gives
  // 10000 and 90 gives 60000. Clamping in 64 bits first keeps a huge value from overflowing the
  // int.
  timeoutMs_ = static_cast<int>(std::clamp<int64_t>(timeout, 1, 60) * 1000);
  engine::Log::Info("[ZibboID] set up: " + serverUrl_ + (test ? " (test)" : ""));
  PreparePages();
}

// --- calls -----------------------------------------------------------------------------------

AccountPage ZibboIDPlugin::Words(AccountPage::Kind kind) const {
  using K = AccountPage::Kind;
  // Fills in the words and fields but leaves every button without an action, so PreparePages can
  // use the same pages without a caller. The methods that show a page attach actions by position,
  // so the order of the button keys matters: the main button is first.
  AccountPage p;
  p.kind = kind;
  auto buttons = [&p, this](std::initializer_list<const char*> keys) {
    for (const char* k : keys) p.buttons.push_back({Text(k), nullptr});
  };
  switch (kind) {
    case K::SignIn:
    case K::SignUp: {
      const bool up = kind == K::SignUp;
      p.title = Text(up ? "sign_up_title" : "sign_in_title");
      p.subtitle = Text(up ? "sign_up_sub" : "sign_in_sub");
      // The address of the current session is offered again; the password starts empty. Login
      // reads these fields by index, email at 0 and password at 1.
      p.fields = {{Text("email"), session_.email}, {Text("password"), "", true}};
      buttons({up ? "sign_up" : "sign_in", up ? "to_sign_in" : "to_sign_up"});
      break;
    }
    case K::Profile:
      p.title = Text("profile_title");
      p.subtitle = Replace(Text("profile_sub"), "{email}", session_.email) + "\n" +
                   Replace(Text("member"), "{id}", std::to_string(session_.userId));
      buttons({"done"});
      break;
    case K::LogoutConfirm:
      p.title = Text("logout_title");
      p.subtitle = Replace(Text("logout_sub"), "{email}", session_.email);
      buttons({"sign_out", "cancel"});
      break;
    case K::Gate: {
      p.title = Text("gate_title");
      AccountPage::Field answer{Text("answer"), ""};
      answer.numeric = true;
      // Three characters are enough for the largest answer, 19 times 9, which is 171.
      answer.maxLength = 3;
      p.fields = {answer};
      buttons({"continue"});
      break;
    }
    case K::MoreApps:
      p.title = Text("more_title");
      p.subtitle = Text("more_sub");
      buttons({"store", "not_now"});
      break;
  }
  return p;
}

// Queues glyphs and whole pages to be made before they are needed. Without a render system there
// is nothing to ready.
void ZibboIDPlugin::PreparePages() {
  using K = AccountPage::Kind;
  auto* render = engine_.GetSystem<engine::RenderSystem>();
  if (!render) return;
  // Readied a moment ago: all of it is still there.
  const uint64_t frame = engine_.time().frameCount;
  if (preparedAt_ && frame < *preparedAt_ + kPrepareAgainFrames) return;
  preparedAt_ = frame;
  const auto& device = platform_.device();
  const std::string family = OverlayText::FamilyFor(device.language, device.country);
  const int w = std::max(1, engine_.device().screenWidth),
            h = std::max(1, engine_.device().screenHeight);
  // The key holds everything that changes the glyphs: the words, the size, the weight and the font
  // family.
  auto add = [&](const AccountPage& page) {
    for (auto& [text, style] : AccountPagesView::TextsOf(page, w, h, family)) {
      const std::string key =
          "zibboid|" + text + "|" + std::to_string(style.px) + (style.bold ? "b" : "r") + family;
      platform_.prepareAhead().Add(key, [render, text = text, style = style] {
        PrepareAhead::Text(render->fonts(), text, style);
      });
    }
  };
  // The gate comes before most pages; a page's message says what it waits on or what went
  // wrong.
  for (K kind : {K::Gate, K::SignIn, K::SignUp, K::Profile, K::LogoutConfirm, K::MoreApps}) {
    AccountPage page = Words(kind);
    // A sample question in the ranges NewGateQuestion draws from, since the gate has no subtitle
    // until a real question is made.
    if (kind == K::Gate)
      page.subtitle = Replace(Replace(Text("gate_sub"), "{a}", "17"), "{b}", "9");
    add(page);
    if (kind == K::Gate || kind == K::SignIn || kind == K::SignUp)
      for (const char* key : {"busy_sign_in", "busy_sign_up", "err_email", "err_short", "err_wrong",
                              "err_taken", "err_server", "gate_wrong"}) {
        page.message = Text(key);
        // The colour or weight of a message can depend on this flag, so it is set as it will be on
        // the live page: keys that begin with "busy" are progress, the rest are errors.
        page.messageIsError = std::string_view(key).substr(0, 4) != "busy";
        add(page);
      }
  }
  // Then each page drawn once where no one sees it, a page a frame: its card, shadow and
  // texts are made before it shows.
  for (K kind : {K::Gate, K::SignIn, K::SignUp, K::Profile, K::LogoutConfirm, K::MoreApps}) {
    AccountPage page = Words(kind);
    // The same choice of field as in Login, so the page is drawn ahead in the state in which it
    // will open.
    if (kind == K::SignIn || kind == K::SignUp) page.focus = session_.email.empty() ? 0 : 1;
    platform_.prepareAhead().Add(
        std::string("zibboid|page|") + AccountPage::KindName(kind) + "|" + family,
        [this, render, page = std::move(page)] {
          // This runs later, when the renderer may not exist, so both pointers are checked then.
          // The page was moved into the task and does not depend on the one being shown.
          if (engine::Renderer* r = render->renderer(); r && view_) view_->DrawAhead(*r, page);
        });
  }
}

// Opens the sign-in or sign-up page and returns at once. The actions capture the identifier by
// value because the caller's string is gone by the time a button is pressed.
void ZibboIDPlugin::Login(const std::string& id, bool signUp) {
  if (page_) {  // one page at a time, as on a phone
    SendZid(id, false, "", "busy", false);
    return;
  }
  AccountPage p = Words(signUp ? AccountPage::Kind::SignUp : AccountPage::Kind::SignIn);
  // With a known address the caret starts in the password field, otherwise in the email field.
  p.focus = session_.email.empty() ? 0 : 1;
  // Checks the fields in order, email first, and sends nothing until both pass. The page is looked
  // up again at each step instead of being captured, because it can be closed between the press
  // and the server's reply.
  auto submit = [this, id, signUp] {
    AccountPage* pg = page();
    if (!pg || busy()) return;
    const std::string email = pg->fields[0].text, password = pg->fields[1].text;
    pg->messageIsError = true;
    if (!LooksLikeEmail(email)) {
      pg->message = Text("err_email");
      pg->focus = 0;
      return;
    }
    // Measured on the decoded text rather than the raw string: five characters are refused, six go
    // on to the server.
    if (static_cast<int>(engine::TextLayout::Decode(password).size()) < kMinPassword) {
      pg->message = Text("err_short");
      pg->focus = 1;
      return;
    }
    // Set before Post, not after: without a server address Post calls back at once, and a later
    // busy message would cover the error.
    pg->message = Text(signUp ? "busy_sign_up" : "busy_sign_in");
    pg->messageIsError = false;
    Post(signUp ? "/signup" : "/signin", {{"email", email}, {"password", password}},
         [this, id, signUp](int status, const json& body) {
           AccountPage* now = page();
           if (status == 200 && body.is_object()) {
             // SignedIn comes first because the answer below is built from the session it updates.
             SignedIn(body);
             Close(true);
             engine::Log::Info(std::string("[ZibboID] ") + (signUp ? "signed up" : "signed in"));
             SendZid(id, true, json{{"email", session_.email}, {"user_id", session_.userId}}.dump(),
                     "", true);
             return;
           }
           engine::Log::Info("[ZibboID] " + std::string(signUp ? "sign-up" : "sign-in") +
                             " refused: " + ErrorText(status, body));
           if (!now) return;
           now->messageIsError = true;
           // Status 400 means a bad password on sign-up and wrong details on sign-in. Anything not
           // listed, including 0 for no reply, shows the server error.
           now->message = status == 401   ? Text("err_wrong")
                          : status == 409 ? Text("err_taken")
                          : status == 400 ? Text(signUp ? "err_short" : "err_wrong")
                                          : Text("err_server");
           // The email stays, so after a refusal just the password has to be typed again.
           now->fields[1].text.clear();
           now->focus = 1;
         });
  };
  p.buttons[0].run = submit;
  p.buttons[1].run = [this, id, signUp] {
    // Switching pages keeps the caller; its one answer comes from the new page.
    if (busy()) return;
    // The page must be closed first, because Login answers "busy" while one is open.
    Close();
    Login(id, !signUp);
  };
  p.onClose = [this, id] {
    Close();
    SendZid(id, false, "", "USER_CANCLE", false);
  };
  Show(std::move(p));
}

// Shows who is signed in. The button and closing the page share one action, so however the player
// leaves it, the caller gets a success with the email and user id.
void ZibboIDPlugin::Profile(const std::string& id) {
  if (!authorized() || page_) {
    SendZid(id, false, "", authorized() ? "busy" : "not signed in", false);
    return;
  }
  AccountPage p = Words(AccountPage::Kind::Profile);
  auto done = [this, id] {
    Close(true);
    SendZid(id, true, json{{"email", session_.email}, {"user_id", session_.userId}}.dump(), "",
            false);
  };
  p.buttons[0].run = done;
  p.onClose = done;
  Show(std::move(p));
}

void ZibboIDPlugin::Logout(const std::string& id) {
  // The request body is built here, before the session is cleared, so it still carries the token.
  // There is no callback: the player is signed out on the device whatever the server replies.
  if (!session_.refresh.empty()) Post("/signout", {{"refresh_token", session_.refresh}}, nullptr);
  ForgetSession();
  SendZid(id, true, "", "", false);
}

void ZibboIDPlugin::FetchUserInfo(const std::string& id) {
  if (!authorized()) {
    SendZid(id, false, "", "not signed in", false);
    return;
  }
  // Kept as a value so it can run now or be copied into the token request's callback, which runs
  // after this method has returned.
  auto ask = [this, id] {
    Get("/me", session_.access, [this, id](int status, const json& body) {
      if (status == 200 && body.is_object()) {
        session_.email = body.value("email", session_.email);
        SendZid(id, true, body.dump(), "", false);
      } else {
        SendZid(id, false, "", ErrorText(status, body), false);
      }
    });
  };
  // A session loaded from disk has no access token, since SaveSession does not write one. In that
  // case the refresh token is traded for one before the question is asked.
  if (!session_.access.empty()) {
    ask();
    return;
  }
  Post("/token", {{"refresh_token", session_.refresh}},
       [this, id, ask](int status, const json& body) {
         if (status == 200 && body.is_object()) {
           SignedIn(body);
           ask();
         } else {
           if (status == 401) ForgetSession();
           SendZid(id, false, "", ErrorText(status, body), false);
         }
       });
}

// Always asks the server for new tokens, even when an access token is at hand. The new one goes
// back in the answer's accessToken field.
void ZibboIDPlugin::FreshTokens(const std::string& id) {
  if (!authorized()) {
    SendZid(id, false, "", "not signed in", false);
    return;
  }
  Post("/token", {{"refresh_token", session_.refresh}}, [this, id](int status, const json& body) {
    if (status == 200 && body.is_object()) {
      SignedIn(body);
      SendZid(id, true, "", "", true);
      return;
    }
    // A session ended elsewhere is over here too; a server that cannot answer ends nothing.
    if (status == 401) ForgetSession();
    SendZid(id, false, "", ErrorText(status, body), false);
  });
}

// Needs no signed-in player. A reply with status 200 but no "available" value counts as a failure,
// with the error "HTTP 200" unless the body names another.
void ZibboIDPlugin::CheckGeoIP(const std::string& id) {
  auto web = engine::WebRequest::Get(serverUrl_ + "/geoip");
  web->headers["X-Device-Country"] = Platform::Get().device().country;
  Queue(web, [this, id](int status, const json& body) {
    if (status == 200 && body.is_object() && body.contains("available")) {
      Send("OnZIDCheckGeoIPCallback", id,
           {{"available", body.value("available", false)},
            {"countryCode", body.value("countryCode", std::string())},
            {"error", ""}});
      return;
    }
    Send("OnZIDCheckGeoIPCallback", id,
         {{"available", false}, {"countryCode", ""}, {"error", ErrorText(status, body)}});
  });
}

void ZibboIDPlugin::ShowKidsLock(const std::string& id) {
  OpenGate([this, id](bool passed) { Send("OnBooleanResultCallback", id, {{"result", passed}}); });
}

// Calls back with true for a right answer and false when the gate is closed; a wrong answer keeps
// it open with a new question. If another page is showing, it reports false at once and opens
// nothing.
void ZibboIDPlugin::OpenGate(std::function<void(bool)> done) {
  if (page_) {
    if (done) done(false);
    return;
  }
  AccountPage p = Words(AccountPage::Kind::Gate);
  // Shared by the button and the close action, so both reach the same callback, which may be
  // empty.
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  p.buttons[0].run = [this, finish] {
    AccountPage* pg = page();
    if (!pg) return;
    const std::string typed = pg->fields[0].text;
    // The empty check comes first because stoi throws on text without a number.
    if (!typed.empty() && std::stoi(typed) == gateAnswer_) {
      TraceGate("ok");
      // Closed before the callback runs, so that the callback may open a page of its own.
      Close(true);
      if (*finish) (*finish)(true);
      return;
    }
    NewGateQuestion();
    pg->fields[0].text.clear();
    pg->message = Text("gate_wrong");
    pg->messageIsError = true;
  };
  p.onClose = [this, finish] {
    TraceGate("close");
    Close();
    if (*finish) (*finish)(false);
  };
  Show(std::move(p));
  // Must follow Show, because the question is written into the page on screen.
  NewGateQuestion();
  TraceGate("shown");
}

// Draws two factors, stores their product for the gate's button to compare, and writes the
// question into the current page. With 17 and 9 the answer is 153; the range runs from 72 to 171.
void ZibboIDPlugin::NewGateQuestion() {
  // Seeded at the first question rather than at construction, then kept, so later questions
  // continue the same sequence.
  if (!gateSeeded_) {
    gateRandom_.seed(static_cast<std::mt19937::result_type>(engine::Random::NextSeed()));
    gateSeeded_ = true;
  }
  // Times tables a young child does not know yet.
  std::uniform_int_distribution<int> factor(6, 9), other(12, 19);
  const int a = other(gateRandom_), b = factor(gateRandom_);
  gateAnswer_ = a * b;
  if (AccountPage* pg = page())
    pg->subtitle =
        Replace(Replace(Text("gate_sub"), "{a}", std::to_string(a)), "{b}", std::to_string(b));
}

void ZibboIDPlugin::TraceGate(const char* state) const {
  engine::Trace::Emit("gate", {{"name", kReceiver}, {"state", state}});
}

// Each way out sends one status: not signed in, cancelled because another page is open, signed
// out, or cancelled by the player.
void ZibboIDPlugin::ShowLogoutConfirm(const std::string& id) {
  if (!authorized()) {
    Send("OnStatusResult", id, {{"status", kStatusNotSignedIn}});
    return;
  }
  if (page_) {
    Send("OnStatusResult", id, {{"status", kStatusCancel}});
    return;
  }
  AccountPage p = Words(AccountPage::Kind::LogoutConfirm);
  p.buttons[0].run = [this, id] {
    Close(true);
    // Must come before ForgetSession, which empties the refresh token sent here.
    Post("/signout", {{"refresh_token", session_.refresh}}, nullptr);
    ForgetSession();
    engine::Log::Info("[ZibboID] signed out");
    Send("OnStatusResult", id, {{"status", kStatusSignedOut}});
  };
  p.buttons[1].run = [this, id] {
    Close();
    Send("OnStatusResult", id, {{"status", kStatusCancel}});
  };
  // Closing the page counts as pressing cancel.
  p.onClose = p.buttons[1].run;
  Show(std::move(p));
}

void ZibboIDPlugin::MoreApps() {
  if (page_) return;
  AccountPage p = Words(AccountPage::Kind::MoreApps);
  // The store is outside the app: a grown-up opens it.
  p.buttons[0].run = [this] {
    // The gate does not open over another page, so this one has to go first. If the gate is not
    // passed, nothing further happens.
    Close();
    OpenGate([this](bool passed) {
      if (passed) platform_.urls().Open(kMakerStorePage);
    });
  };
  p.buttons[1].run = [this] { Close(); };
  p.onClose = [this] { Close(); };
  Show(std::move(p));
}

// --- answers ---------------------------------------------------------------------------------

void ZibboIDPlugin::Send(const std::string& method, const std::string& id, const json& value) {
  // The value is JSON text inside a JSON string, so the receiver parses twice: once for the
  // envelope, once for its value.
  const json envelope = {{"identifier", id}, {"value", value.dump()}};
  outbox_.push_back({engine_.time().unscaledTime + latency, method, envelope.dump()});
}

// With withToken false the accessToken field is still there but empty, so the message has the same
// shape for every call.
void ZibboIDPlugin::SendZid(const std::string& id, bool success, const std::string& responseText,
                            const std::string& error, bool withToken) {
  Send("OnZIDCallback", id,
       {{"success", success},
        {"accessToken", withToken ? session_.access : std::string()},
        {"responseText", responseText},
        {"error", error}});
}

void ZibboIDPlugin::DeliverDue() {
  const double now = engine_.time().unscaledTime;
  // In the order sent; an answer sent while delivering waits for its own time.
  std::vector<Answer> due;
  // Answers not yet due stay at the front and due ones gather at the end; the stable partition
  // keeps both groups in order. The tiny margin lets an answer due exactly now through despite
  // rounding.
  auto split = std::stable_partition(outbox_.begin(), outbox_.end(),
                                     [now](const Answer& a) { return a.due > now + 1e-9; });
  std::move(split, outbox_.end(), std::back_inserter(due));
  // The due answers leave the outbox before any is delivered, because a receiver may call back
  // into the plug-in and add more.
  outbox_.erase(split, outbox_.end());
  for (const Answer& a : due) {
    engine::GameObject* receiver = engine_.FindObject(kReceiver);
    if (!receiver || !receiver->SendMessage(a.method, &a.text))
      engine::Log::Info("[ZibboID] no receiver for " + a.method + "; the answer is dropped");
  }
}

// --- the server ------------------------------------------------------------------------------

void ZibboIDPlugin::Post(const std::string& path, json body,
                         std::function<void(int, const json&)> done) {
  Queue(engine::WebRequest::Post(serverUrl_ + path, body.dump(), "application/json"),
        std::move(done));
}

void ZibboIDPlugin::Get(const std::string& path, const std::string& bearer,
                        std::function<void(int, const json&)> done) {
  auto web = engine::WebRequest::Get(serverUrl_ + path);
  // An empty token leaves the header out altogether.
  if (!bearer.empty()) web->headers["Authorization"] = "Bearer " + bearer;
  Queue(web, std::move(done));
}

// Sets the limits every request shares and starts it. The callback normally runs from
// PollRequests, but without a server address it runs here, before this returns, so callers must
// have their state ready first.
void ZibboIDPlugin::Queue(std::shared_ptr<engine::WebRequest> web,
                          std::function<void(int, const json&)> done) {
  web->timeoutMs = timeoutMs_;
  // Connecting gets at most five seconds of the whole: a timeout of 3000 stays 3000, one of 60000
  // becomes 5000.
  web->connectTimeoutMs = std::min(timeoutMs_, 5000);
  // At most 1 MiB, or 1048576 bytes, of reply.
  web->maxResponseBytes = 1u << 20;
  if (serverUrl_.empty()) {
    engine::Log::Info("[ZibboID] not set up: no account server");
    if (done) done(0, json());
    return;
  }
  requests_.push_back({web->Send(), std::move(done)});
}

void ZibboIDPlugin::PollRequests() {
  for (size_t i = 0; i < requests_.size();) {
    auto& r = requests_[i];
    if (r.web->result() == engine::WebRequest::Result::InProgress) {
      ++i;
      continue;
    }
    // Taken out of the list before its callback runs, because the callback may start another
    // request and so move the list's storage. The index stays put, since the next request has slid
    // into its place.
    Request finished = std::move(r);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    // An HTTP error such as 401 is still a reply, and the callbacks need its status. Other
    // failures become status 0 with an empty body.
    const bool answered = finished.web->result() == engine::WebRequest::Result::Success ||
                          finished.web->result() == engine::WebRequest::Result::ProtocolError;
    const int status = answered ? static_cast<int>(finished.web->responseCode()) : 0;
    // With exceptions switched off, bad JSON gives a discarded value, which is replaced below by
    // null.
    json body = answered ? json::parse(finished.web->text(), nullptr, false) : json();
    if (body.is_discarded()) {
      engine::Log::Info("[ZibboID] the account server's answer is not JSON");
      body = json();
    }
    if (status == 0)
      engine::Log::Info("[ZibboID] the account server did not answer: " + finished.web->error());
    // A 200 whose body is not an object is passed on as 0, so callbacks treat it like no reply.
    if (finished.done)
      engine_.Guard([&] { finished.done(status == 200 && !body.is_object() ? 0 : status, body); });
  }
}

// Status 0 gets a fixed code. Otherwise the server's own "error" string is used if there is one,
// or else the number, such as "HTTP 500".
std::string ZibboIDPlugin::ErrorText(int status, const json& body) {
  if (status == 0) return "NOT_CONNECTED_TO_INTERNET";
  if (body.is_object() && body.contains("error") && body["error"].is_string())
    return body["error"].get<std::string>();
  return "HTTP " + std::to_string(status);
}

// --- the session -----------------------------------------------------------------------------

void ZibboIDPlugin::SignedIn(const json& body) {
  auto text = [&](const char* key) {
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                       : std::string();
  };
  if (!text("refresh_token").empty()) session_.refresh = text("refresh_token");
  session_.access = text("access_token");
  if (!text("email").empty()) session_.email = text("email");
  if (body.contains("user_id") && body["user_id"].is_number_integer())
    session_.userId = body["user_id"].get<int64_t>();
  SaveSession();
}

// Clears memory and disk together. The error code form of remove keeps a missing file from
// throwing.
void ZibboIDPlugin::ForgetSession() {
  session_ = {};
  std::error_code ec;
  std::filesystem::remove(SessionPath(), ec);
}

std::string ZibboIDPlugin::SessionPath() const {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / kSessionFile).string();
}

// Reads the file at most once per run; after that the session in memory is the one that counts.
// The refresh token and email must both be strings or nothing is taken over, while a missing user
// id becomes 0.
void ZibboIDPlugin::LoadSession() {
  if (sessionLoaded_) return;
  sessionLoaded_ = true;
  std::ifstream in(SessionPath());
  if (!in) return;
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("refresh_token") || !j["refresh_token"].is_string() ||
      !j.contains("email") || !j["email"].is_string()) {
    engine::Log::Info("[ZibboID] the saved session cannot be read; signed out");
    return;
  }
  session_.refresh = j["refresh_token"].get<std::string>();
  session_.email = j["email"].get<std::string>();
  session_.userId = j.value("user_id", int64_t{0});
}

void ZibboIDPlugin::SaveSession() const {
  // Written whole to a file only the user can read, then moved over the old one.
  const std::string path = SessionPath(), temp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const json j = {
      {"email", session_.email}, {"user_id", session_.userId}, {"refresh_token", session_.refresh}};
  // The mask belongs to the whole process, so it is put back on every way out of the block below.
  const mode_t old = umask(077);
  {
    // The inner block closes the file, which writes out what is still buffered, before it is
    // renamed.
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(2);
    if (!out) {
      umask(old);
      engine::Log::Info("[ZibboID] the session cannot be saved");
      return;
    }
  }
  umask(old);
  ::chmod(temp.c_str(), 0600);
  // The temporary file is in the same folder, so this is a plain rename and a reader finds either
  // the old session or the new one.
  std::filesystem::rename(temp, path, ec);
  if (ec) engine::Log::Info("[ZibboID] the session cannot be saved: " + ec.message());
}

// Falls back from the device language to English, and from an unknown key to the key itself. Each
// entry in the table therefore needs an "en" text, or at() throws.
std::string ZibboIDPlugin::Text(const char* key) const {
  const auto& t = ZibboIDTexts();
  auto it = t.find(key);
  if (it == t.end()) return key;
  auto l = it->second.find(engine_.device().language);
  return l != it->second.end() ? l->second : it->second.at("en");
}

// --- pages and input -------------------------------------------------------------------------

void ZibboIDPlugin::Show(AccountPage page) {
  engine::Trace::Emit(
      "popup",
      {{"kind", "account_page"}, {"id", AccountPage::KindName(page.kind)}, {"state", "shown"}});
  page_ = std::move(page);
  heldButton_ = AccountPageLayout::kNothing;
}

// The flag changes just the trace, "ok" or "close". No answer is sent from here; that is left to
// the action that closes the page.
void ZibboIDPlugin::Close(bool ok) {
  if (!page_) return;
  engine::Trace::Emit("popup", {{"kind", "account_page"},
                                {"id", AccountPage::KindName(page_->kind)},
                                {"state", ok ? "ok" : "close"}});
  page_.reset();
  heldButton_ = AccountPageLayout::kNothing;
}

// Finds a button by its translated label, the words on screen, and runs the first match. Returns
// false when no page is open or no label matches.
bool ZibboIDPlugin::Press(const std::string& label) {
  if (!page_) return false;
  for (auto& b : page_->buttons)
    if (b.label == label) {
      auto run = b.run;  // the page may go away while it runs
      engine_.Guard(run);
      return true;
    }
  return false;
}

void ZibboIDPlugin::Submit() {
  if (page_ && !page_->buttons.empty()) {
    // Copied for the same reason as in Press: closing the page destroys the stored action and
    // everything it captured.
    auto run = page_->buttons.front().run;
    engine_.Guard(run);
  }
}

void ZibboIDPlugin::Cancel() {
  if (page_ && page_->onClose) {
    auto run = page_->onClose;
    engine_.Guard(run);
  }
}

// Returns true to keep an event from the game. Without a page it just notes which pointers the
// game holds; with one, it tells touches that began in the game from those meant for the page.
bool ZibboIDPlugin::CapturePointer(engine::PointerEventRecord& e) {
  using Type = engine::PointerEventRecord::Type;
  if (nextPointer_ && nextPointer_(e)) return true;
  auto held = std::find(gamePointers_.begin(), gamePointers_.end(), e.pointerId);
  if (!page_) {
    if (e.type == Type::Down && held == gamePointers_.end()) gamePointers_.push_back(e.pointerId);
    if (e.type == Type::Up && held != gamePointers_.end()) gamePointers_.erase(held);
    return false;
  }
  if (held != gamePointers_.end() && e.type != Type::Down) {
    // A gesture the game began ends there, on nothing.
    if (e.type == Type::Move) return true;
    gamePointers_.erase(held);
    e.position = kNowhere;
    return false;
  }
  const auto& device = engine_.device();
  // Worked out anew for each event, so a change of screen size or page between two events is taken
  // into account.
  const auto l = AccountPageLayout::Compute(*page_, device.screenWidth, device.screenHeight);
  const int part = l.PartAt(e.position);
  if (e.type == Type::Down) {
    heldButton_ = part;
    heldPointer_ = e.pointerId;
  } else if (e.type == Type::Up && e.pointerId == heldPointer_) {
    // A tap counts only when the press and the release hit the same part, so sliding off a button
    // cancels it. The card and the space around it take the touch but do nothing.
    if (part == heldButton_ && part != AccountPageLayout::kNothing &&
        part != AccountPageLayout::kCard) {
      const int at = part;
      // Run later from BeginFrame, because the action may close or replace the page during input
      // handling. It checks the page again since an earlier tap in the same frame may have closed
      // it.
      taps_.push_back([this, at] {
        if (!page_) return;
        if (at == AccountPageLayout::kClose) {
          Cancel();
        } else if (at >= AccountPageLayout::kFieldBase) {
          page_->focus = at - AccountPageLayout::kFieldBase;
        } else if (at < static_cast<int>(page_->buttons.size())) {
          auto run = page_->buttons[static_cast<size_t>(at)].run;
          engine_.Guard(run);
        }
      });
    }
    heldButton_ = AccountPageLayout::kNothing;
  }
  return true;
}

// While a page is open every key press and release stops here, even those without a use. Editing
// keys act at once; Return and Escape can close the page, so they wait for BeginFrame.
bool ZibboIDPlugin::CaptureKey(engine::KeyCode k, bool down) {
  if (nextKey_ && nextKey_(k, down)) return true;
  if (!page_) return false;
  if (down) {
    switch (k) {
      case engine::KeyCode::Backspace:
        page_->Backspace();
        break;
      case engine::KeyCode::Tab:
        page_->NextField();
        break;
      case engine::KeyCode::Return:
        taps_.push_back([this] { Submit(); });
        break;
      case engine::KeyCode::Escape:  // the back key closes the page
        taps_.push_back([this] { Cancel(); });
        break;
      default:
        break;
    }
  }
  return true;
}

void ZibboIDPlugin::TakeTyping() {
  const std::string& typed = engine_.input().frameText;
  if (!page_ || typed.empty()) return;
  // A native dialog over the page has the keyboard.
  if (auto* dialogs = platform_.dialogOverlay(); dialogs && dialogs->top()) return;
  page_->Type(typed);
}

// Blocks the frame in real time until the requests finish, so a run that steps game time quickly
// does not race ahead of the server. The extra second lets a request reach its own timeout first:
// with 10000 ms the wait ends after 11 seconds at the latest.
void ZibboIDPlugin::HoldForRequests() {
  auto* web = engine_.GetSystem<engine::WebRequestSystem>();
  if (!web) return;
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_ + 1000);
  auto pending = [this] {
    return std::any_of(requests_.begin(), requests_.end(), [](const Request& r) {
      return r.web->result() == engine::WebRequest::Result::InProgress;
    });
  };
  while (pending() && std::chrono::steady_clock::now() < until) {
    web->Pump();
    if (pending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ZibboIDPlugin::BeginFrame() {
  // Typing comes before the taps, so letters that arrive in the same frame as Return are in the
  // field when the page is submitted.
  TakeTyping();
  // Moved out first, so that a tap queued while these run waits for the next frame and does not
  // disturb the loop.
  auto taps = std::move(taps_);
  taps_.clear();
  for (auto& t : taps) t();
  // Follows the taps so that a request they have just started is waited for and answered within
  // this frame.
  if (holdWhileWaiting && !requests_.empty()) HoldForRequests();
  PollRequests();
  DeliverDue();
}

}  // namespace platform
