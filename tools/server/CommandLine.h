#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/server/MakerServer.h"

namespace makerserver {

// The maker-server executable's options.
struct CommandLine {
  int port = MakerServer::kDefaultPort;
  std::filesystem::path dataDir;       // empty: the built-in data folder
  std::filesystem::path receivedFile;  // empty: memory only
  std::filesystem::path portFile;      // empty: none written
  bool quiet = false;
  bool help = false;
  std::vector<nlohmann::ordered_json> scenario;  // scenario changes, applied in order
};

// `args` without the program name. Throws std::invalid_argument with a message for the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "ROUTE=ITEM,ITEM..." as scenario changes, for example "version=500,once" or "list=slow:200".
// Items: a status (200-599), slow[:MS], delay:MS, truncate[:BYTES], drop, malformed, once,
// count:N, off. ROUTE is a route name, or "*" / "all" for every route.
nlohmann::ordered_json ParseFaultOption(std::string_view text);

std::string UsageText();

}  // namespace makerserver
