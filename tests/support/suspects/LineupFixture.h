#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Random.h"
#include "suspects/CharacterManager.h"

// Every test starts from a process with no line-up and a known seed.
class LineupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    engine::Random::InitState(7001);
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    CharacterManager::packageDatas.clear();
    CharacterManager::isCreated = false;
    CharacterManager::criminalData = {};
  }
};
