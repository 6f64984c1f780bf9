#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "framework/patcher/QmNetworkProbe.h"

// The patch step of every start: fetch the version file (or use yesterday's copy when the
// network is down), then hand it to the parser for the update check and the content list.
class QmPatcherModule {
 public:
  static inline std::string strVersionFileText;

  static engine::Routine QmPatchInit();

  // The last answer of the reachability probe; asking also starts a fresh probe when the
  // answer is older than kProbeLifetime, so it never waits for the network.
  static bool IsEnableInternet();
  static bool GetNetworkState();
  // Runs a fresh probe and waits (at most its bound) for the answer.
  static engine::Routine ProbeNetwork();

  static constexpr std::chrono::seconds kProbeLifetime{5};

 private:
  static engine::Routine RunPatch();
  static std::shared_ptr<QmNetworkProbe> StartProbe();
  static void TakeProbeAnswer();

  static inline std::optional<bool> networkState;
  static inline std::shared_ptr<QmNetworkProbe> probe;
  static inline std::chrono::steady_clock::time_point probeStarted;
};
