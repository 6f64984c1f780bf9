/*
 * Builds sprites from SVG, picture and text files and turns them into ARGB8888 surfaces on
 * request. Load picks a factory by file extension; the factories return null on failure, which
 * Load logs and replaces with a Broken sprite. An SVG sprite keeps its source and is drawn afresh
 * for each size asked. Bitmap and text sprites keep a surface that Rasterise copies or stretches,
 * though text is laid out again at a new size when fonts are given.
 */
#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Atomic, so that sprites made on several threads at once still get distinct ids. An SVG that
// fails its trial raster has used one up too.
std::atomic<uint64_t> nextSpriteId{1};

// The image loaders used below leave the stream open, so this handle closes it. The stream reads
// the caller's memory in place, so that memory must outlive the handle.
struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwCloser>;

// Null comes out as null, so a loader's result can be passed straight in and tested once. A
// surface already in this format is handed back without a copy.
SurfacePtr ToArgb(SurfacePtr s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// False means that the file could not be opened; an empty file gives true and an empty string.
// Binary mode keeps picture bytes unchanged.
bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The value of an attribute of the root <svg> element, or nothing. A plain scan: this runs
// for every vector sprite loaded, and a regular expression costs more than the file read.
std::optional<std::string_view> SvgAttribute(std::string_view rootTag, std::string_view name) {
  for (size_t at = rootTag.find(name); at != std::string_view::npos;
       at = rootTag.find(name, at + 1)) {
    // The name must follow white space, so "width" is not found inside "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(rootTag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < rootTag.size() && std::isspace(static_cast<unsigned char>(rootTag[i]))) ++i;
    // A longer name that merely starts the same, such as "widths", fails here and the search goes
    // on.
    if (i >= rootTag.size() || rootTag[i] != '=') continue;
    ++i;
    while (i < rootTag.size() && std::isspace(static_cast<unsigned char>(rootTag[i]))) ++i;
    if (i >= rootTag.size() || (rootTag[i] != '"' && rootTag[i] != '\'')) continue;
    // The value ends at the kind of quote that opened it, so the other kind may stand inside.
    const size_t close = rootTag.find(rootTag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return rootTag.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

// The numbers of an attribute of the root <svg> element ("0 0 10 10", "0,0,10,10").
bool SvgNumbers(std::string_view rootTag, const char* attribute, std::vector<float>& out) {
  // True means that the attribute is there, not that it is well formed. Reading stops at the first
  // text that is not a number: "0 0 10 x" leaves three numbers, so callers must check the count.
  auto value = SvgAttribute(rootTag, attribute);
  if (!value) return false;
  out.clear();
  std::string v(*value);
  std::replace(v.begin(), v.end(), ',', ' ');
  std::istringstream in(v);
  float f;
  while (in >> f) out.push_back(f);
  return true;
}

// A length in user units or pixels ("120", "120px"); 0 when missing or in other units.
float SvgLength(std::string_view rootTag, const char* attribute) {
  auto value = SvgAttribute(rootTag, attribute);
  if (!value) return 0;
  std::string v(*value);
  size_t b = v.find_first_not_of(" \t\r\n");
  size_t e = v.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return 0;
  v = v.substr(b, e - b + 1);
  // The length test leaves a bare "px" alone; it then fails the digit check below and gives 0.
  if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) {
    v.resize(v.size() - 2);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
  }
  // Signs, exponents and other units end here, so "50%" and "1e3" both give 0. A lone "." passes,
  // but stof throws on it, and the handler gives 0 as well.
  if (v.empty() || v.find_first_not_of("0123456789.") != std::string::npos) return 0;
  try {
    return std::stof(v);
  } catch (const std::exception&) {
    return 0;
  }
}

// Text colour baked into white glyphs.
void Tint(SDL_Surface* s, Color c) {
  // Expects ARGB8888, with alpha in the top byte. The colour replaces the RGB of each pixel, even
  // clear ones, so later smoothing mixes no other colour into the glyph edges. The colour's alpha
  // scales the coverage: 128 at alpha 0.5 becomes 64.
  const Uint32 rgb = (static_cast<Uint32>(std::lround(Clamp01(c.r) * 255)) << 16) |
                     (static_cast<Uint32>(std::lround(Clamp01(c.g) * 255)) << 8) |
                     static_cast<Uint32>(std::lround(Clamp01(c.b) * 255));
  const float a = Clamp01(c.a);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
    auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 alpha = static_cast<Uint32>(std::lround((p[x] >> 24) * a));
      p[x] = (alpha << 24) | rgb;
    }
  }
}

// Null when no engine is running or it has no RenderSystem; Load then fails the text sprite.
FontLibrary* Fonts() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* rs = Engine::Current().GetSystem<RenderSystem>();
  return rs ? &rs->fonts() : nullptr;
}

}  // namespace

