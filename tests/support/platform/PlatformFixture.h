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
#include "platform/Platform.h"
#include "tests/support/TempPath.h"
#include "tests/support/Traced.h"

// A headless engine with the platform installed and a trace file to read back.
class PlatformTest : public ::testing::Test {
 protected:
  void Start(platform::DeviceProfile device = {}) {
    TearDown();  // one engine at a time: the trace is the process's
    auto config = engine::testing::Harness::DefaultConfig();
    config.device = device;
    tracePath_ = test_support::UniqueTempPath("pd-platform-trace-", ".jsonl").string();
    config.traceFile = tracePath_;
    h = std::make_unique<engine::testing::Harness>(config);
    platform = &platform::Platform::Install(h->engine(), std::move(device));
  }
  void TearDown() override {
    h.reset();
    if (!tracePath_.empty()) std::filesystem::remove(tracePath_);
    tracePath_.clear();
  }

  // Every trace line of one kind, oldest first.
  std::vector<nlohmann::json> Traced(const std::string& ev) const {
    return test_support::Traced(tracePath_, ev);
  }

  engine::Engine& E() { return h->engine(); }

  std::unique_ptr<engine::testing::Harness> h;
  platform::Platform* platform = nullptr;

 private:
  std::string tracePath_;
};
