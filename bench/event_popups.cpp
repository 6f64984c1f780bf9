/*
 * Feeds made-up events to the popup module through the static patch container and calls ShowPopup
 * directly. One benchmark times the judging alone, against a history file written beforehand. The
 * other serves a picture from a thread of this same process and times frames until the popup has
 * its image layer, reports an error or runs out of time. The event list and the history state are
 * static and outlive each harness, so both benchmarks reset the history before they fill the list.
 */
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/testing/Harness.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/event/QmEventPopupModule.h"
#include "framework/event/QmEventPopupUserData.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/Platform.h"

// The event popups' two goals: judging 100 events against the show history takes under 1 ms,
// and fetching the picture never holds up a frame (the longest frame while a slow server
// trickles the picture in is reported; a frame is 16.7 ms).
//
//   bench_event_popups [--benchmark_filter=...]

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

// Pinned through the device profile, so results do not depend on the day of the run. It lies
// between the start and end dates that Event() writes, and twelve hours after the next_time in the
// history below.
constexpr const char* kNow = "20270301120000";

engine::EngineConfig Config() {
  auto config = engine::testing::Harness::DefaultConfig();
  config.quietLog = true;
  config.device.language = "ko";
  return config;
}

platform::DeviceProfile Phone() {
  platform::DeviceProfile phone;
  phone.country = "KR";
  phone.language = "ko";
  phone.testMode = true;
  phone.extra[QmEventPopupUserData::kPinnedTimeKey] = kNow;
  // Usage logs go nowhere: port 9 on loopback refuses at once.
  phone.extra["serverBase"] = "http://127.0.0.1:9";
  return phone;
}

// Even numbers give "until_ok" and odd ones "times", so a list of 100 mixes both kinds equally.
// The language and country lists include the "ko" and "KR" of Phone(). Without a picture address
// the dialog is a plain alert, which needs no download.
Json Event(int i, const std::string& pictureUrl = {}) {
  Json e = {{"event_id", "event_" + std::to_string(i)},
            {"start_date", "20270101000000"},
            {"end_date", "20271231235959"},
            {"language", {"en", "ko", "zh-Hant"}},
            {"expose", {{"type", i % 2 ? "times" : "until_ok"}, {"value", 3}}},
            {"url", "https://example.org/promo/" + std::to_string(i)},
            {"condition", {{"allowed_country", {"KR", "JP", "US"}}}}};
  if (pictureUrl.empty())
    e["dialog"] = {{"type", "alert"}, {"title", "Promo"}, {"message", "A new case!"}};
  else
    e["dialog"] = {{"type", "image"},
                   {"image", {{"url", pictureUrl}}},
                   {"ok_rect", {295, 215, 140, 50}},
                   {"close_rect", {416, 20, 44, 44}}};
  return e;
}

// 100 events, each already shown as often as it may be: every one is judged, none shown.
void BM_JudgeHundredEventsAgainstTheHistory(benchmark::State& state) {
  engine::testing::Harness h(Config());
  platform::Platform::Install(h.engine(), Phone());
  QmApplication::Instance();
  h.RunFrames(1);
  QmEventPopupHistoryFileManager::ResetForNewRun();
  Json events = Json::array(), history = Json::array();
  for (int i = 0; i < 100; ++i) {
    events.push_back(Event(i));
    // The next_time has already passed at kNow, which leaves the used-up expose_value of 0 as the
    // reason not to show the event.
    history.push_back({{"event_id", "event_" + std::to_string(i)},
                       {"next_time", "20270301000000"},
                       {"expose_value", 0}});
  }
  auto file = QmEventPopupHistoryFileManager::HistoryFilePath();
  // An ofstream does not create folders; without this the write would fail silently and there
  // would be no history to judge against.
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before ShowPopup runs.
  std::ofstream(file) << Json{{"event_history", history}}.dump(2);
  QmPatchDataContainer::joEventListData = events;
  QmEventPopupModule* module = QmEventPopupModule::Create();
  for (auto _ : state) {
    module->ShowPopup();
    // Checked on every pass, so a fast result cannot come from events that were dropped early. It
    // also catches lists that grow between calls: a second pass that appended would give 200 and
    // stop the run.
    if (!module->lstEventPopup.empty() || module->lstPromoEventPopup.size() != 100) {
      state.SkipWithError("the events were not judged as set up");
      break;
    }
  }
  QmPatchDataContainer::Clear();
  QmEventPopupHistoryFileManager::ResetForNewRun();
}
BENCHMARK(BM_JudgeHundredEventsAgainstTheHistory)->Unit(benchmark::kMicrosecond);

