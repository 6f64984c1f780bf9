/*
 * Builds a headless engine over a fresh resource folder for each animation test, and records the
 * messages that reach an EventProbe.
 */
#include "tests/support/engine/AnimFixture.h"

#include <fstream>
#include <random>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/support/TempPath.h"

PD_COMPONENT(EventProbe);

// Both vectors grow together, so at[i] is the game time of received[i].
void EventProbe::Note(std::string s) {
  received.push_back(std::move(s));
  at.push_back(engine::Time::time());
}

void AnimTest::SetUp() {
  resources = test_support::UniqueTempPath("pd-anim-");
  std::filesystem::create_directories(resources);
  auto config = engine::testing::Harness::DefaultConfig();
  config.resourceDir = resources.string();
  h = std::make_unique<engine::testing::Harness>(config);
}

void AnimTest::TearDown() {
  // The engine goes first, while its resource folder still exists.
  h.reset();
  std::error_code ec;
  std::filesystem::remove_all(resources, ec);
}

// The extension is appended, so "a/b" becomes a/b.json and folder a is created when needed.
void AnimTest::Write(const std::string& path, const std::string& text) {
  auto file = resources / (path + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

engine::GameObject* AnimTest::Make(const std::string& name, engine::GameObject* parent) {
  return E().CreateObject(name, parent ? &parent->transform() : nullptr);
}
