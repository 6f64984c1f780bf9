#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/testing/Harness.h"

// Takes the messages animation events send and writes them down as "Name" or "Name:arg".
class EventProbe : public engine::Component {
 public:
  std::vector<std::string> received;
  std::vector<double> at;  // game time of each

  template <class M>
  static void Messages(M& m) {
    m("OnAnimation_End", &EventProbe::OnAnimation_End);
    m("PrintEvent", &EventProbe::PrintEvent);
    m("Beat", &EventProbe::Beat);
  }
  void OnAnimation_End() { Note("OnAnimation_End"); }
  void PrintEvent(const std::string& e) { Note("PrintEvent:" + e); }
  void Beat() { Note("Beat"); }

 private:
  void Note(std::string s);
};

// A headless engine over a resource folder of its own, into which tests write documents.
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` to <resources>/<path>.json.
  void Write(const std::string& path, const std::string& text);
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);
  engine::Engine& E() { return h->engine(); }
  void Frames(int n) { h->RunFrames(n); }

  std::filesystem::path resources;
  std::unique_ptr<engine::testing::Harness> h;
};
