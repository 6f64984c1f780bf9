#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/server/AccountService.h"
#include "tools/server/DataFolder.h"
#include "tools/server/ReceivedLog.h"
#include "tools/server/ServerScenario.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace makerserver {

struct ServerOptions {
  std::filesystem::path dataDir = DefaultDataDir();
  std::filesystem::path receivedFile;  // JSON lines of what was received; empty: memory only
  bool accessLog = true;               // one log line per request
  std::function<void(const std::string&)> logSink;  // default: stderr
};

// A loopback HTTP server standing in for the maker's patch, log, content and push servers.
//
//   GET  /app/version/<app id>_<phone|tablet>   version file (production base)
//   GET  /version/<app id>_<phone|tablet>       version file (test base)
//   GET  /cdn/<file>                            content lists (data/cdn)
//   GET  /events/<file>                         event images (data/events)
//   GET  /dlc/<file>                            downloadable content (data/dlc)
//   POST [<prefix>]/q.php                       usage logs, body "data=" + JSON
//   POST [<prefix>]/<app id>/subscribe/         push registrations, JSON body
//   POST /zid/signup, /zid/signin               {"email", "password"} -> tokens and the user
//   POST /zid/token, /zid/signout               {"refresh_token"}
//   GET  /zid/me                                "Authorization: Bearer <access token>"
//   GET  /zid/geoip                             "X-Device-Country" -> {"available", "countryCode"}
//   GET  /_admin/health, /_admin/received[?route=R], /_admin/requests, /_admin/scenario
//   POST /_admin/scenario (JSON changes), /_admin/reset;  DELETE /_admin/received
//
// The version file is data/version/<app id>_<class>.json, else <app id>.json, else
// default.json. "{{server}}" in served JSON becomes this server's base URL.
class MakerServer {
 public:
  static constexpr int kDefaultPort = 18765;
  static constexpr std::size_t kMaxBodyBytes = 1u << 20;
  static constexpr std::string_view kHost = "127.0.0.1";
  static constexpr std::string_view kServerPlaceholder = "{{server}}";
  static constexpr const char* kServiceName = "maker-server";

  explicit MakerServer(ServerOptions options = {});
  ~MakerServer();
  MakerServer(const MakerServer&) = delete;
  MakerServer& operator=(const MakerServer&) = delete;

  // Listens on 127.0.0.1:`port` (0 picks a free port), and answers the reachability probe on
  // a second loopback port: `port` + 1, or a free one for port 0. False, with a log line, when
  // a port cannot be bound or the server already runs.
  bool Start(int port = 0);
  // Ends slow answers under way and stops listening on both ports; safe to call twice.
  void Stop();
  // The maker's servers go down while the network stays up: the probe still answers.
  void StopKeepingProbe();
  bool running() const { return running_; }
  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  int probePort() const { return probePort_; }
  std::string probeAddress() const;  // "127.0.0.1:PORT", what the game's probe asks

  // Scenario: see ServerScenario for the JSON form. Apply throws std::invalid_argument.
  ServerScenario& scenario() { return scenario_; }
  void ApplyScenario(const nlohmann::ordered_json& changes) { scenario_.Apply(changes); }
  void ResetScenario() { scenario_.Reset(); }
  // The newest major version on offer; `forced` makes the update compulsory.
  void SetVersion(const std::string& version, bool forced = false);
  void SetNotice(const std::string& notice) { scenario_.SetNotice(notice); }
  void SetEvents(const nlohmann::ordered_json& events) { scenario_.SetEvents(events); }
  void SetFault(Route route, const Fault& fault) { scenario_.SetFault(route, fault); }
  void ClearFault(Route route) { scenario_.SetFault(route, std::nullopt); }

  // Usage logs ("route": "log") and push registrations ("route": "subscribe"), oldest first.
  std::vector<nlohmann::json> Received(std::string_view route = {}) const {
    return received_.All(route);
  }
  bool WaitForReceived(std::string_view route, std::size_t count,
                       std::chrono::milliseconds timeout) const {
    return received_.WaitFor(route, count, timeout);
  }
  void ClearReceived() { received_.Clear(); }
  // Every request answered: "method", "path", "route", "status".
  std::vector<nlohmann::json> Requests() const { return requests_.All(); }

 private:
  void Log(const std::string& line) const;
  void RegisterRoutes(httplib::Server& server);
  void HandleVersion(const httplib::Request& req, httplib::Response& res);
  void HandleFile(const httplib::Request& req, httplib::Response& res, Route route,
                  std::string_view subfolder);
  void HandleLog(const httplib::Request& req, const std::string& body, httplib::Response& res);
  void HandleSubscribe(const httplib::Request& req, httplib::Response& res);
  void HandleAdmin(const httplib::Request& req, httplib::Response& res);
  void HandleAccount(const httplib::Request& req, httplib::Response& res);
  // Answers `body` through the route's fault, if any.
  void Respond(httplib::Response& res, const std::optional<Fault>& fault, std::string body,
               const std::string& contentType);
  void NotFound(const httplib::Request& req, httplib::Response& res, Route route,
                const std::string& why);
  std::optional<std::string> ServedJson(std::string_view subfolder, std::string_view name,
                                        Route route, std::string* reason);
  std::string Substitute(std::string text) const;
  void SleepUnlessStopping(int ms);

  ServerOptions options_;
  DataFolder data_;
  ServerScenario scenario_;
  ReceivedLog received_;
  ReceivedLog requests_;
  AccountService accounts_;

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Server> probe_;
  std::thread probeThread_;
  std::atomic<int> probePort_{0};
  std::atomic<bool> running_{false};
  std::atomic<int> port_{0};

  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
};

}  // namespace makerserver
