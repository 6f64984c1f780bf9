/*
 * Times the phases of a frame and logs the frame if it reached the threshold. Begin starts the
 * clock, each Mark charges the time since the previous mark to a name, and End builds the line.
 * Without a positive threshold these calls return at once.
 */
#include "engine/FrameProfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace engine {

FrameProfile::FrameProfile() {
  if (const char* s = std::getenv("PD_SLOW_FRAME_MS"); s && *s) thresholdMs_ = std::atof(s);
  origin_ = Clock::now();
}

void FrameProfile::Begin() {
  if (!enabled()) return;
  phases_.clear();
  start_ = last_ = Clock::now();
}

void FrameProfile::Mark(const char* phase) {
  if (!enabled()) return;
  const auto now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
  // Names are compared by text, since equal literals may have different addresses.
  for (auto& [name, total] : phases_)
    if (std::strcmp(name, phase) == 0) {
      total += ms;
      return;
    }
  phases_.emplace_back(phase, ms);
}

void FrameProfile::End(int frame) {
  if (!enabled()) return;
  const double total = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  if (total < thresholdMs_) return;
  std::string line = "[Frame] " + std::to_string(frame) + " took ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms at %.3f s:", total,
                std::chrono::duration<double>(start_ - origin_).count());
  line += buf;
  for (auto& [name, ms] : phases_) {
    // Phases under half a millisecond are left out, so the listed times may sum to less than the
    // total.
    if (ms < 0.5) continue;
    std::snprintf(buf, sizeof buf, " %s %.1f,", name, ms);
    line += buf;
  }
  if (line.back() == ',') line.pop_back();
  Log::Info(line);
}

}  // namespace engine
