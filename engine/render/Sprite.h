#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextLayout.h"

namespace engine {

class FontLibrary;

// A picture that knows where it hangs: its pixel size, its pivot and, for nine-slicing, its
// border. SVG sprites stay vector and are rasterised at the size they are drawn; the pivot of
// an SVG sprite is the origin of its viewBox. In the world, 100 sprite pixels make one unit.
class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100;
  // Rasters never exceed this many pixels a side.
  static constexpr int kMaxRaster = 4096;

  struct TextSpec {
    std::string text;
    std::string font;
    int size = 32;
    Color color{1, 1, 1, 1};
    bool bold = false;
  };
  enum class Kind { Broken, Svg, Bitmap, Text };

  // Null with `error` set when the data cannot make a sprite.
  static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svg, std::string& error);
  static std::shared_ptr<Sprite> FromSurface(std::string name, SurfacePtr surface, Vec2 pivot);
  static std::shared_ptr<Sprite> FromText(std::string name, TextSpec spec, FontLibrary& fonts,
                                          std::string& error);
  // Stands in for a sprite that failed to load: draws nothing, has no size.
  static std::shared_ptr<Sprite> Broken(std::string name);

  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  bool valid() const { return kind_ != Kind::Broken && width_ > 0 && height_ > 0; }
  float width() const { return width_; }  // pixels
  float height() const { return height_; }
  Vec2 pivot() const { return pivot_; }  // pixels from the top-left corner
  // Left, bottom, right, top, in pixels.
  const std::array<float, 4>& border() const { return border_; }
  void SetBorder(std::array<float, 4> b) { border_ = b; }
  // The sprite's rectangle in world units around its pivot, y up.
  Rect bounds() const;

  // A raster of about w x h pixels (ARGB8888, straight alpha). SVG keeps its aspect and fits
  // the larger of the two scales. Null for a broken sprite.
  SurfacePtr Rasterise(int w, int h, FontLibrary* fonts) const;
  // The same as a job that needs nothing of this sprite (a vector one only; null otherwise),
  // for another thread.
  std::function<SurfacePtr()> RasteriseLater(int w, int h) const;
  // The drawing of a vector sprite; empty for others.
  const std::string& svgText() const { return svg_; }

 private:
  Sprite(std::string name, Kind kind);
  uint64_t id_;
  std::string name_;
  Kind kind_;
  float width_ = 0, height_ = 0;
  Vec2 pivot_{};
  std::array<float, 4> border_{};
  std::string svg_;
  SurfacePtr bitmap_;
  TextSpec text_;
};

template <>
struct ResourceTraits<Sprite> {
  static constexpr std::array<const char*, 5> extensions{".svg", ".png", ".jpg", ".jpeg", ".json"};
  static std::shared_ptr<Sprite> Load(const std::string& file, const std::string& path);
  // Vector sprites only, quietly: null on anything Load would report. Safe on any thread.
  static std::shared_ptr<Sprite> TryLoad(const std::string& file, const std::string& path);
};

}  // namespace engine
