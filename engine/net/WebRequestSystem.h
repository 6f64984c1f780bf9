#pragma once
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

  struct Transfer;

 private:
  void* multi_ = nullptr;  // CURLM, owned; released in the destructor
  std::vector<std::unique_ptr<Transfer>> active_;
};

}  // namespace engine
