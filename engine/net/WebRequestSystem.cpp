/*
 * Runs web requests on one curl multi handle without blocking the frame. Add wraps a request in a
 * Transfer, sets up its easy handle and starts it; curl then calls the static callbacks, which
 * write the answer into the request. Pump collects finished transfers, turns curl's outcome into a
 * Result and calls Finish. Busy and Drive are registered with PendingWork and only move bytes,
 * leaving finished transfers for Pump. The callbacks run inside curl_multi_perform, on the thread
 * that calls it.
 */
#include "engine/net/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/Log.h"
#include "engine/PendingWork.h"
#include "engine/Trace.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Owns the easy handle and the header list, and shares the request so that it outlives the
// transfer. Curl keeps raw pointers to this object and to the request's strings, so the easy
// handle must leave the multi handle before this is destroyed.
struct WebRequestSystem::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool overflow = false;
  std::chrono::steady_clock::time_point deadline;
  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<WebRequestSystem::Transfer*>(user);
  size_t bytes = size * n;
  // Checked before appending, so the text never grows past the limit: with 90 bytes held and a
  // limit of 100, a piece of 20 is refused whole, while a piece of 10 still fits.
  if (t->request->text().size() + bytes > t->request->maxResponseBytes) {
    t->overflow = true;
    return 0;  // makes curl stop with a write error
  }
  t->request->AppendBody(data, bytes);
  return bytes;
}

// Called once per header line. A status line such as "HTTP/1.1 200 OK" has no colon and is
// skipped; "Content-Type: text/html" is stored without the leading space and the line ending.
// Splitting at the first colon keeps later ones in the value.
size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<WebRequestSystem::Transfer*>(user);
  std::string line(data, size * n);
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    t->request->SetHeader(line.substr(0, colon), value);
  }
  // Any other count would make curl fail the transfer.
  return size * n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
               curl_off_t ulNow) {
  auto* t = static_cast<WebRequestSystem::Transfer*>(user);
  // Curl passes each total before its current count, while SetTransfer takes the current count
  // first.
  t->request->SetTransfer(double(dlNow), double(dlTotal), double(ulNow), double(ulTotal));
  // A non-zero return makes curl end the transfer, which is how Abort takes effect.
  return t->request->aborted() ? 1 : 0;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebRequestSystem::WebRequestSystem() {
  // Curl's global set-up has to come before the first handle is made.
  GlobalInit();
  multi_ = curl_multi_init();
  driver_ = PendingWork::AddDriver(
      {[this](PendingWork::Clock::time_point& deadline) { return Busy(deadline); },
       [this](PendingWork::Clock::time_point until) { Drive(until); }});
}

WebRequestSystem::~WebRequestSystem() {
  // The driver's callbacks hold this object's pointer, so they go first. Then each easy handle is
  // detached, the transfers free their handles, and the multi handle is released last.
  PendingWork::RemoveDriver(driver_);
  auto* m = static_cast<CURLM*>(multi_);
  for (auto& t : active_) curl_multi_remove_handle(m, t->easy);
  active_.clear();
  curl_multi_cleanup(m);
}

void WebRequestSystem::Add(std::shared_ptr<WebRequest> r) {
  auto t = std::make_unique<Transfer>();
  t->request = r;
  t->easy = curl_easy_init();
  // curl's own time-out, with a little room for the answer to be read.
  t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(r->timeoutMs + 250);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, r->url.c_str());
  // Only the web: no file://, no other protocols, on the first request or a redirect.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its time-outs, which is not safe with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A connection per request: a reused keep-alive connection stalled against our servers.
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r->timeoutMs));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r->connectTimeoutMs));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  // The Transfer lives on the heap, so this pointer stays valid when active_ grows or the
  // unique_ptr is moved into it.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  // Progress callbacks are off by default; without this line OnProgress would never run and Abort
  // would do nothing.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  if (r->method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl does not copy the body, so it must stay unchanged until the transfer ends. The explicit
    // size below lets it contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->body.size()));
  } else if (r->method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r->method.c_str());
  }
  for (auto& [k, v] : r->headers)
    t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // Lets Pump get from curl's finished handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (std::getenv("PD_CURL_VERBOSE")) curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  active_.push_back(std::move(t));
  // Gets the connection going without waiting for the next frame. Answers are taken only at
  // the start of a frame, so a request never ends in the middle of one because another began.
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
}

void WebRequestSystem::Pump() {
  if (active_.empty()) return;
  auto* m = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(m, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    long code = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
    CURLcode rc = msg->data.result;
    // Keeps the request alive after its Transfer is erased below.
    auto req = t->request;
    WebRequest::Result result;
    std::string error;
    // Curl counts any complete answer as OK, so a 404 arrives here and becomes ProtocolError. An
    // abort raised after the transfer completed does not change its result.
    if (rc == CURLE_OK) {
      result = code >= 400 ? WebRequest::Result::ProtocolError : WebRequest::Result::Success;
      if (code >= 400) error = "HTTP/1.1 " + std::to_string(code);
    } else if (t->overflow) {
      result = WebRequest::Result::DataProcessingError;
      error = "response larger than " + std::to_string(req->maxResponseBytes) + " bytes";
    } else if (req->aborted()) {
      result = WebRequest::Result::ConnectionError;
      error = "Request aborted";
    } else {
      result = WebRequest::Result::ConnectionError;
      error = curl_easy_strerror(rc);
    }
    // Detach first, then erase, since erasing cleans up the easy handle. The message is not valid
    // after this call, which is why its result was copied above.
    curl_multi_remove_handle(m, msg->easy_handle);
    std::erase_if(active_, [&](auto& p) { return p.get() == t; });
    Trace::Emit("http", {{"method", req->method},
                         {"url", req->url},
                         {"status", code},
                         {"result", ToString(result)}});
    // Comes last, when the transfer has left active_, so code that runs from here can add a new
    // request.
    req->Finish(result, code, error);
  }
}

// Only ever moves the deadline later, and leaves it alone when it returns false.
bool WebRequestSystem::Busy(std::chrono::steady_clock::time_point& deadline) {
  if (active_.empty()) return false;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  if (running == 0) return false;  // all answered: the next frame's pump finishes them
  for (auto& t : active_) deadline = std::max(deadline, t->deadline);
  return true;
}

void WebRequestSystem::Drive(std::chrono::steady_clock::time_point until) {
  if (active_.empty()) return;
  auto* m = static_cast<CURLM*>(multi_);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      until - std::chrono::steady_clock::now());
  // Returns early when a transfer has activity, so one call may end before the given time. A time
  // already past gives 0, which means no waiting.
  curl_multi_poll(m, nullptr, 0, static_cast<int>(std::max<int64_t>(left.count(), 0)), nullptr);
  int running = 0;
  curl_multi_perform(m, &running);
}

}  // namespace engine
