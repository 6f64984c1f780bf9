#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Screenshots asked for on the command line: the frame at a game time after a scene appeared
// ("MainScene:2.5:/tmp/menu.png"). A scene appears when it is loaded or becomes active, so an
// overlay loaded additively (the loading screen) can be shot too. Each shot is taken once, or
// given up with a log line once nothing more can bring it: the game quit, or (headless) for a
// long stretch of real time its scene was absent and no scene came or went, or its scene stood
// still (a paused game). A headless run that waits on screenshots therefore always ends.
class ScreenshotSchedule {
 public:
  struct Shot {
    std::string scene;
    double seconds = 0;
    std::string file;
    bool taken = false;
    bool givenUp = false;
  };

  // What one frame looks like to the schedule.
  struct FrameView {
    std::vector<std::pair<std::string, int>> scenes;  // loaded ones, the active among them
    double time = 0;                                  // game time
    double realTime = 0;                              // unscaled time
    bool quitting = false;
    // A person at a window can still bring any scene: there only quitting gives a shot up.
    bool windowed = false;
  };

  // Real seconds without anything that could bring a shot nearer before it is given up.
  static constexpr double kPatience = 300;

  // Parses "SCENE:SECONDS:FILE"; the file may itself contain colons.
  static std::optional<Shot> Parse(const std::string& spec, std::string& error);

  void Add(Shot s) { shots_.push_back(std::move(s)); }
  bool empty() const { return shots_.empty(); }
  // Some shot is neither taken nor given up.
  bool pending() const;
  const std::vector<Shot>& shots() const { return shots_; }

  // The shots due in this frame. Gives up the ones that can no longer come.
  std::vector<Shot*> Due(const FrameView& frame);
  // A frame that shows only `activeScene`, with real time running as game time.
  std::vector<Shot*> Due(const std::string& activeScene, double time);

 private:
  struct Seen {
    std::string name;
    int handle = 0;
    double since = 0;  // game time it appeared
  };
  const Seen* Find(const std::string& name) const;
  void GiveUp(Shot& s, const std::string& why);

  std::vector<Shot> shots_;
  std::vector<Seen> seen_;
  std::vector<double> lastProgress_;  // per shot: real time something last moved it nearer
  bool started_ = false;
  double lastTime_ = 0;
};

}  // namespace engine
