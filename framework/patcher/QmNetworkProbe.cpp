/*
 * Tests whether a host accepts a TCP connection without blocking the caller. Start hands name
 * lookup and connect to a detached task, which writes its result into a shared block and then
 * raises `done`; the caller polls isDone() and afterwards reads reachable() and error(). Those
 * accessors dereference the shared block, so a probe has to come from Start. ParseTarget turns a
 * URL or host text into the target beforehand.
 */
#include "framework/patcher/QmNetworkProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>

#include "engine/PendingWork.h"

#include "engine/Engine.h"

// Owned jointly by the probe and its task, so the task can still write here after the caller has
// dropped the probe.
struct QmNetworkProbe::Shared {
  std::atomic<bool> done{false};
  std::mutex mutex;
  bool reachable = false;
  std::string error;
};

namespace {

// A connect to one address, bounded by `timeoutMs`.
bool ConnectWithin(const addrinfo& a, int timeoutMs, std::string& error) {
  // Non-blocking, so connect returns at once with EINPROGRESS and the wait happens in poll, where
  // it can be bounded.
  int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = false;
  int rc = ::connect(fd, a.ai_addr, a.ai_addrlen);
  if (rc == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int n = ::poll(&p, 1, timeoutMs);
    // A socket also becomes writable when the connect fails, so SO_ERROR decides the outcome.
    if (n == 1) {
      int soError = 0;
      socklen_t len = sizeof soError;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
      ok = soError == 0;
      if (!ok) error = std::strerror(soError);
    } else {
      error = n == 0 ? "connection timed out" : std::strerror(errno);
    }
  } else {
    error = std::strerror(errno);
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::shared_ptr<QmNetworkProbe> QmNetworkProbe::Start(Target target, int connectTimeoutMs) {
  auto probe = std::make_shared<QmNetworkProbe>();
  probe->target_ = target;
  probe->shared_ = std::make_shared<Shared>();
  // One second more than the connect timeout, to leave room for the name lookup, which that
  // timeout does not cover: 3000 ms gives a deadline of 4000 ms.
  probe->deadline_ =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMs + 1000);
  if (engine::Engine::HasCurrent() && !engine::Engine::Current().device().networkAvailable) {
    // No task exists yet, so the error can be written without the lock.
    probe->shared_->error = "the device is offline";
    probe->shared_->done.store(true, std::memory_order_release);
    return probe;
  }
  engine::PendingWork::RunDetached(
      "reachability probe", std::chrono::milliseconds(connectTimeoutMs + 1000),
      [shared = probe->shared_, target, connectTimeoutMs] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        std::string port = std::to_string(target.port);
        std::string error;
        bool ok = false;
        int rc = ::getaddrinfo(target.host.c_str(), port.c_str(), &hints, &list);
        if (rc != 0 || !list) {
          error = std::string("cannot resolve ") + target.host + ": " + ::gai_strerror(rc);
        } else {
          // The first address answers, as a ping to the first resolved address would.
          ok = ConnectWithin(*list, connectTimeoutMs, error);
          ::freeaddrinfo(list);
        }
        {
          std::lock_guard lock(shared->mutex);
          shared->reachable = ok;
          shared->error = error;
        }
        // Set last: the release store pairs with the acquire loads in the accessors, so whoever
        // sees `done` also sees the result.
        shared->done.store(true, std::memory_order_release);
      });
  return probe;
}

bool QmNetworkProbe::isDone() const {
  // Past the deadline the probe counts as done even if the task is still running; reachable() then
  // says false and error() "no answer in time".
  return shared_->done.load(std::memory_order_acquire) ||
         std::chrono::steady_clock::now() >= deadline_;
}

bool QmNetworkProbe::reachable() const {
  if (!shared_->done.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(shared_->mutex);
  return shared_->reachable;
}

std::string QmNetworkProbe::error() const {
  if (!shared_->done.load(std::memory_order_acquire)) return "no answer in time";
  std::lock_guard lock(shared_->mutex);
  return shared_->error;
}

// Strips scheme, path and user part in turn, so "user@host:8443/a?b" leaves "host:8443". On
// failure `out` is left untouched.
bool QmNetworkProbe::ParseTarget(const std::string& text, Target& out) {
  std::string_view s = text;
  int defaultPort = 80;
  if (auto scheme = s.find("://"); scheme != std::string_view::npos) {
    if (s.substr(0, scheme) == "https") defaultPort = 443;
    s.remove_prefix(scheme + 3);
  }
  s = s.substr(0, s.find_first_of("/?#"));
  if (auto at = s.rfind('@'); at != std::string_view::npos) s.remove_prefix(at + 1);
  std::string_view host = s;
  int port = defaultPort;
  // An IPv6 literal contains colons itself, so its brackets must be handled before the search for
  // a port colon.
  if (!s.empty() && s.front() == '[') {
    auto close = s.find(']');
    if (close == std::string_view::npos) return false;
    host = s.substr(1, close - 1);
    s.remove_prefix(close + 1);
    if (!s.empty() && s.front() != ':') return false;
    if (!s.empty())
      s.remove_prefix(1);
    else
      s = {};
    if (!s.empty()) {
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), port);
      if (ec != std::errc() || p != s.data() + s.size()) return false;
    }
  } else if (auto colon = s.rfind(':'); colon != std::string_view::npos) {
    host = s.substr(0, colon);
    auto ps = s.substr(colon + 1);
    auto [p, ec] = std::from_chars(ps.data(), ps.data() + ps.size(), port);
    // The whole text after the colon must be a number: "80a" stops at the "a" and is refused.
    if (ec != std::errc() || p != ps.data() + ps.size()) return false;
  }
  if (host.empty() || port <= 0 || port > 65535) return false;
  out.host = std::string(host);
  out.port = port;
  return true;
}
