/*
 * Turns command-line requests into shots and decides, frame by frame, which of them are due. Parse
 * makes a shot; each call of Due first rebuilds the list of scenes present, then walks the open
 * shots, returning the due ones and giving up those that can no longer come. Due does not set
 * `taken`: a due shot is returned again on later frames until the caller marks it. The returned
 * pointers point into shots_, so they must not be kept across a call of Add.
 */
#include "engine/render/ScreenshotSchedule.h"

#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

std::optional<ScreenshotSchedule::Shot> ScreenshotSchedule::Parse(const std::string& spec,
                                                                  std::string& error) {
  auto a = spec.find(':');
  // With no first colon, b becomes npos as well, so the one test below covers either colon
  // missing.
  auto b = a == std::string::npos ? a : spec.find(':', a + 1);
  if (b == std::string::npos) {
    error = "--screenshot-at takes SCENE:SECONDS:FILE, not '" + spec + "'";
    return std::nullopt;
  }
  Shot s;
  s.scene = spec.substr(0, a);
  // Only the first two colons split, so "Menu:2:C:/a.png" gives the file "C:/a.png".
  s.file = spec.substr(b + 1);
  std::string secs = spec.substr(a + 1, b - a - 1);
  try {
    size_t used = 0;
    s.seconds = std::stod(secs, &used);
    // stod stops at the first character it cannot use: "2.5x" uses 3 of 4 characters and is
    // refused here. Its own exceptions, for empty or out-of-range text, reach the same handler.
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
    if (!s.taken && !s.givenUp) return true;
  return false;
}

const ScreenshotSchedule::Seen* ScreenshotSchedule::Find(const std::string& name) const {
  for (auto& s : seen_)
    if (s.name == name) return &s;
  return nullptr;
}

void ScreenshotSchedule::GiveUp(Shot& s, const std::string& why) {
  s.givenUp = true;
  std::ostringstream line;
  line << "[Debug] Screenshot " << s.scene << " at " << s.seconds << " s not taken (" << s.file
       << "): " << why;
  Log::Warning(line.str());
  Trace::Emit("screenshot_given_up", {{"scene", s.scene}, {"file", s.file}, {"why", why}});
}

std::vector<ScreenshotSchedule::Shot*> ScreenshotSchedule::Due(const FrameView& frame) {
  if (!started_) {
    started_ = true;
    lastTime_ = frame.time;
  }
  // Shots added since the last call start their patience now; the entries already there keep their
  // times.
  lastProgress_.resize(shots_.size(), frame.realTime);

  // The scenes present now; one that stayed (same handle) keeps the time it appeared.
  std::vector<Seen> now;
  for (auto& [name, handle] : frame.scenes) {
    if (name.empty()) continue;
    bool dup = false;
    for (auto& n : now) dup = dup || n.name == name;
    if (dup) continue;
    Seen s{name, handle, frame.time};
    if (const Seen* old = Find(name); old && old->handle == handle) s.since = old->since;
    now.push_back(std::move(s));
  }
  // Names are unique in both lists, so equal counts with each name found under its old handle mean
  // that nothing came or went.
  bool changed = now.size() != seen_.size();
  for (auto& n : now) {
    const Seen* old = Find(n.name);
    changed = changed || !old || old->handle != n.handle;
  }
  seen_ = std::move(now);
  const bool advanced = frame.time > lastTime_;
  lastTime_ = frame.time;

  std::vector<Shot*> due;
  for (size_t i = 0; i < shots_.size(); ++i) {
    Shot& s = shots_[i];
    if (s.taken || s.givenUp) continue;
    const Seen* scene = Find(s.scene);
    // The small tolerance lets a time that rounding left just short still count. This test stands
    // before the quitting one, so a shot due in the last frame is still returned.
    if (scene && frame.time - scene->since >= s.seconds - 1e-9) {
      due.push_back(&s);
      continue;
    }
    if (frame.quitting) {
      GiveUp(s, "the game quit first");
      continue;
    }
    // A scene coming or going may lead to this one; its own scene running brings the time on.
    if (changed || (scene && advanced) || frame.windowed) {
      lastProgress_[i] = frame.realTime;
    } else if (frame.realTime - lastProgress_[i] >= kPatience) {
      std::ostringstream why;
      why << "for " << kPatience << " s ";
      if (scene)
        why << "its scene stood still (is the game paused?)";
      else
        why << "'" << s.scene << "' was not loaded and no scene came or went";
      GiveUp(s, why.str());
    }
  }
  return due;
}

std::vector<ScreenshotSchedule::Shot*> ScreenshotSchedule::Due(const std::string& activeScene,
                                                               double time) {
  FrameView frame;
  // The handle is 0 each time, so the name alone tells one scene from the next, and a change of
  // name restarts the clock.
  frame.scenes.emplace_back(activeScene, 0);
  frame.time = frame.realTime = time;
  return Due(frame);
}

}  // namespace engine
