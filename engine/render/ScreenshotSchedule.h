#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Screenshots asked for on the command line: the frame at a game time after a scene became
// active ("MainScene:2.5:/tmp/menu.png"). Each is taken once.
class ScreenshotSchedule {
 public:
  struct Shot {
    std::string scene;
    double seconds = 0;
    std::string file;
    bool taken = false;
  };

  // Parses "SCENE:SECONDS:FILE"; the file may itself contain colons.
  static std::optional<Shot> Parse(const std::string& spec, std::string& error);

  void Add(Shot s) { shots_.push_back(std::move(s)); }
  bool empty() const { return shots_.empty(); }
  bool pending() const;
  const std::vector<Shot>& shots() const { return shots_; }

  // Called once per frame with the active scene and the game time: the shots due now.
  std::vector<Shot*> Due(const std::string& activeScene, double time);

 private:
  std::vector<Shot> shots_;
  std::string scene_;
  bool sceneSeen_ = false;
  double since_ = 0;
};

}  // namespace engine
