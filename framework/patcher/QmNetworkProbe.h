#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

// One reachability probe: resolve a host and open a TCP connection to it, on a worker thread
// with a bound of its own, so no frame ever waits for a broken network. The main thread polls
// isDone(); a probe that outlives its bound counts as unreachable.
class QmNetworkProbe {
 public:
  struct Target {
    std::string host;
    int port = 80;
  };
  static constexpr int kConnectTimeoutMs = 1500;

  static std::shared_ptr<QmNetworkProbe> Start(Target target,
                                               int connectTimeoutMs = kConnectTimeoutMs);

  // Done when the worker answered or the bound (connect time-out plus a second for the name
  // lookup) has passed.
  bool isDone() const;
  bool reachable() const;
  std::string error() const;
  const Target& target() const { return target_; }

  // "host:port" or a URL "http://host:port/..." to a target; port 80 (443 for https) when absent.
  static bool ParseTarget(const std::string& text, Target& out);

 private:
  struct Shared;
  Target target_;
  std::shared_ptr<Shared> shared_;
  std::chrono::steady_clock::time_point deadline_;
};
