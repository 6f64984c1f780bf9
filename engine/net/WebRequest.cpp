/*
 * Builds a web request, hands it over for sending and stores what comes back. Get and Post fill in
 * a new object, and Send passes it to WebRequestSystem, whose curl callbacks then feed SetHeader,
 * AppendBody and SetTransfer until Finish closes it.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  auto r = std::make_shared<WebRequest>();
  r->url = url;
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& body,
                                             const std::string& contentType) {
  auto r = std::make_shared<WebRequest>();
  r->method = "POST";
  r->url = url;
  r->body = body;
  r->headers["Content-Type"] = contentType;
  return r;
}

// A second call returns the same request without starting it again. When it cannot start, Finish
// runs inside this call, so the result may be set before Send returns.
std::shared_ptr<WebRequest> WebRequest::Send() {
  auto self = shared_from_this();
  if (sent_) return self;
  sent_ = true;
  if (!Engine::Current().device().networkAvailable) {
    Finish(Result::ConnectionError, 0, "the device is offline");
    return self;
  }
  auto* system = Engine::Current().GetSystem<WebRequestSystem>();
  if (!system) {
    Finish(Result::ConnectionError, 0, "no request system");
    return self;
  }
  system->Add(self);
  return self;
}

// Only raises a flag: the transfer's progress callback reads it and makes curl stop, and a later
// Pump reports the end.
void WebRequest::Abort() {
  aborted_ = true;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  auto it = responseHeaders_.find(key);
  return it == responseHeaders_.end() ? std::string() : it->second;
}

void WebRequest::Finish(Result r, long code, std::string error) {
  result_ = r;
  responseCode_ = code;
  error_ = std::move(error);
  if (r == Result::Success) downloadProgress_ = uploadProgress_ = 1;
  Complete();
}

void WebRequest::AppendBody(const char* data, size_t n) {
  text_.append(data, n);
}

// Names are stored in lower case to match GetResponseHeader; a repeated name keeps the last value.
void WebRequest::SetHeader(const std::string& name, const std::string& value) {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  responseHeaders_[key] = value;
}

// An unknown total arrives as 0 and leaves the progress as it was; 50 of 200 bytes gives 0.25.
void WebRequest::SetTransfer(double dlNow, double dlTotal, double ulNow, double ulTotal) {
  if (dlTotal > 0) downloadProgress_ = static_cast<float>(std::min(1.0, dlNow / dlTotal));
  if (ulTotal > 0) uploadProgress_ = static_cast<float>(std::min(1.0, ulNow / ulTotal));
  SetProgress(downloadProgress_);
}

}  // namespace engine
