#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/Reflect.h"

namespace engine {

// An HTTP request pumped once per frame on libcurl's multi interface: it never blocks a
// frame, always has time-outs, and reads only http and https. Await it in a routine:
//   auto req = WebRequest::Get(url); req->Send(); co_await req;
class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebRequest> Get(const std::string& url);
  static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body,
                                          const std::string& contentType);

  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  int timeoutMs = 10000;        // the whole request
  int connectTimeoutMs = 5000;  // connecting alone
  size_t maxResponseBytes = 64u << 20;

  // Starts the request; returns itself so it can be awaited.
  std::shared_ptr<WebRequest> Send();
  void Abort();

  Result result() const { return result_; }
  long responseCode() const { return responseCode_; }
  const std::string& text() const { return text_; }
  const std::string& error() const { return error_; }
  float downloadProgress() const { return downloadProgress_; }
  float uploadProgress() const { return uploadProgress_; }
  std::string GetResponseHeader(const std::string& name) const;

  // Called by the request system.
  void Finish(Result r, long code, std::string error);
  void AppendBody(const char* data, size_t n);
  void SetHeader(const std::string& name, const std::string& value);
  void SetTransfer(double dlNow, double dlTotal, double ulNow, double ulTotal);
  bool aborted() const { return aborted_; }

 private:
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string text_;
  std::string error_;
  std::map<std::string, std::string> responseHeaders_;
  float downloadProgress_ = 0, uploadProgress_ = 0;
  bool aborted_ = false;
  bool sent_ = false;
};

template <>
struct EnumMembers<WebRequest::Result> {
  using R = WebRequest::Result;
  static constexpr std::array<std::pair<R, std::string_view>, 5> members{{
      {R::InProgress, "InProgress"},
      {R::Success, "Success"},
      {R::ConnectionError, "ConnectionError"},
      {R::ProtocolError, "ProtocolError"},
      {R::DataProcessingError, "DataProcessingError"},
  }};
};
inline const char* ToString(WebRequest::Result r) {
  return EnumNameOr(r, "?");
}

}  // namespace engine
