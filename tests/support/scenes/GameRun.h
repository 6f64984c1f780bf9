#pragma once
// Runs the game executable headless and reads back what it traced.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gamerun {

struct GameRun {
  int status;
  std::string out;
};

// Runs the game executable with fixed arguments and captures standard output.
inline GameRun Game(const std::string& args) {
  std::string cmd = std::string(PD_BINARY_DIR "/app/police-detective ") + args + " 2>/dev/null";
  GameRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline std::string TempDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("pd-cli-" + name + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

// The trace of a headless run, one object a line.
inline std::vector<nlohmann::json> RunTrace(const std::string& args, const std::string& dir) {
  GameRun r = Game("--headless " + args + " --data-dir " + dir + " --trace " + dir + "/t.jsonl");
  EXPECT_EQ(r.status, 0) << args;
  std::vector<nlohmann::json> out;
  std::ifstream in(dir + "/t.jsonl");
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

inline std::vector<std::string> ActiveScenes(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> out;
  for (auto& e : trace)
    if (e["ev"] == "scene" && e["active"] == true) out.push_back(e["name"]);
  return out;
}

}  // namespace gamerun
