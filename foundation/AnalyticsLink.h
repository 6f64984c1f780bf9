#pragma once
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

// The analytics facade lives in the framework, above this layer. It plugs its event call in
// here when the program loads, so the few reports made below the framework reach it too.
class AnalyticsLink {
 public:
  using Params = std::vector<std::pair<std::string, std::any>>;
  using Sender = void (*)(const std::string& eventKey, const std::optional<Params>& params);

  static inline Sender sendEventLog = nullptr;

  static void SendEventLog(const std::string& eventKey, const std::optional<Params>& params) {
    if (sendEventLog)
      sendEventLog(eventKey, params);
    else
      engine::Log::Warning("[Debug] no analytics in this program, event '" + eventKey +
                           "' dropped");
  }
};
