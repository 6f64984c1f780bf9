#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

// One frame as the SDL calls that draw it. A window records the frame first, compares it with
// the frame on screen and replays only over the pixels that differ, so a still screen costs
// nothing to draw and a moving sprite costs its own rectangle.
class DrawList {
 public:
  struct Command {
    enum class Kind : uint8_t { Clear, Copy, CopyF, CopyEx, Fill, Geometry };
    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;  // valid until the frame after the one it was drawn in
    uint64_t serial = 0;             // what the texture holds; 0 for none
    bool hasSrc = false;
    bool clipped = false;
    int flip = 0;
    SDL_Rect src{};
    SDL_Rect clip{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_Color color{};  // texture modulation, or the fill / clear colour
    uint32_t firstVertex = 0, vertexCount = 0;
    SDL_Rect bounds{};  // output pixels it may touch
    uint64_t hash = 0;  // of everything above but the texture pointer and the bounds
  };

  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

  // Adds a command; its bounds and hash are worked out here.
  void Add(Command c, const SDL_Vertex* vertices = nullptr, int count = 0);

  // The output rectangles whose pixels differ between `before` (on screen) and this frame,
  // merged to at most `maxRects`; the whole output when the sizes differ or most of it
  // changed. Empty when the frames draw the same pixels.
  std::vector<SDL_Rect> Damage(const DrawList& before, size_t maxRects = 4) const;

  // Replays the frame over `area` only (null: all of it).
  void Replay(SDL_Renderer* r, const SDL_Rect* area) const;

 private:
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
