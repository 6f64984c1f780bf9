#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

// Owns the running routines: starts them up to their first wait, resumes the ones whose wait
// is over once per frame, and stops them with their owner.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine r, std::string name);
  void Stop(const std::shared_ptr<RoutineState>& s);
  void StopAll(Component* owner);
  void Resume(const std::shared_ptr<RoutineState>& s);
  // Resumes every routine whose wait ended in this frame.
  void ResumeDue(uint64_t frame, float deltaTime, float unscaledDeltaTime);
  // Real seconds until the next wait on (scaled or real) seconds ends; infinity for none.
  double SecondsUntilDue(double timeScale) const;
  // Ends every routine without resuming it (the engine is going).
  void Clear();

  RoutineState* running() const { return runningStack_.empty() ? nullptr : runningStack_.back(); }

 private:
  void Finish(const std::shared_ptr<RoutineState>& s);

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<RoutineState*> runningStack_;
};

}  // namespace engine