Sprite::Sprite(std::string name, Kind kind)
    : id_(nextSpriteId++), name_(std::move(name)), kind_(kind) {}

std::shared_ptr<Sprite> Sprite::Broken(std::string name) {
  return std::shared_ptr<Sprite>(new Sprite(std::move(name), Kind::Broken));
}

Rect Sprite::bounds() const {
  // The pivot is measured downwards from the top while world y points up, so the bottom edge lies
  // height - pivot.y below the pivot. A 200 x 100 sprite with its pivot at (100, 25) gives x -1, y
  // -0.75, width 2 and height 1.
  const float k = 1.0f / kPixelsPerUnit;
  return {-pivot_.x * k, -(height_ - pivot_.y) * k, width_ * k, height_ * k};
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svg, std::string& error) {
  auto open = svg.find("<svg");
  if (open == std::string::npos) {
    error = "no <svg> element";
    return nullptr;
  }
  auto close = svg.find('>', open);
  if (close == std::string::npos) {
    error = "the <svg> element is not closed";
    return nullptr;
  }
  // Takes what lies between "<svg" and ">". The blank in front lets SvgAttribute accept a name at
  // the very start.
  std::string root = " " + svg.substr(open + 4, close - open - 4);
  std::shared_ptr<Sprite> s(new Sprite(std::move(name), Kind::Svg));
  std::vector<float> box;
  // A usable viewBox wins over width and height. Its origin becomes the pivot: "-50 -20 100 40"
  // makes a 100 x 40 sprite with its pivot at (50, 20).
  if (SvgNumbers(root, "viewBox", box) && box.size() == 4 && box[2] > 0 && box[3] > 0) {
    s->pivot_ = {-box[0], -box[1]};
    s->width_ = box[2];
    s->height_ = box[3];
  } else {
    s->width_ = SvgLength(root, "width");
    s->height_ = SvgLength(root, "height");
  }
  // SvgLength gives 0 for a missing or unreadable length, so those cases end here too.
  if (s->width_ <= 0 || s->height_ <= 0) {
    error = "no usable viewBox or width and height";
    return nullptr;
  }
  std::vector<float> border;
  if (SvgNumbers(root, "data-border", border) && border.size() == 4)
    s->border_ = {border[0], border[1], border[2], border[3]};
  // This must come before the trial, because Rasterise reads svg_.
  s->svg_ = std::move(svg);
  // A tiny trial raster catches documents the rasteriser cannot read at all.
  if (!s->Rasterise(8, 8, nullptr)) {
    error = std::string("cannot rasterise: ") + IMG_GetError();
    return nullptr;
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SurfacePtr surface, Vec2 pivot) {
  // Converting first means that bitmap_ is ARGB8888 in every sprite made here, which the stretch
  // in Rasterise relies on.
  surface = ToArgb(std::move(surface));
  if (!surface) return nullptr;
  std::shared_ptr<Sprite> s(new Sprite(std::move(name), Kind::Bitmap));
  s->width_ = static_cast<float>(surface->w);
  s->height_ = static_cast<float>(surface->h);
  s->pivot_ = pivot;
  s->bitmap_ = std::move(surface);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromText(std::string name, TextSpec spec, FontLibrary& fonts,
                                         std::string& error) {
  if (spec.size <= 0 || spec.size > 1024) {
    error = "text size must be 1 to 1024 pixels";
    return nullptr;
  }
  TextStyle style;
  style.family = spec.font;
  style.bold = spec.bold;
  style.px = spec.size;
  // 1 centres the lines. Rasterise uses the same value; with another, text drawn at a new size
  // would move its lines.
  style.align = 1;
  TextLayout layout = TextLayout::Build(fonts, spec.text, style);
  SurfacePtr surface = layout.Render(fonts, style);
  if (!surface) {
    error = spec.text.empty() ? "no text" : "no font could draw the text";
    return nullptr;
  }
  Tint(surface.get(), spec.color);
  std::shared_ptr<Sprite> s(new Sprite(std::move(name), Kind::Text));
  s->width_ = static_cast<float>(surface->w);
  s->height_ = static_cast<float>(surface->h);
  s->pivot_ = {s->width_ * 0.5f, s->height_ * 0.5f};
  // The surface at the original size stays as the fallback for when Rasterise gets no fonts or
  // cannot lay the text out.
  s->bitmap_ = std::move(surface);
  s->text_ = std::move(spec);
  return s;
}

namespace {

// Takes plain values rather than a sprite, so a job from RasteriseLater can run without one. A 100
// x 50 drawing asked for at 200 x 200 scales by max(2, 4) = 4 and comes out as 400 x 200, so
// callers must read the size from the surface.
SurfacePtr RasteriseSvg(const std::string& svg, float width, float height, int w, int h) {
  // One scale for both axes: the vector art keeps its shape, the blit stretches the rest.
  const float scale = std::max(w / width, h / height);
  // Each side is limited on its own: at least 1, so that a thin drawing does not round away to
  // nothing, and at most kMaxRaster, where a very long drawing gives up its aspect.
  const int rw = std::clamp(static_cast<int>(std::lround(width * scale)), 1, Sprite::kMaxRaster);
  const int rh = std::clamp(static_cast<int>(std::lround(height * scale)), 1, Sprite::kMaxRaster);
  RwPtr rw_ops(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
  if (!rw_ops) return nullptr;
  return ToArgb(SurfacePtr(IMG_LoadSizedSVG_RW(rw_ops.get(), rw, rh)));
}

}  // namespace

std::function<SurfacePtr()> Sprite::RasteriseLater(int w, int h) const {
  if (kind_ != Kind::Svg || width_ <= 0 || height_ <= 0) return nullptr;
  w = std::clamp(w, 1, kMaxRaster);
  h = std::clamp(h, 1, kMaxRaster);
  // The job owns a copy of the whole drawing, so it may outlive the sprite.
  return [svg = svg_, width = width_, height = height_, w, h] {
    return RasteriseSvg(svg, width, height, w, h);
  };
}

SurfacePtr Sprite::Rasterise(int w, int h, FontLibrary* fonts) const {
  // The size test also protects the divisions by width_ and height_ further down.
  if (kind_ == Kind::Broken || width_ <= 0 || height_ <= 0) return nullptr;
  w = std::clamp(w, 1, kMaxRaster);
  h = std::clamp(h, 1, kMaxRaster);
  switch (kind_) {
    case Kind::Svg:
      return RasteriseSvg(svg_, width_, height_, w, h);
    case Kind::Text:
      // At its own size the kept surface already is the answer. Other sizes are set afresh from
      // the font, which stays sharper than stretching.
      if (fonts && (w != bitmap_->w || h != bitmap_->h)) {
        TextStyle style;
        style.family = text_.font;
        style.bold = text_.bold;
        // The font size follows the height alone: text of size 32 kept 40 pixels high and asked
        // for at 80 gives 64. The layout then decides the surface's size, which may differ a
        // little from w x h.
        style.px = std::max(1, static_cast<int>(std::lround(text_.size * (h / height_))));
        style.align = 1;
        TextLayout layout = TextLayout::Build(*fonts, text_.text, style);
        if (SurfacePtr s = layout.Render(*fonts, style)) {
          Tint(s.get(), text_.color);
          return s;
        }
      }
      // Text at its own size, without fonts or with a failed layout is treated as a bitmap.
      [[fallthrough]];
    case Kind::Bitmap: {
      SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
      if (!out) return nullptr;
      if (w == bitmap_->w && h == bitmap_->h) {
        // With blending on, the blit would mix the picture into the empty surface instead of
        // copying its colour and alpha. This sets a mode on the kept surface itself, even though
        // the method is const.
        SDL_SetSurfaceBlendMode(bitmap_.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(bitmap_.get(), nullptr, out.get(), nullptr);
      } else {
        // Fills w x h exactly, each axis scaled on its own. SDL_SoftStretchLinear needs both
        // surfaces in the same format, here ARGB8888.
        SDL_SoftStretchLinear(bitmap_.get(), nullptr, out.get(), nullptr);
      }
      return out;
    }
    case Kind::Broken:
      break;
  }
  return nullptr;
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::TryLoad(const std::string& file,
                                                        const std::string& path) {
  // The case is compared as it stands, so "A.SVG" gives null here although Load accepts it.
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".svg") != 0) return nullptr;
  std::string data, error;
  if (!ReadFile(file, data)) return nullptr;
  return Sprite::FromSvg(path, std::move(data), error);
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::string& file,
                                                     const std::string& path) {
  auto fail = [&](const std::string& why) {
    Log::Error("[Error] Cannot load sprite '" + path + "' (" + file + "): " + why);
    return Sprite::Broken(path);
  };
  std::string ext = file.substr(file.rfind('.'));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  std::string data;
  if (!ReadFile(file, data)) return fail("cannot read the file");
  std::string error;
  if (ext == ".svg") {
    auto s = Sprite::FromSvg(path, std::move(data), error);
    return s ? s : fail(error);
  }
  if (ext == ".json") {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto doc = nlohmann::json::parse(data, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("text") || !doc["text"].is_string())
      return fail("a text sprite needs a JSON object with \"text\"");
    Sprite::TextSpec spec;
    spec.text = doc["text"].get<std::string>();
    if (doc.contains("font") && doc["font"].is_string()) spec.font = doc["font"].get<std::string>();
    // A fraction is cut off, so 31.9 becomes 31; FromText checks the range. A font, size or bold
    // of the wrong type keeps its default, while a bad colour fails the load.
    if (doc.contains("size") && doc["size"].is_number()) spec.size = doc["size"].get<int>();
    if (doc.contains("bold") && doc["bold"].is_boolean()) spec.bold = doc["bold"].get<bool>();
    if (doc.contains("color") && !ReadColor(doc["color"], spec.color))
      return fail("\"color\" must be [r, g, b, a] or \"#RRGGBB[AA]\"");
    FontLibrary* fonts = Fonts();
    if (!fonts) return fail("no font library is running");
    auto s = Sprite::FromText(path, std::move(spec), *fonts, error);
    return s ? s : fail(error);
  }
  // PNG and JPEG: the pivot is the centre unless a sidecar "<file>.json" says otherwise.
  RwPtr rw(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())));
  // The 0 tells SDL_image not to close the stream, since RwPtr does; a 1 would close it twice.
  SurfacePtr surface(rw ? IMG_Load_RW(rw.get(), 0) : nullptr);
  if (!surface) return fail(IMG_GetError());
  // Read here because the surface is moved into FromSurface below.
  Vec2 pivot{surface->w * 0.5f, surface->h * 0.5f};
  std::array<float, 4> border{};
  std::string side;
  // The sidecar's name keeps the picture's extension: "hero.png" looks for "hero.png.json".
  // Without one the defaults stand.
  if (ReadFile(file + ".json", side)) {
    auto doc = nlohmann::json::parse(side, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Log::Warning("[Debug] Sprite sidecar " + file + ".json is not a JSON object; ignored");
    } else {
      if (auto p = doc.find("pivot"); p != doc.end() && p->is_array() && p->size() == 2 &&
                                      (*p)[0].is_number() && (*p)[1].is_number())
        pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
      if (auto b = doc.find("border"); b != doc.end() && b->is_array() && b->size() == 4) {
        // An entry that is not a number leaves its side at 0.
        for (int i = 0; i < 4; ++i)
          if ((*b)[i].is_number()) border[i] = (*b)[i].get<float>();
      }
    }
  }
  auto s = Sprite::FromSurface(path, std::move(surface), pivot);
  if (!s) return fail("cannot convert the picture");
  s->SetBorder(border);
  return s;
}

}  // namespace engine
