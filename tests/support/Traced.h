#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test_support {

// Every line of one kind ("ev") in a trace file, oldest first.
inline std::vector<nlohmann::json> Traced(const std::string& traceFile, const std::string& ev) {
  std::vector<nlohmann::json> out;
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("ev", "") == ev) out.push_back(j);
  }
  return out;
}

}  // namespace test_support
