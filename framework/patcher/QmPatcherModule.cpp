/*
 * Uses a reachability probe to choose between downloading the version file and reading its local
 * copy, then passes the text to the parser. StartProbe puts a running probe into the static
 * fields, and TakeProbeAnswer moves its result into networkState and empties the slot. These
 * fields have no lock, so calls belong on one thread. RunPatch must finish before parsing, because
 * it fills strVersionFileText.
 */
#include "framework/patcher/QmPatcherModule.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/common/QmJsonFile.h"
#include "framework/log/QmLogSender.h"
#include "framework/native/QmNativePopupController.h"
#include "framework/patcher/QmPatcherDataParsor.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

// Applies the same shape test as the parser does later, so a download that is kept will also pass
// there.
bool IsVersionFile(const std::string& text, std::string& why) {
  auto parsed = QmJsonFile::ParseObject(text, why);
  if (!parsed) return false;
  return QmPatcherDataParsor::HasVersionFileShape(*parsed, why);
}

}  // namespace

std::shared_ptr<QmNetworkProbe> QmPatcherModule::StartProbe() {
  QmNetworkProbe::Target target;
  // The whole address, port included: a host of its own, not the patch server.
  const std::string host = QmSettingAppInfomation::GetReachabilityAddress();
  // On an unreadable address the running probe and its start time stay as they were; ProbeNetwork
  // takes the null as no network.
  if (!QmNetworkProbe::ParseTarget(host, target)) {
    engine::Log::Error("[Error] Reachability probe: cannot read the host '" + host + "'");
    return nullptr;
  }
  // This may replace a probe that someone still awaits; ProbeNetwork holds its own pointer for
  // that case.
  probe = QmNetworkProbe::Start(target);
  probeStarted = std::chrono::steady_clock::now();
  return probe;
}

// Does nothing while the probe is still running. Emptying the slot means each answer is taken once
// and lets GetNetworkState start the next probe.
void QmPatcherModule::TakeProbeAnswer() {
  if (!probe || !probe->isDone()) return;
  networkState = probe->reachable();
  if (!*networkState)
    engine::Log::Info("[Debug] Network unreachable (" + probe->target().host + ":" +
                      std::to_string(probe->target().port) + "): " + probe->error());
  probe.reset();
}

// Returns the last known answer, or false before the first one. Age counts from the start of the
// probe: at 3 seconds nothing new starts, at 6 seconds a new one does, but this call still returns
// the old answer and a later call picks up the new one.
bool QmPatcherModule::GetNetworkState() {
  TakeProbeAnswer();
  if (!probe && std::chrono::steady_clock::now() - probeStarted > kProbeLifetime) StartProbe();
  return networkState.value_or(false);
}

bool QmPatcherModule::IsEnableInternet() {
  return GetNetworkState();
}

engine::Routine QmPatcherModule::ProbeNetwork() {
  auto mine = StartProbe();
  if (!mine) {
    networkState = false;
    co_return;
  }
  // The condition holds a plain pointer: `mine` keeps the probe alive across the wait.
  QmNetworkProbe* waiting = mine.get();
  co_await engine::WaitUntil([waiting] { return waiting->isDone(); });
  // During the wait another caller of GetNetworkState may have taken this answer and emptied the
  // slot. The pointers then differ, and the result is read from `mine`.
  if (probe == mine) {
    TakeProbeAnswer();
  } else {
    networkState = mine->reachable();  // a newer probe has started meanwhile; this one is fresh
  }
}

engine::Routine QmPatcherModule::QmPatchInit() {
  co_await RunPatch();
  co_await QmPatcherDataParsor::ParsingPathcerDataFromText(strVersionFileText);
}

engine::Routine QmPatcherModule::RunPatch() {
  const fs::path folder = QmPatcherLocalFileManager::localFolderPath();
  std::error_code ec;
  // The error_code form does not throw, and a folder that already exists is not an error. A
  // failure is logged and the run goes on.
  fs::create_directories(folder, ec);
  if (ec) engine::Log::Error("[Error] Cannot create " + folder.string() + ": " + ec.message());

  const std::string url = QmSettingAppInfomation::GetPatcherUrl();
  const fs::path localFile = folder / QmPatcherLocalFileManager::versionFileName;

  co_await ProbeNetwork();
  // Being offline is fatal only without a local copy, as on a first start.
  if (!networkState.value_or(false) && !fs::exists(localFile, ec)) {
    QmLogSender::Report("patcher_error",
                        nlohmann::ordered_json{{"msg", "first_connection_failed"}});
    auto& localization = platform::Platform::Get().localization();
    const std::string ok = localization.Text("alert_button_ok");
    auto quit = [] { engine::Application::Quit(); };
    // Both buttons quit, so closing the popup cannot lead past it.
    QmNativePopupController::ShowPopupCustom(
        "", localization.Text("fatal_failed_to_connect_to_server"), ok, ok, quit, quit);
    // Nothing can start without a version file: stay here until the app quits.
    co_await engine::WaitUntil([] { return false; });
    co_return;
  }

  auto manager =
      std::make_shared<QmPatcherLocalFileManager>(url, localFile, "version file", &IsVersionFile);
  co_await ProbeNetwork();
  if (networkState.value_or(false))
    co_await manager->RunLocalFileUpdate();
  else
    manager->ReadLocalFile();
  // Empty after a failed download; the parser then logs it and leaves the patch data alone.
  strVersionFileText = manager->localFileText;
}
