// Opening the settings popup (layout, texts, the language list) and the frame it opens in, and
// the frame cost while the account plug-in and its server answer a second late: the country
// check, a sign-up from the popup, the popup switching to the signed-in state. Every frame is
// drawn, as in a window, and a frame's time is the engine's whole frame, drawing included.
// Prints the figures; exits 1 when opening takes 30 ms of work or more, or any frame reaches
// 20 ms.
//
//   bench_settings_popup [--server PATH-TO-maker-server] [--delay MS]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "account/membership/MembershipManager.h"
#include "account/membership/MembershipReceiver.h"
#include "account/zid/QmMembershipUtils.h"
#include "account/zid/QmZIDInfoPopup.h"
#include "account/zid/QmZIDWrapper.h"
#include "bench/SlowServer.h"
#include "engine/DefaultSystems.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/patcher/QmPatcherModule.h"
#include "framework/push/PushAgreeDialog.h"
#include "platform/Platform.h"
#include "platform/account/ZibboIDPlugin.h"

namespace fs = std::filesystem;
using namespace bench;

namespace {

constexpr double kOpenBudgetMs = 30.0;

// Added last: runs a tap's action where a frame handles its input, and marks where the
// frame's drawing begins (its Animate runs just before the systems draw).
struct FrameHooks : engine::EngineSystem {
  std::function<void()> tap;
  Clock::time_point tapAt, drawAt;
  void DispatchInput() override {
    if (!tap) return;
    tapAt = Clock::now();
    auto run = std::move(tap);
    tap = nullptr;
    run();
  }
  void Animate() override { drawAt = Clock::now(); }
};

std::unique_ptr<engine::Engine> MakeEngine(const fs::path& dataDir, const std::string& base,
                                           double latency) {
  MembershipManager::Reset();
  MembershipReceiver::instance = {};
  QmMembershipUtils::_isAvailableCountry = false;
  QmApplication::accountSetUp = &QmZIDWrapper::SetupService;
  engine::EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.dataDir = dataDir.string();
  platform::DeviceProfile phone;
  phone.country = "KR";
  phone.language = "ko";
  phone.extra["serverBase"] = base;
  phone.extra["reachabilityHost"] = base.substr(base.find("//") + 2);
  config.device = phone;
  auto e = std::make_unique<engine::Engine>(config);
  engine::AddDefaultSystems(*e);
  auto& p = platform::Platform::Install(*e, std::move(phone));
  // As in a window: frames go on while the server takes its time.
  p.accountPlugin()->holdWhileWaiting = false;
  p.accountPlugin()->latency = latency;
  // The menu's marketing-consent question answered a start before: the popup is what shows.
  engine::Prefs::SetInt(PushAgreeDialog::PushAgreeKey, 0);
  e->LoadScene("MainScene", engine::LoadSceneMode::Single);
  for (int i = 0; i < 2; ++i) {
    if (auto* render = e->GetSystem<engine::RenderSystem>()) render->RequestDraw();
    e->Frame();
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = Begin(argc, argv, 1000, "settings");
  if (!start) return 2;
  const int delayMs = start->delayMs;
  const fs::path& dir = start->dir;
  Server server;
  if (!StartServer(*start, server, "account=delay:" + std::to_string(delayMs))) return 2;
  std::printf("maker-server on port %d, account answers %d ms late, the plug-in %d ms more\n",
              server.port, delayMs, delayMs);
  bool ok = true;
  auto e = MakeEngine(dir / "data", server.base(), delayMs / 1000.0);
  auto* render = e->GetSystem<engine::RenderSystem>();
  auto draw = [&] {
    if (render) render->RequestDraw();
  };
  auto hooks = std::make_shared<FrameHooks>();
  e->AddSystem(hooks);

  // The menu, as the settings button prepares the popup: its faces opened a piece per frame.
  QmZIDInfoPopup::Prepare();
  auto& ahead = platform::Platform::Get().prepareAhead();
  auto f = RunFrames(
      *e, [&] { return ahead.pending() == 0; }, 10, draw);
  ok &= Report("the menu, preparing the popup", f, ahead.pending() == 0);

  // Opening: the popup made by a tap in a frame (layout, texts, the language list) that then
  // draws it. The work is the popup's making and the rest of the frame up to its drawing; the
  // frame is all of it.
  double workFirst = 0, workLongest = 0, workTotal = 0;
  double frameFirst = 0, frameLater = 0, frameTotal = 0, between = 0;
  constexpr int kOpenings = 20;
  for (int i = 0; i < kOpenings; ++i) {
    QmZIDInfoPopup* popup = nullptr;
    hooks->tap = [&] { popup = QmZIDInfoPopup::Open(); };
    draw();
    const auto t0 = Clock::now();
    e->Frame();
    const auto t1 = Clock::now();
    const double work =
        std::chrono::duration<double, std::milli>(hooks->drawAt - hooks->tapAt).count();
    const double frame = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (!popup) {
      std::fprintf(stderr, "the popup did not open\n");
      return 1;
    }
    if (i == 0) workFirst = work, frameFirst = frame;
    workLongest = std::max(workLongest, work);
    if (i > 0) frameLater = std::max(frameLater, frame);
    workTotal += work;
    frameTotal += frame;
    popup->ClosePopup();
    for (int k = 0; k < 40; ++k) {  // destroyed half a second later
      draw();
      const auto b0 = Clock::now();
      e->Frame();
      between =
          std::max(between, std::chrono::duration<double, std::milli>(Clock::now() - b0).count());
    }
  }
  const bool openOk = workLongest < kOpenBudgetMs;
  const bool frameOk = std::max({frameFirst, frameLater, between}) < kFrameBudgetMs;
  ok &= openOk && frameOk;
  std::printf("%-34s %s  first %6.2f ms  longest %6.2f ms  mean %6.2f ms (%d openings)\n",
              "opening the settings popup (work)", openOk ? "ok  " : "FAIL", workFirst, workLongest,
              workTotal / kOpenings, kOpenings);
  std::printf("%-34s %s  first %6.2f ms  later longest %6.2f ms  mean %6.2f ms (drawn)\n",
              "  the frame it opens in", frameOk ? "ok  " : "FAIL", frameFirst, frameLater,
              frameTotal / kOpenings);
  std::printf("%-34s       longest %6.2f ms (closing, drawn)\n", "  the frames between", between);

  // The start-up requests and the country check, answered late, with the popup open.
  QmZIDInfoPopup* popup = QmZIDInfoPopup::Open();
  QmPatcherModule::IsEnableInternet();
  QmApplication::InitSDK();
  f = RunFrames(
      *e,
      [] { return QmMembershipUtils::isAvailableCountry() && QmPatcherModule::IsEnableInternet(); },
      30, draw);
  ok &= Report("country check, slow answers", f, QmMembershipUtils::isAvailableCountry());

  // A sign-up from the popup: the page shown and drawn once, then the server's late answer and
  // the popup switching to the signed-in state.
  auto* plugin = platform::Platform::Get().accountPlugin();
  hooks->tap = [] { QmZIDWrapper::OnSignupPage(); };
  f = RunFrames(
      *e, [&, n = 0]() mutable { return ++n > 2; }, 5, draw);
  ok &= Report("  showing the sign-up page", f, plugin->page() != nullptr);
  if (plugin->page()) {
    plugin->page()->fields[0].text = "bench@example.com";
    plugin->page()->fields[1].text = "sesame-42";
    plugin->Submit();
  }
  f = RunFrames(
      *e, [&] { return MembershipManager::IsAuthorized() && plugin->pendingAnswers() == 0; }, 30,
      draw);
  ok &= Report("sign-up answered late", f, MembershipManager::IsAuthorized());
  (void)popup;
  e.reset();
  MembershipManager::Reset();
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
