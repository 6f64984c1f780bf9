#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class WebRequest;

// Drives every running web request once per frame, at the start of the frame, so a routine
// waiting on one resumes in the same frame it completes.
class WebRequestSystem : public EngineSystem {
 public:
  WebRequestSystem();
  ~WebRequestSystem() override;
  void Add(std::shared_ptr<WebRequest> r);
  void BeginFrame() override { Pump(); }
  void Pump();
  size_t running() const { return active_.size(); }
  // Moves transfers on without finishing them (that stays in the frame): for a headless
  // settle. True while a transfer is still under way; `deadline` is when the last one times out.
  bool Busy(std::chrono::steady_clock::time_point& deadline);
  void Drive(std::chrono::steady_clock::time_point until);

  struct Transfer;

 private:
  void* multi_ = nullptr;  // CURLM, owned; released in the destructor
  std::vector<std::unique_ptr<Transfer>> active_;
  uint64_t driver_ = 0;
};

}  // namespace engine
