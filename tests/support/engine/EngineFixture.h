/*
 * Gives each engine test a new headless engine over the test data folder in the source tree.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"
#include "tests/support/engine/TestComponents.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    /* The call list outlives the fixture object, so entries from an earlier test are dropped
       before the engine starts. */
    Calls().clear();
    auto config = engine::testing::Harness::DefaultConfig();
    config.resourceDir = PD_SOURCE_DIR "/tests/support/engine/data";
    h = std::make_unique<engine::testing::Harness>(config);
  }
  void TearDown() override { h.reset(); }

  engine::Engine& E() { return h->engine(); }
  std::vector<std::string> TakeCalls() {
    auto c = Calls();
    Calls().clear();
    return c;
  }

  std::unique_ptr<engine::testing::Harness> h;
};
