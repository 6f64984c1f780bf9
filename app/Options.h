#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game's command line.
struct Options {
  bool help = false;
  bool version = false;  // --version
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string devicePath;
  std::string logFile;
  std::string traceFile;
  std::string startScene = "IntroScene";
  bool lineup = false;
  std::string presets = "builtin";
  std::optional<int> windowWidth, windowHeight;  // --window WxH
  std::string inputScript;                       // --input FILE
  std::string recordInput;                       // --record-input FILE
  std::vector<std::string> screenshots;          // --screenshot-at SCENE:SECONDS:FILE
  bool autoplay = false;                         // --autoplay
  std::string renderer = "auto";                 // --renderer auto|software|accelerated
  // Simulated-device flags (--country KR …) in the order given, with their values.
  std::vector<std::pair<std::string, std::string>> deviceFlags;

  // Returns false with a message for bad input.
  bool Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
};
