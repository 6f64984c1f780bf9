#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"

// A headless engine on the engine suite's small documents, with a plain scene loaded.
class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cfg = engine::testing::Harness::DefaultConfig();
    cfg.resourceDir = PD_SOURCE_DIR "/tests/support/engine/data";
    h = std::make_unique<engine::testing::Harness>(cfg);
    h->LoadScene("Other");
  }
  std::unique_ptr<engine::testing::Harness> h;
};
