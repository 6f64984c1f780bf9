/*
 * Runs two loopback HTTP servers, the main one and a tiny one for the reachability probe, each on
 * its own listening thread. A request goes through a route pattern to a handler, which reads the
 * data folder, records a posted body or asks the account service, and then answers through the
 * scenario's fault for that route. Handlers name their route in a response header, and the
 * post-routing hook reads it to list the request. Stopping raises stopping_ and wakes delayed
 * answers before it joins the thread, so a long delay does not hold it up.
 */
#include "tools/server/MakerServer.h"

#include <httplib.h>

#include <cstdlib>
#include <iostream>
#include <regex>
#include <stdexcept>

namespace makerserver {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Limit on how much of a refused body stays in its record, 65536 bytes; an accepted body is kept
// whole as JSON.
constexpr std::size_t kMaxKeptRawBytes = 64u << 10;
// Carries the route name from a handler to the post-routing hook, so a handler must set it before
// its first early return. It is an ordinary response header, so the client receives it too.
constexpr const char* kRouteHeader = "X-Maker-Route";
// Neither JSON nor any picture or video format: what a broken proxy might hand out.
constexpr std::string_view kMalformedBody =
    "<html><body><h1>Oops!</h1><p>This is not what you asked for.</p></body></html>\n";

// The length test must come first: with a 3-byte name and the suffix ".json" the unsigned
// subtraction 3 - 5 would wrap round and substr would throw. The match is case-sensitive.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Goes by the ending of the name and not by the bytes; an ending in capitals, such as ".PNG",
// falls through to the generic binary type.
std::string ContentTypeFor(std::string_view name) {
  if (EndsWith(name, ".json")) return "application/json";
  if (EndsWith(name, ".png")) return "image/png";
  if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return "image/jpeg";
  if (EndsWith(name, ".mp4")) return "video/mp4";
  if (EndsWith(name, ".html")) return "text/html; charset=utf-8";
  if (EndsWith(name, ".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// Works for both json and ordered_json. The replace handler turns invalid UTF-8, which a client
// may have sent, into the replacement character where the default would throw. An indent of -1
// gives a single line.
template <class Json>
std::string Dump(const Json& j, int indent = 2) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void SetJson(httplib::Response& res, const json& j, int status = 200) {
  res.status = status;
  res.set_content(Dump(j), "application/json");
}

// Counts bytes, so the cut may split a multi-byte character; Dump copes with that when the record
// is listed.
std::string Clip(const std::string& raw) {
  return raw.substr(0, kMaxKeptRawBytes);
}

// What a well-formed body lacks. Only noted with the record: the real servers take such bodies,
// but a test of the sender wants to see the slip.
std::vector<std::string> MissingKeys(const json& body, std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* key : keys) {
    // Tests presence alone: a key whose value is null counts as there. Callers have already made
    // sure that the body is an object.
    if (!body.contains(key)) out.push_back(std::string("missing \"") + key + "\"");
  }
  return out;
}

// Expects an object. A missing "log" is reported once, by the key check; the checks on its shape
// run only when it is there.
std::vector<std::string> UsageLogWarnings(const json& body, const std::string& contentType) {
  auto w = MissingKeys(body, {"cms_id", "lang", "country", "timezone", "os", "os_ver", "id",
                              "device", "app_ver", "app_id", "log"});
  if (body.contains("log")) {
    if (!body["log"].is_array()) {
      w.push_back("\"log\" is not an array");
    } else {
      // Entries are numbered from 0, and one that lacks both keys still gives a single warning. An
      // empty array gives none.
      for (std::size_t i = 0; i < body["log"].size(); ++i) {
        const json& e = body["log"][i];
        if (!e.is_object() || !e.contains("event") || !e.contains("time")) {
          w.push_back("log entry " + std::to_string(i) + " lacks \"event\" or \"time\"");
        }
      }
    }
  }
  // A prefix test, so a value with "; charset=UTF-8" behind it passes.
  if (!contentType.starts_with("application/x-www-form-urlencoded")) {
    w.push_back("Content-Type is not application/x-www-form-urlencoded");
  }
  return w;
}

std::vector<std::string> RegistrationWarnings(const json& body, const std::string& contentType) {
  auto w = MissingKeys(
      body, {"method", "appname", "appversion", "deviceuid", "devicetoken", "devicename",
             "devicemodel", "deviceversion", "language", "timezone", "country", "status"});
  if (!contentType.starts_with("application/json")) {
    w.push_back("Content-Type is not application/json");
  }
  return w;
}

// The separator goes in front of a part once there is text: "a" and "b" give "a; b", and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

// options_ is declared before data_ and received_ and so is initialised first; they read the
// stored member, because the parameter has been moved from by then. Keep that order in the class.
MakerServer::MakerServer(ServerOptions options)
    : options_(std::move(options)), data_(options_.dataDir), received_(options_.receivedFile) {}

// Joins both threads, since destroying a std::thread that is still joinable ends the process.
MakerServer::~MakerServer() {
  Stop();
}

// Before Start and after a stop port_ is 0, so the address then ends in ":0" and leads nowhere.
std::string MakerServer::baseUrl() const {
  return "http://" + std::string(kHost) + ":" + std::to_string(port_);
}

// Sets the flag in both cases: a later call without `forced` passes 0 and so replaces an earlier
// compulsory setting.
void MakerServer::SetVersion(const std::string& version, bool forced) {
  scenario_.SetVersion(version);
  scenario_.SetForceUpdate(forced ? 1 : 0);
}

// Handlers call this from httplib's worker threads as well as the owner from its own, so a logSink
// has to cope with concurrent calls.
void MakerServer::Log(const std::string& line) const {
  const std::string text = "[maker-server] " + line;
  if (options_.logSink) {
    options_.logSink(text);
  } else {
    std::cerr << text << std::endl;
  }
}

// Works on local servers and moves them into the members once both ports are bound, so a failed
// start leaves server_ null. server_ and the threads have no lock: start and stop from one thread
// at a time. After StopKeepingProbe, call Stop before starting again, because the old probe and
// its thread are still held.
bool MakerServer::Start(int port) {
  if (server_) {
    Log("already listening on " + baseUrl());
    return false;
  }
  if (port < 0 || port > 65535) {
    Log("port " + std::to_string(port) + " is out of range");
    return false;
  }
  {
    std::lock_guard lock(stopMutex_);
    // A true left from an earlier stop would make each later fault delay end at once.
    stopping_ = false;
  }
  auto server = std::make_unique<httplib::Server>();
  server->set_payload_max_length(kMaxBodyBytes);
  // Short idle keep-alive so Stop() does not wait long for idle connections.
  server->set_keep_alive_timeout(1);
  // Timeouts in seconds. They bound how long a stalled client can hold a worker, and with it the
  // join in StopKeepingProbe.
  server->set_read_timeout(5);
  server->set_write_timeout(5);
  // httplib's default adds SO_REUSEPORT, which lets a second server share the port and take
  // half of the requests. Quick restarts only need SO_REUSEADDR.
  const auto reuseAddress = [](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  };
  server->set_socket_options(reuseAddress);
  RegisterRoutes(*server);

  const std::string host(kHost);
  // bind_to_any_port returns the port it chose, while bind_to_port only tells success, so the
  // number is copied. Port 18765 gives bound 18765 and probe 18766; port 0 gives two unrelated
  // free ports. -1 stands for not bound.
  int bound = -1;
  if (port == 0) {
    bound = server->bind_to_any_port(host);
  } else if (server->bind_to_port(host, port)) {
    bound = port;
  }
  if (bound <= 0) {
    Log("cannot listen on " + host + ":" + std::to_string(port));
    return false;
  }
  // The stand-in for the public host the probe asks: any answer will do, it only connects.
  auto probe = std::make_unique<httplib::Server>();
  probe->set_keep_alive_timeout(1);
  probe->set_socket_options(reuseAddress);
  probe->Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  // The probe needs port + 1, and for 65535 that would be 65536, beyond the valid range. So
  // probeBound stays -1 there and Start fails: the highest fixed port that works is 65534.
  int probeBound = -1;
  if (port == 0) {
    probeBound = probe->bind_to_any_port(host);
  } else if (port < 65535 && probe->bind_to_port(host, port + 1)) {
    probeBound = port + 1;
  }
  if (probeBound <= 0) {
    Log("cannot listen for the reachability probe on " + host + ":" + std::to_string(port + 1));
    return false;
  }
  // Stored before the threads start, so that the first request already sees the right port in
  // baseUrl() and in the health answer.
  port_ = bound;
  probePort_ = probeBound;
  server_ = std::move(server);
  probe_ = std::move(probe);
  // listen_after_bind blocks until stop(). The thread holds a plain pointer, so the server object
  // must outlive it: join first, reset afterwards.
  thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
  probeThread_ = std::thread([s = probe_.get()] { s->listen_after_bind(); });
  // stop() only reaches a loop that runs, so do not return before it does.
  for (int i = 0; i < 5000 && !(server_->is_running() && probe_->is_running()); ++i) {
    // Polls about once a millisecond and gives up after 5000 rounds, so a loop that never reports
    // itself running cannot hang the caller.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  running_ = true;
  return true;
}

std::string MakerServer::probeAddress() const {
  return std::string(kHost) + ":" + std::to_string(probePort_.load());
}

// Does nothing when the server is not running. It must not be called from a handler, as the join
// waits for the handlers to finish.
void MakerServer::StopKeepingProbe() {
  if (!server_) return;
  {
    std::lock_guard lock(stopMutex_);
    // Set under the mutex, so a sleeper cannot test the old value and then miss the notification.
    // It comes before stop() and the join, which would otherwise wait out a fault's full delay.
    stopping_ = true;
  }
  stopCv_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  // Only after the join, because the listening thread uses this object through its plain pointer.
  server_.reset();
  running_ = false;
  port_ = 0;
}

// The two halves are checked apart: after StopKeepingProbe the first is a no-op and just the probe
// goes down, and on a second call both are already null.
void MakerServer::Stop() {
  StopKeepingProbe();
  if (!probe_) return;
  probe_->stop();
  if (probeThread_.joinable()) probeThread_.join();
  probe_.reset();
  probePort_ = 0;
}

// The predicate guards against spurious wake-ups and returns at once when stopping has already
// begun. The lock is released during the wait, so several delayed answers can sleep side by side.
void MakerServer::SleepUnlessStopping(int ms) {
  std::unique_lock lock(stopMutex_);
  stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::string MakerServer::Substitute(std::string text) const {
  const std::string base = baseUrl();
  for (std::size_t at = text.find(kServerPlaceholder); at != std::string::npos;
       at = text.find(kServerPlaceholder, at + base.size())) {
    text.replace(at, kServerPlaceholder.size(), base);
  }
  return text;
}

// A pattern must match the whole path. Group numbers count from 1, and the handlers rely on them,
// so a new pair of parentheses shifts what they read from req.matches. The lambdas hold `this`,
// which outlives the server they are given to.
void MakerServer::RegisterRoutes(httplib::Server& s) {
  using httplib::Request;
  using httplib::Response;
  // The last group takes no underscore, so the split falls at the last one: "my_app_phone" gives
  // "my_app" and "phone". The optional "app/" is group 1, which puts the id in group 2 and the
  // class in group 3.
  s.Get(R"(/(app/)?version/([^/]+)_([^_/]+))",
        [this](const Request& req, Response& res) { HandleVersion(req, res); });
  // The group also takes slashes, so "/cdn/a/b.json" asks for "a/b.json"; whether such a name is
  // acceptable is left to DataFolder.
  s.Get(R"(/cdn/(.*))",
        [this](const Request& req, Response& res) { HandleFile(req, res, Route::List, "cdn"); });
  s.Get(R"(/events/(.*))", [this](const Request& req, Response& res) {
    HandleFile(req, res, Route::EventImage, "events");
  });
  s.Get(R"(/dlc/(.*))",
        [this](const Request& req, Response& res) { HandleFile(req, res, Route::Dlc, "dlc"); });
  // Read through a content reader: httplib caps form bodies it reads itself at 8 KiB, far
  // below what a log server takes; the stand-in's own cap is kMaxBodyBytes.
  s.Post(R"((/.*)?/q\.php)",
         [this](const Request& req, Response& res, const httplib::ContentReader& reader) {
           std::string body;
           // Returning false ends the reading, so the buffer exceeds the cap by one chunk at the
           // most. A body of exactly 1048576 bytes still passes.
           const bool whole = reader([&](const char* data, size_t n) {
             body.append(data, n);
             return body.size() <= kMaxBodyBytes;
           });
           // strtoull yields 0 for a missing or unreadable length, so a chunked body is judged by
           // the bytes that arrive.
           const auto announced =
               std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
           // This answer sets no route header and leaves no record in received_; the request is
           // listed with route "none".
           if (!whole || body.size() > kMaxBodyBytes || announced > kMaxBodyBytes) {
             res.status = 413;
             return;
           }
           HandleLog(req, body, res);
         });
  // Group 1 is the optional prefix and group 2 the app id: "/push/game1/subscribe/" gives "/push"
  // and "game1". The final slash may be absent.
  s.Post(R"((/.*)?/([^/]+)/subscribe/?)",
         [this](const Request& req, Response& res) { HandleSubscribe(req, res); });
  const auto account = [this](const Request& req, Response& res) { HandleAccount(req, res); };
  s.Post(R"(/zid/(signup|signin|token|signout))", account);
  s.Get(R"(/zid/(me|geoip))", account);
  const auto admin = [this](const Request& req, Response& res) { HandleAdmin(req, res); };
  s.Get(R"(/_admin/(health|received|requests|scenario))", admin);
  s.Post(R"(/_admin/(scenario|reset))", admin);
  s.Delete(R"(/_admin/(received))", admin);

  s.set_exception_handler([this](const Request& req, Response& res, std::exception_ptr ep) {
    std::string what = "unknown error";
    // Rethrowing is the way to reach the message inside an exception_ptr. What is not a
    // std::exception keeps "unknown error". The text goes to the log, while the client gets a
    // fixed line.
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Log("[Exception] " + req.method + " " + req.path + ": " + what);
    res.status = 500;
    res.set_content("internal error\n", "text/plain");
  });
  // Runs before the answer is written, so a client that has its answer sees the request listed.
  s.set_post_routing_handler([this](const Request& req, Response& res) {
    // Admin calls stay out of the list, so a test that polls it does not see its own polling.
    if (req.path.starts_with("/_admin/")) return;
    std::string route = res.get_header_value(kRouteHeader);
    if (route.empty()) route = "none";
    requests_.Add(
        {{"method", req.method}, {"path", req.path}, {"route", route}, {"status", res.status}});
    if (options_.accessLog) {
      Log(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (" + route + ")");
    }
  });
}

// The reason goes to the log and the client gets the same plain text each time. `route` only
// serves the log line; the request list takes its route from the header, which the caller must
// have set.
void MakerServer::NotFound(const httplib::Request& req, httplib::Response& res, Route route,
                           const std::string& why) {
  Log("404 " + req.method + " " + req.path + " (" + std::string(RouteName(route)) + "): " + why);
  res.status = 404;
  res.set_content("not found\n", "text/plain");
}

// Applies the parts of a fault in a fixed order: delay, drop, status, malformed, truncate. A drop
// ends the matter, so a status or truncation set along with it has no effect. Without a fault the
// answer is a plain 200.
void MakerServer::Respond(httplib::Response& res, const std::optional<Fault>& fault,
                          std::string body, const std::string& contentType) {
  if (!fault) {
    res.status = 200;
    res.set_content(body, contentType);
    return;
  }
  if (fault->delayMs > 0) SleepUnlessStopping(fault->delayMs);
  if (fault->drop) {
    // httplib calls the provider after this method has returned, so the lambda shares ownership of
    // the body.
    auto whole = std::make_shared<const std::string>(std::move(body));
    // A body of 101 bytes is announced as 101 and cut after 50. The first call writes those 50,
    // the next comes with offset 50 and returns false, which ends the connection.
    const std::size_t keep = whole->size() / 2;
    res.status = 200;
    // Announces the whole length, then gives up half-way: the client sees a cut connection.
    res.set_content_provider(
        whole->size(), contentType,
        [whole, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset < keep) return sink.write(whole->data() + offset, keep - offset);
          return false;
        });
    return;
  }
  res.status = fault->status.value_or(200);
  std::string type = contentType;
  // HTTP allows no body with these two codes, so malformed and truncate do not apply to them.
  if (res.status == 204 || res.status == 304) {
    res.body.clear();
    return;
  }
  if (res.status >= 300) {
    body = "maker-server fault: HTTP " + std::to_string(res.status) + "\n";
    type = "text/plain";
  }
  // Comes after the error text and so replaces that as well. The content type stays, so a JSON
  // route still announces JSON.
  if (fault->malformed) body = kMalformedBody;
  if (fault->truncate) {
    // kHalf is a marker; other values are the number of bytes to keep. 10 leaves 10 of 100, and
    // 200 leaves all 100. Content-Length follows the shortened body, so the client sees a complete
    // answer with too little in it, unlike a drop.
    const std::size_t keep = *fault->truncate == Fault::kHalf ? body.size() / 2 : *fault->truncate;
    if (keep < body.size()) body.resize(keep);
  }
  res.set_content(body, type);
}

// `reason` must not be null here, though DataFolder allows it: it is written on a parse failure,
// and callers tell a 500 from a 404 by the value "invalid".
std::optional<std::string> MakerServer::ServedJson(std::string_view subfolder,
                                                   std::string_view name, Route route,
                                                   std::string* reason) {
  auto text = data_.Read(subfolder, name, reason);
  if (!text) return std::nullopt;
  // Ordered, so that keys go out in the order of the file. The false turns exceptions off, and a
  // syntax error gives a discarded value.
  ordered_json doc = ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    // A broken data file is the stand-in's own fault: say so loudly, answer 500.
    *reason = "invalid";
    Log("data file " + std::string(subfolder) + "/" + std::string(name) +
        " is not valid JSON; answering 500");
    return std::nullopt;
  }
  // The scenario edits come before Substitute, so a placeholder inside a value the scenario puts
  // in is replaced too.
  if (route == Route::Version) {
    scenario_.ApplyToVersionFile(doc);
  } else if (route == Route::List) {
    scenario_.ApplyToContentList(doc);
  }
  return Substitute(Dump(doc));
}

// Sets the route header first, so the refusals below are listed under "version" as well.
void MakerServer::HandleVersion(const httplib::Request& req, httplib::Response& res) {
  res.set_header(kRouteHeader, "version");
  const std::string appId = req.matches[2];
  const std::string deviceClass = req.matches[3];
  // The first character must be a letter or digit, so "my.app-1" passes and ".app" does not. Being
  // static, the pattern is compiled once and shared by the worker threads.
  static const std::regex kAppId(R"([A-Za-z0-9][A-Za-z0-9._-]*)");
  if (!std::regex_match(appId, kAppId)) {
    NotFound(req, res, Route::Version, "rejected: app id \"" + appId + "\"");
    return;
  }
  if (deviceClass != "phone" && deviceClass != "tablet") {
    NotFound(req, res, Route::Version,
             "unknown device class \"" + deviceClass + "\" (phone or tablet)");
    return;
  }
  std::string reason;
  std::optional<std::string> body;
  // From specific to general: "game1" on a phone tries game1_phone.json, game1.json and then
  // default.json.
  for (const std::string& name :
       {appId + "_" + deviceClass + ".json", appId + ".json", std::string("default.json")}) {
    body = ServedJson("version", name, Route::Version, &reason);
    // A broken file ends the search; going on would hide it behind a more general one.
    if (body || reason == "invalid") break;
  }
  if (!body) {
    if (reason == "invalid") {
      res.status = 500;
      res.set_content("broken version file\n", "text/plain");
    } else {
      NotFound(req, res, Route::Version, "no version file in the data folder");
    }
    return;
  }
  // Reached only with a body to serve, so the 404 and 500 answers above bypass the route's fault.
  Respond(res, scenario_.TakeFault(Route::Version), std::move(*body), "application/json");
}

void MakerServer::HandleFile(const httplib::Request& req, httplib::Response& res, Route route,
                             std::string_view subfolder) {
  res.set_header(kRouteHeader, std::string(RouteName(route)));
  const std::string name = req.matches[1];
  std::string reason;
  std::optional<std::string> body;
  // Only JSON under /cdn is parsed, edited and has its placeholders filled in. A .json file under
  // /events or /dlc goes out as it was read.
  if (route == Route::List && EndsWith(name, ".json")) {
    body = ServedJson(subfolder, name, route, &reason);
  } else {
    body = data_.Read(subfolder, name, &reason);
  }
  if (!body) {
    if (reason == "invalid") {
      res.status = 500;
      res.set_content("broken data file\n", "text/plain");
    } else {
      NotFound(req, res, route, reason);
    }
    return;
  }
  Respond(res, scenario_.TakeFault(route), std::move(*body), ContentTypeFor(name));
}

// Refused bodies are recorded too, with "error" and the clipped "raw" in place of "body", so a
// test can look at what was sent.
void MakerServer::HandleLog(const httplib::Request& req, const std::string& body,
                            httplib::Response& res) {
  res.set_header(kRouteHeader, "log");
  json record = {
      {"route", "log"}, {"path", req.path}, {"content_type", req.get_header_value("Content-Type")}};
  std::string error;
  constexpr std::string_view kPrefix = "data=";
  if (!body.starts_with(kPrefix)) {
    error = "body does not start with \"data=\"";
  } else {
    // The text is parsed as it stands, without URL decoding, so a percent-encoded "data=%7B..." is
    // refused as not being JSON.
    json parsed = json::parse(body.substr(kPrefix.size()), nullptr, false);
    if (parsed.is_discarded()) {
      error = "the text after \"data=\" is not JSON";
    } else if (!parsed.is_object()) {
      error = "the text after \"data=\" is not a JSON object";
    } else {
      // Must run before the body is moved into the record below.
      const auto warnings = UsageLogWarnings(parsed, record["content_type"]);
      if (!warnings.empty()) {
        record["warnings"] = warnings;
        Log("usage log taken with warnings: " + Joined(warnings));
      }
      record["body"] = std::move(parsed);
    }
  }
  if (!error.empty()) {
    record["error"] = error;
    record["raw"] = Clip(body);
    record["answer"] = 400;
    received_.Add(std::move(record));
    Log("usage log refused: " + error);
    res.status = 400;
    res.set_content(error + "\n", "text/plain");
    return;
  }
  // A refused body returned earlier without asking for a fault. "answer" notes the status or
  // "dropped"; a malformed or truncated answer shows just its status.
  auto fault = scenario_.TakeFault(Route::Log);
  if (fault && fault->drop) {
    record["answer"] = "dropped";
  } else {
    record["answer"] = fault ? fault->status.value_or(200) : 200;
  }
  // Recorded before Respond, so a test sees the body without waiting for a delayed or dropped
  // answer.
  received_.Add(std::move(record));
  Respond(res, fault, "OK\n", "text/plain");
}

// Follows the same course as HandleLog, except that the whole body is the JSON, with no prefix,
// and the app id from the path joins the record.
void MakerServer::HandleSubscribe(const httplib::Request& req, httplib::Response& res) {
  res.set_header(kRouteHeader, "subscribe");
  json record = {{"route", "subscribe"},
                 {"path", req.path},
                 {"app_id", req.matches[2].str()},
                 {"content_type", req.get_header_value("Content-Type")}};
  json parsed = json::parse(req.body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    const std::string error = "the body is not a JSON object";
    record["error"] = error;
    record["raw"] = Clip(req.body);
    record["answer"] = 400;
    received_.Add(std::move(record));
    Log("push registration refused: " + error);
    res.status = 400;
    res.set_content(error + "\n", "text/plain");
    return;
  }
  const auto warnings = RegistrationWarnings(parsed, record["content_type"]);
  if (!warnings.empty()) {
    record["warnings"] = warnings;
    Log("push registration taken with warnings: " + Joined(warnings));
  }
  record["body"] = std::move(parsed);
  auto fault = scenario_.TakeFault(Route::Subscribe);
  if (fault && fault->drop) {
    record["answer"] = "dropped";
  } else {
    record["answer"] = fault ? fault->status.value_or(200) : 200;
  }
  // As with usage logs, the record is in place before a fault can delay the answer.
  received_.Add(std::move(record));
  Respond(res, fault, Dump(json{{"result", "ok"}}), "application/json");
}

// Sets no route header and takes no faults, so a scenario cannot cut off its own control.
void MakerServer::HandleAdmin(const httplib::Request& req, httplib::Response& res) {
  const std::string what = req.matches[1];
  if (req.method == "GET" && what == "health") {
    // "service" is how a launcher tells this stand-in from another program on the port.
    SetJson(res, {{"ok", true},
                  {"service", kServiceName},
                  {"port", port_.load()},
                  {"probe_port", probePort_.load()},
                  {"base_url", baseUrl()}});
  } else if (req.method == "GET" && what == "received") {
    // Without ?route= the filter is empty, the same as the default of Received().
    SetJson(res, json(received_.All(req.get_param_value("route"))));
  } else if (req.method == "DELETE" && what == "received") {
    received_.Clear();
    SetJson(res, {{"ok", true}});
  } else if (req.method == "GET" && what == "requests") {
    SetJson(res, json(requests_.All()));
  } else if (req.method == "GET" && what == "scenario") {
    SetJson(res, scenario_.ToJson());
  } else if (req.method == "POST" && what == "reset") {
    // Resets accounts and scenario but keeps the lists of received bodies and requests.
    // ResetScenario() leaves the accounts alone.
    accounts_.Reset();
    scenario_.Reset();
    Log("scenario reset");
    SetJson(res, scenario_.ToJson());
  } else if (req.method == "POST" && what == "scenario") {
    const ordered_json changes = ordered_json::parse(req.body, nullptr, false);
    if (changes.is_discarded()) {
      SetJson(res, {{"error", "the body is not JSON"}}, 400);
      return;
    }
    try {
      scenario_.Apply(changes);
    } catch (const std::invalid_argument& e) {
      // The refusal text goes back to the client with a 400. Another type of exception would reach
      // the general handler and become a 500.
      Log(std::string("scenario refused: ") + e.what());
      SetJson(res, {{"error", e.what()}}, 400);
      return;
    }
    Log("scenario changed: " + Dump(changes, -1));
    SetJson(res, scenario_.ToJson());
  } else {
    res.status = 404;
  }
}

namespace {

json TokensJson(const AccountService::Tokens& t) {
  return {{"access_token", t.access},
          {"refresh_token", t.refresh},
          {"user_id", t.userId},
          {"email", t.email}};
}

json AccountError(std::string_view code, std::string_view message) {
  return {{"error", code}, {"message", message}};
}

}  // namespace

// Works out the real status and body first and asks for a fault last. The account call has
// therefore been made even when its answer is then dropped or replaced.
void MakerServer::HandleAccount(const httplib::Request& req, httplib::Response& res) {
  res.set_header(kRouteHeader, "account");
  const std::string what = req.matches[1].str();
  int status = 200;
  json body;
  auto fail = [&](int code, std::string_view error, std::string_view message) {
    status = code;
    body = AccountError(error, message);
  };
  // A GET has no body to parse; the empty object lets it pass the object check below.
  const json in = req.method == "POST" ? json::parse(req.body, nullptr, false) : json::object();
  // An absent key and a value that is not a string both give an empty string, so a numeric
  // password reaches the service as an empty one.
  auto field = [&](const char* key) {
    return in.is_object() && in.contains(key) && in[key].is_string() ? in[key].get<std::string>()
                                                                     : std::string();
  };
  using Outcome = AccountService::Outcome;
  // Turns a service outcome into status and body; the tokens are read for Ok alone.
  auto answer = [&](Outcome o, const AccountService::Tokens& t) {
    switch (o) {
      case Outcome::Ok:
        body = TokensJson(t);
        break;
      case Outcome::Invalid:
        fail(400, "invalid",
             "an e-mail address and a password of at least " +
                 std::to_string(AccountService::kMinPassword) + " characters are needed");
        break;
      case Outcome::Taken:
        fail(409, "email_taken", "this e-mail address already has an account");
        break;
      case Outcome::WrongCredentials:
        fail(401, "wrong_credentials", "the e-mail address or the password is wrong");
        break;
      case Outcome::Unavailable:
        fail(503, "unavailable", "the account service cannot work on this server");
        break;
    }
  };
  if (req.method == "POST" && (in.is_discarded() || !in.is_object())) {
    fail(400, "invalid", "the body is not a JSON object");
  } else if (what == "geoip") {
    const std::string country = req.get_header_value("X-Device-Country");
    // Without the header the scenario is not asked: "available" is false and "countryCode" empty.
    body = {{"available", !country.empty() && scenario_.AccountOffered(country)},
            {"countryCode", country}};
  } else if (what == "signup" || what == "signin") {
    AccountService::Tokens t;
    // `t` is filled while the first argument is evaluated. answer takes it by reference, so it
    // sees the filled tokens in whatever order the arguments are evaluated.
    answer(what == "signup" ? accounts_.SignUp(field("email"), field("password"), t)
                            : accounts_.SignIn(field("email"), field("password"), t),
           t);
  } else if (what == "token") {
    AccountService::Tokens t;
    answer(accounts_.Refresh(field("refresh_token"), t), t);
  } else if (what == "signout") {
    // Nothing is read back from the call, so an unknown or empty token gets the same answer.
    accounts_.SignOut(field("refresh_token"));
    body = {{"signed_out", true}};
  } else if (what == "me") {
    const std::string auth = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The prefix is matched exactly, with its space: "Bearer abc" looks up "abc". A missing header
    // takes the same path as an unknown token and ends in 401.
    auto user =
        auth.starts_with(kBearer) ? accounts_.UserOf(auth.substr(kBearer.size())) : std::nullopt;
    if (user)
      body = {{"user_id", user->id}, {"email", user->email}};
    else
      fail(401, "wrong_credentials", "the access token is not valid");
  }
  if (auto fault = scenario_.TakeFault(Route::Account)) {
    // Respond answers 200 when the fault names no status, which would turn a real 401 into a
    // success. A fault that only delays is therefore handled here and keeps the true status.
    if (fault->status || fault->drop || fault->malformed || fault->truncate) {
      Respond(res, fault, body.dump(2), "application/json");
      return;
    }
    if (fault->delayMs > 0) SleepUnlessStopping(fault->delayMs);  // slow, but the real answer
  }
  res.status = status;
  res.set_content(body.dump(2), "application/json");
}

}  // namespace makerserver
