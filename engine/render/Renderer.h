#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class FontLibrary;
class Scene;
class Sprite;
class Texture2D;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Draws into one SDL renderer (a window's or an off-screen surface's). Every call takes a
// matrix from local coordinates (y up) to output pixels (y down) and a local rectangle, so the
// same code serves world sprites and UI widgets. Sprites are rasterised at the size they are
// drawn and kept per size step; a frame of cached sprites rasterises and allocates nothing.
class Renderer {
 public:
  struct Texture {
    TexturePtr texture;
    int width = 0, height = 0;
    uint64_t stamp = 0;      // what it was made from (a version, a text hash)
    uint64_t lastFrame = 0;  // last frame it was drawn in
    uint64_t serial = 0;     // unique to each upload, so a recorded frame knows its pixels
    SDL_Color mod{255, 255, 255, 255};
  };
  struct Stats {
    uint64_t rasterised = 0;  // sprite rasters made, all time
    uint64_t uploads = 0;     // textures made, all time
    int drawCalls = 0;        // this frame
    size_t cachedTextures = 0;
    size_t cachedBytes = 0;
  };

  // `software`: the renderer blits in memory; scaled copies then use nearest sampling, which
  // blends straight from the texture instead of through a temporary surface.
  Renderer(SDL_Renderer* sdl, FontLibrary& fonts, bool software);
  ~Renderer();
  Renderer(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return sdl_; }
  FontLibrary& fonts() const { return fonts_; }
  bool software() const { return software_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t frame() const { return frame_; }
  const Stats& stats() const { return stats_; }

  // Starts a frame: reads the output size and forgets textures long unused.
  void BeginFrame();
  // While set, drawing goes into `list` instead of the output (null: draw directly again).
  void Record(DrawList* list);
  // The scenes the passes draw: the loaded ones, or while set, only `scene` (one being
  // prepared, drawn ahead into a recording that is thrown away to ready its textures).
  std::vector<Scene*> Scenes() const;
  void DrawOnly(Scene* scene) { only_ = scene; }
  // While set, vector sprites not rasterised yet go to a worker thread and are skipped; their
  // rasters are uploaded at the start of a later frame.
  void SetRasterAhead(bool ahead) { ahead_ = ahead; }
  // While set (and drawing ahead), large rasters are only made into the disk cache, so what
  // may never be shown costs no memory; it is read back on the worker when it is.
  void SetDiskOnlyForLarge(bool on) { diskOnlyLarge_ = on; }
  // Runs `draw` into `scratch` (a recording thrown away) with rasters going to the worker, so
  // what it draws is made before it is shown; the renderer's modes are as before afterwards.
  void DrawAhead(DrawList& scratch, const std::function<void()>& draw);
  // Large vector rasters are read from and kept in `cache` (none: always rasterised).
  void SetRasterCache(std::unique_ptr<RasterCache> cache) { rasterCache_ = std::move(cache); }
  size_t rastersInFlight() const { return inflight_.size(); }
  // Milliseconds of rasterising a frame may spend before it leaves the rest to the worker, large
  // rasters always (0: no limit, everything is made when first drawn). A sprite left to the
  // worker draws at its last size meanwhile, or is skipped: see rastersDeferred.
  void SetRasterBudget(double ms) { budgetMs_ = ms; }
  // For pictures made on this thread (text): whether the frame's budget has time left, and
  // what making one took. One left for a later frame is counted as deferred.
  bool RasterTimeLeft() const { return budgetMs_ <= 0 || spentMs_ < budgetMs_; }
  void SpendRasterTime(double ms) { spentMs_ += ms; }
  void DeferRaster() { ++deferred_; }
  // Sprites this frame skipped because their raster was still being made.
  int rastersDeferred() const { return deferred_; }
  // Rasters a budgeted frame left to the worker that are not made yet (those of a scene being
  // prepared do not count).
  bool awaitingRasters() const { return !awaited_.empty(); }
  // Called on a worker thread when a raster a frame waits on is made.
  void SetOnRasterReady(std::function<void()> fn) { onRasterReady_ = std::move(fn); }
  // Uploads the rasters the worker has finished.
  void TakeFinishedRasters();
  void Clear(Color c);

  void DrawSprite(const Sprite& s, const Affine2D& toScreen, Rect local, Color tint,
                  bool flipX = false, bool flipY = false);
  // Nine-sliced: the border keeps its size (`localPerPixel` local units per sprite pixel).
  void DrawSliced(const Sprite& s, const Affine2D& toScreen, Rect local, float localPerPixel,
                  Color tint, bool fillCenter = true);
  // Part of the sprite: `amount` 0..1 of it along the fill method, from `origin`.
  void DrawFilled(const Sprite& s, const Affine2D& toScreen, Rect local, Color tint,
                  FillMethod method, float amount, int origin, bool clockwise);
  // `uv` is the part of the texture to show, 0..1 from its bottom-left.
  void DrawTexture(const Texture2D& t, const Affine2D& toScreen, Rect local, Rect uv, Color tint);
  void FillRect(const Affine2D& toScreen, Rect local, Color c);
  // The same in plain output pixels (origin top-left, y down), for screen overlays.
  void FillScreenRect(Rect pixels, Color c);
  void DrawTextureScreen(const Texture2D& t, Rect pixels, Color tint);

  // Textures made by their owner (text labels): found while `stamp` matches.
  Texture* FindOwned(uint64_t owner, uint64_t stamp);
  Texture* StoreOwned(uint64_t owner, uint64_t stamp, SurfacePtr surface);
  // A texture its owner updates in place (a video frame) calls this after each change, so a
  // recorded frame sees new pixels where the texture is drawn.
  void Changed(Texture& t) { t.serial = ++serials_; }
  // Draws `src` of the texture (all of it when null) over the local rectangle.
  void DrawTexturePart(Texture& t, const SDL_Rect* src, const Affine2D& toScreen, Rect local,
                       Color tint, bool flipX = false, bool flipY = false);

  // Limits drawing to an output rectangle (null: no limit).
  void SetClip(const SDL_Rect* r);
  // The output as an ARGB8888 surface.
  SurfacePtr ReadPixels() const;

  // The texture for a sprite drawn at about w x h output pixels.
  Texture* SpriteTexture(const Sprite& s, float w, float h, int flips);

 private:
  struct Key {
    uint64_t id;
    int64_t variant;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()(k.id * 1000003u ^ static_cast<uint64_t>(k.variant));
    }
  };