// A picture server on loopback that waits, then trickles the picture out in small pieces over
// about half a second, one connection at a time.
class SlowPictureServer {
 public:
  explicit SlowPictureServer(std::string bytes) : picture_(std::move(bytes)) {
    // The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads
    // it back. Listening begins before the thread does, so a client that connects early waits in
    // the backlog.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(listener_, 4);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SlowPictureServer() {
    // Set before the shutdown, which wakes a blocked accept so that Serve can return. The join
    // comes last because the thread uses the members until it ends.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  void Serve() {
    while (!stopping_) {
      int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // Reads up to the blank line that ends the request headers. The request itself is not looked
      // at: any path gets the picture.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // The exact length tells the client when the picture is complete. MSG_NOSIGNAL turns a send
      // to a client that hung up into an error return; otherwise SIGPIPE would end the benchmark.
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                               std::to_string(picture_.size()) + "\r\nConnection: close\r\n\r\n";
      ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
      // The last piece may be short: 1,300 bytes go out as 512, 512 and 276. Testing stopping_
      // here lets the destructor cut a transfer off after about one piece.
      for (size_t at = 0; at < picture_.size() && !stopping_; at += 512) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ::send(c, picture_.data() + at, std::min<size_t>(512, picture_.size() - at), MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }

  std::string picture_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the benchmark's thread sets it while the server's thread reads it.
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void BM_PictureDownloadFrames(benchmark::State& state) {
  std::ifstream in(PD_RESOURCE_DIR "/../tools/server/data/events/new_case.png", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened gives an empty string, caught below.
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.empty()) {
    state.SkipWithError("no picture to serve");
    return;
  }
  SlowPictureServer server(bytes);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/picture.png";
  // The maximum over all iterations, whereas framesWaiting is a sum that the counter divides by
  // the iterations.
  double worstMs = 0;
  int framesWaiting = 0;
  for (auto _ : state) {
    engine::testing::Harness h(Config());
    platform::Platform::Install(h.engine(), Phone());
    QmApplication::Instance();
    h.RunFrames(1);
    QmEventPopupHistoryFileManager::ResetForNewRun();
    QmPatchDataContainer::joEventListData = Json::array({Event(0, url)});
    QmEventPopupModule* module = QmEventPopupModule::Create();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    bool first = true;
    while (Clock::now() < deadline) {
      const auto start = Clock::now();
      if (first) module->ShowPopup();  // the frame that starts the download counts too
      first = false;
      h.RunFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      worstMs = std::max(worstMs, ms);
      // Ends the wait when there is no popup, the picture has arrived or the download failed. That
      // last frame still counts towards worstMs, but not towards framesWaiting.
      QmEventPopupDraw* draw = module->draw();
      if (!draw || draw->imageLayer() || !draw->error().empty()) break;
      ++framesWaiting;
      // Paced like a 60 Hz display, so the download spans real frames.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    // Only an image layer is a success; a timeout, an error or a missing popup would otherwise
    // report a meaningless longest frame.
    if (!module->draw() || !module->draw()->imageLayer()) {
      state.SkipWithError("the picture popup did not come");
      break;
    }
    QmPatchDataContainer::Clear();
    QmEventPopupHistoryFileManager::ResetForNewRun();
  }
  state.counters["longest_frame_ms"] = worstMs;
  state.counters["frames_while_fetching"] =
      benchmark::Counter(framesWaiting, benchmark::Counter::kAvgIterations);
}
// Real time, because most of an iteration is spent sleeping and CPU time would hide it. The fixed
// count stops the library from repeating so slow a case many times.
BENCHMARK(BM_PictureDownloadFrames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
