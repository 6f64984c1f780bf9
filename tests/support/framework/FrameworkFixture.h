/*
 * Starts the engine with the platform installed for a chosen device, so that framework code can
 * run its real start and be examined. A test calls Start first, since SetUp only resets static
 * state, and then Boot if it needs the application itself. The remaining helpers read what came of
 * it: the trace, the top dialog and the current toast. TempTree supplies a folder of files, for
 * instance to pass as the resource or data folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/bootstrap/QmAndroidApplication.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/native/QmLanguageManager.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "platform/ToastOverlay.h"
#include "tests/support/TempPath.h"
#include "tests/support/Traced.h"

// A folder of files made for one test and removed after it.
class TempTree {
 public:
  TempTree() {
    // The unique name keeps tests that run side by side out of each other's files.
    root_ = test_support::UniqueTempPath("pd-framework-");
    std::filesystem::create_directories(root_);
  }
  ~TempTree() {
    // Removal errors are ignored here, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  void Write(const std::string& relative, const std::string& text) const {
    auto p = root_ / relative;
    // Parent folders are made first, because an ofstream does not create them.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

// A headless engine on a given device, with the framework's class-wide state reset around it.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClassWide(); }
  void TearDown() override {
    // The engine goes first, while its trace file and the static state still exist; only then are
    // these removed and reset.
    h.reset();
    // The path is empty unless the last Start asked for a trace.
    if (!tracePath_.empty()) std::filesystem::remove(tracePath_);
    tracePath_.clear();
    ResetClassWide();
  }

  // These values are static and would otherwise carry over from one test to the next within the
  // process.
  static void ResetClassWide() {
    QmLanguageManager::contentslLanguage.reset();
    QmSettingAppInfomation::appSettings.reset();
    QmSettingAppInfomation::deviceType = DeviceType::Unknown;
    QmSettingAppInfomation::patcherUrl.clear();
    QmAndroidApplication::deepLinkURL.clear();
    QmAndroidApplication::dataPath.clear();
  }

  // `resourceDir` empty: the game's resources; `dataDir` empty: a fresh one, removed afterwards.
  engine::Engine& Start(platform::DeviceProfile device = {}, const std::string& resourceDir = {},
                        const std::string& dataDir = {}, bool trace = false) {
    // Ends an earlier engine before a new one is made, so a test may call Start again. It also
    // resets the static state, so values a test wants there must be set after Start.
    TearDown();
    auto config = engine::testing::Harness::DefaultConfig();
    // Copied here because the profile itself is moved into the platform below.
    config.device = device;
    config.resourceDir = resourceDir;
    config.dataDir = dataDir;
    if (trace) {
      tracePath_ = test_support::UniqueTempPath("pd-framework-trace-", ".jsonl").string();
      config.traceFile = tracePath_;
    }
    h = std::make_unique<engine::testing::Harness>(config);
    platform = &platform::Platform::Install(h->engine(), std::move(device));
    return h->engine();
  }

  // The game's start: the load-time hook, then the first frames.
  void Boot(int frames = 2) {
    // The hook has to be in place before the frames run, as they carry out the start.
    E().AddLoadHook(&QmApplication::InitApplication);
    h->RunFrames(frames);
  }

  static platform::DeviceProfile Device(const std::string& country, const std::string& language,
                                        engine::SystemLanguage systemLanguage) {
    platform::DeviceProfile d;
    d.country = country;
    d.language = language;
    // Country "KR" and language "ko" give "ko_KR".
    d.locale = language + "_" + country;
    d.systemLanguage = systemLanguage;
    return d;
  }

  // Needs a Start with trace set to true; otherwise there is no file to read.
  std::vector<nlohmann::json> Traced(const std::string& ev) const {
    return test_support::Traced(tracePath_, ev);
  }

  const platform::NativeDialog* TopDialog() { return platform->dialogOverlay()->top(); }
  std::vector<std::string> TopButtons() {
    std::vector<std::string> labels;
    // With no dialog up the top is null and the list stays empty.
    if (auto* d = TopDialog())
      for (auto& b : d->buttons) labels.push_back(b.label);
    return labels;
  }
  std::string ToastShowing() {
    auto& c = platform->toastOverlay()->current();
    // No toast and a toast with empty text both give "".
    return c ? c->text : "";
  }

  engine::Engine& E() { return h->engine(); }

  std::unique_ptr<engine::testing::Harness> h;
  platform::Platform* platform = nullptr;

 private:
  std::string tracePath_;
};