  Texture* Upload(const Key& key, SurfacePtr surface, uint64_t stamp);
  void SetMod(Texture& t, Color c);
  // The SDL calls every drawing ends in: recorded, or made at once.
  void Copy(Texture& t, const SDL_Rect* src, const SDL_Rect& dst, Color tint);
  void CopyF(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
  void CopyEx(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle, int flip,
              Color tint);
  void Geometry(Texture* t, const SDL_Vertex* v, int n);
  void FillF(const SDL_FRect& dst, SDL_Color c);
  DrawList::Command NewCommand(DrawList::Command::Kind kind) const;
  void RecordCopy(DrawList::Command::Kind kind, Texture& t, const SDL_Rect* src,
                  const SDL_FRect& dst, Color tint);
  void Purge(bool all);

  SDL_Renderer* sdl_;
  FontLibrary& fonts_;
  bool software_;
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<Key, Texture, KeyHash> cache_;
  Stats stats_;
  bool clipped_ = false;
  SDL_Rect clip_{};
  DrawList* record_ = nullptr;
  Scene* only_ = nullptr;
  bool ahead_ = false;
  bool diskOnlyLarge_ = false;
  double budgetMs_ = 0, spentMs_ = 0;
  int deferred_ = 0;
  // The last raster made of each sprite and mirroring, to stand in while another size is made.
  std::unordered_map<Key, Key, KeyHash> latest_;
  std::unique_ptr<RasterCache> rasterCache_;
  std::function<void()> onRasterReady_;
  std::unique_ptr<RasterWorker> worker_;
  std::unordered_map<Key, std::future<SurfacePtr>, KeyHash> inflight_;
  std::unordered_set<Key, KeyHash> awaited_;
  uint64_t serials_ = 0;
  // Textures replaced while a recorded frame may still point at them; freed next frame.
  std::vector<TexturePtr> retired_;
};

}  // namespace engine
