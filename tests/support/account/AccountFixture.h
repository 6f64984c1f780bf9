#pragma once
// A headless engine with the platform stand-ins and the account plug-in, against a maker-server
// stand-in started as its own process on a free port, and taps and typing through the engine's
// real input path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "account/membership/MembershipManager.h"
#include "account/membership/MembershipReceiver.h"
#include "account/zid/QmMembershipUtils.h"
#include "account/zid/QmZIDWrapper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "platform/account/ZibboIDPlugin.h"
#include "tests/support/TempPath.h"

namespace accounttest {

// The maker-server executable, run for one test.
class ServerProcess {
 public:
  bool Start(const std::string& extraArgs = "") {
    portFile_ = test_support::UniqueTempPath("pd-account-port-", ".txt");
    const std::string exe = std::string(PD_BINARY_DIR) + "/tools/server/maker-server";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string cmd = "exec '" + exe + "' --quiet --port 0 --port-file '" +
                              portFile_.string() + "' " + extraArgs + " >/dev/null 2>&1";
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(portFile_);
      int pid = 0;
      if (in >> pid >> port_ && port_ > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    std::error_code ec;
    std::filesystem::remove(portFile_, ec);
  }
  ~ServerProcess() { Stop(); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path portFile_;
};

class AccountTest : public ::testing::Test {
 protected:
  static void ResetClassWide() {
    MembershipManager::Reset();
    MembershipReceiver::instance = {};
    QmMembershipUtils::_isAvailableCountry = false;
    QmApplication::accountSetUp = &QmZIDWrapper::SetupService;
  }

  // A fresh engine on `dataDir` (kept across restarts), pointed at `serverBase`.
  void Boot(const std::string& serverBase, const std::string& country = "KR",
            const std::string& language = "en") {
    h.reset();
    ResetClassWide();
    auto config = engine::testing::Harness::DefaultConfig();
    config.dataDir = dataDir.string();
    config.traceFile = (dataDir / "trace.jsonl").string();
    platform::DeviceProfile phone;
    phone.country = country;
    phone.language = language;
    phone.extra["serverBase"] = serverBase;
    // The probe asks the stand-in itself: any answer there means the network is up.
    phone.extra["reachabilityHost"] = serverBase.substr(serverBase.find("//") + 2);
    config.device = phone;
    h = std::make_unique<engine::testing::Harness>(config);
    platform = &platform::Platform::Install(h->engine(), std::move(phone));
    // The menu's marketing-consent question is not what these tests are about: answered.
    engine::Prefs::SetInt("isPushAgree", 0);
    plugin()->latency = 0.1;
  }
  void SetUp() override {
    dataDir = test_support::UniqueTempPath("pd-account-");
    std::filesystem::create_directories(dataDir);
    engine::Log::ClearEntries();
  }
  void TearDown() override {
    h.reset();
    ResetClassWide();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  platform::ZibboIDPlugin* plugin() { return platform->accountPlugin(); }
  engine::Engine& E() { return h->engine(); }

  // A fresh reachability probe, to its answer: what the account actions then see.
  bool Probe() {
    auto* host = engine::GameObject::Create("ProbeHost")->AddComponent<engine::Component>();
    auto probe = host->StartRoutine(QmPatcherModule::ProbeNetwork(), "probe");
    h->RunUntilReal([&] { return !probe.IsRunning(); }, 10);
    return QmPatcherModule::IsEnableInternet();
  }
  bool WaitOnline() { return Probe(); }
  bool WaitQuiet() {
    return h->RunUntilReal([&] { return !plugin()->busy() && plugin()->pendingAnswers() == 0; },
                           15);
  }

  // A tap on the centre of a rectangle of the page, down in one frame and up in the next.
  void TapAt(engine::Rect r) {
    const engine::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::QueuePointer(p, 0, true);
    h->RunFrames(1);
    engine::Input::QueuePointer(p, 0, false);
    h->RunFrames(1);
  }
  platform::AccountPageLayout Layout() {
    const auto& d = E().device();
    return platform::AccountPageLayout::Compute(*plugin()->page(), d.screenWidth, d.screenHeight);
  }
  void TapField(size_t i) { TapAt(Layout().fields.at(i)); }
  void TapButton(size_t i) { TapAt(Layout().buttons.at(i)); }
  void Type(const std::string& text) {
    engine::Input::QueueText(text);
    h->RunFrames(1);
  }
  void Key(engine::KeyCode k) {
    engine::Input::QueueKey(k, true);
    engine::Input::QueueKey(k, false);
    h->RunFrames(1);
  }
  // Fills the e-mail and password fields the way a parent would and presses the main button.
  void FillAndSubmit(const std::string& email, const std::string& password) {
    TapField(0);
    while (!plugin()->page()->fields[0].text.empty()) Key(engine::KeyCode::Backspace);
    Type(email);
    Key(engine::KeyCode::Tab);
    Type(password);
    TapButton(0);
  }

  // A tap on a UI object's origin, through the engine's input like a finger.
  void TapObject(const std::string& name) {
    engine::GameObject* obj = E().FindObject(name);
    ASSERT_NE(obj, nullptr) << name;
    const engine::Vec2 world = obj->transform().TransformPoint({0, 0});
    TapAt({world.x, static_cast<float>(E().device().screenHeight) - world.y, 0, 0});
  }
  bool Active(const std::string& name) {
    engine::GameObject* obj = E().FindObject(name);
    return obj && obj->activeInHierarchy();
  }

  std::string TraceText() {
    std::ifstream in(dataDir / "trace.jsonl");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::testing::Harness> h;
  platform::Platform* platform = nullptr;
};

}  // namespace accounttest
