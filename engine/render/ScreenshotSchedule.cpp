#include "engine/render/ScreenshotSchedule.h"

#include <cmath>

namespace engine {

std::optional<ScreenshotSchedule::Shot> ScreenshotSchedule::Parse(const std::string& spec,
                                                                  std::string& error) {
  auto a = spec.find(':');
  auto b = a == std::string::npos ? a : spec.find(':', a + 1);
  if (b == std::string::npos) {
    error = "--screenshot-at takes SCENE:SECONDS:FILE, not '" + spec + "'";
    return std::nullopt;
  }
  Shot s;
  s.scene = spec.substr(0, a);
  s.file = spec.substr(b + 1);
  std::string secs = spec.substr(a + 1, b - a - 1);
  try {
    size_t used = 0;
    s.seconds = std::stod(secs, &used);
    if (used != secs.size() || !std::isfinite(s.seconds) || s.seconds < 0) throw 0;
  } catch (...) {
    error = "--screenshot-at: '" + secs + "' is not a number of seconds";
    return std::nullopt;
  }
  if (s.scene.empty() || s.file.empty()) {
    error = "--screenshot-at needs a scene name and a file in '" + spec + "'";
    return std::nullopt;
  }
  return s;
}

bool ScreenshotSchedule::pending() const {
  for (auto& s : shots_)
    if (!s.taken) return true;
  return false;
}

std::vector<ScreenshotSchedule::Shot*> ScreenshotSchedule::Due(const std::string& activeScene,
                                                               double time) {
  if (!sceneSeen_ || activeScene != scene_) {
    scene_ = activeScene;
    sceneSeen_ = true;
    since_ = time;
  }
  std::vector<Shot*> due;
  for (auto& s : shots_)
    if (!s.taken && s.scene == scene_ && time - since_ >= s.seconds - 1e-9) due.push_back(&s);
  return due;
}

}  // namespace engine
