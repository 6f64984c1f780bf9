/*
 * Turns family names and characters into open fonts. ChainFor asks fontconfig for a list of faces
 * and caches it, FaceFor picks the face in that list that has a glyph, and Font opens that face at
 * a pixel size. Faces are passed around as indices into faces_, which only grows until the
 * destructor, so an index stays valid for the library's life. Failed lookups are cached as well,
 * so a missing glyph does not start a new search each time.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {

struct FcConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct FcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcCharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// FreeType reads these; bitmap and Type 1 faces would look poor at large sizes.
bool UsableFile(const std::string& f) {
  // Judges by the extension alone, in any letter case; a name without a dot is refused.
  auto dot = f.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = f.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc";
}

const char* CjkFamily(const std::string& language) {
  if (language == "ko") return "Noto Sans CJK KR";
  if (language == "zh") return "Noto Sans CJK SC";
  return "Noto Sans CJK JP";
}

}  // namespace

struct FontLibrary::FcState {
  std::unique_ptr<FcConfig, FcConfigDeleter> config;
};

FontLibrary::FontLibrary(std::string language)
    : fc_(std::make_unique<FcState>()), language_(std::move(language)) {
  // SDL_ttf counts its users, so every library starts and stops it once.
  if (TTF_Init() != 0)
    Log::Error(std::string("[Error] Cannot start SDL_ttf: ") + TTF_GetError());
  else
    ttfInit_ = true;
  // This library's own configuration, so each query has to pass it explicitly.
  fc_->config.reset(FcInitLoadConfigAndFonts());
  if (!fc_->config) Log::Error("[Error] fontconfig found no configuration; text will not draw");
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit. Left to the members' own destruction, they would close
  // after it.
  sized_.clear();
  faces_.clear();
  if (ttfInit_) TTF_Quit();
}

int FontLibrary::AddFace(const std::string& file, int index) {
  // One file can hold several faces, so file and index together identify a face.
  for (int i = 0; i < faceCount(); ++i)
    if (faces_[i].file == file && faces_[i].index == index) return i;
  FontPtr probe(TTF_OpenFontIndex(file.c_str(), 16, index));
  if (!probe) {
    Log::Warning("[Debug] Cannot open font " + file + ": " + TTF_GetError());
    return -1;
  }
  // Growing may move the stored faces, so keep an index rather than a reference from face().
  faces_.push_back({file, index, std::move(probe)});
  return faceCount() - 1;
}

int FontLibrary::Match(const std::string& family, bool bold) {
  if (!fc_->config) return -1;
  PatternPtr pat(FcPatternCreate());
  FcPatternAddString(pat.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(fc_->config.get(), pat.get(), FcMatchPattern);
  FcDefaultSubstitute(pat.get());
  FcResult result;
  // Fontconfig answers with the nearest font even for an unknown family, so different names can
  // lead to the same face.
  PatternPtr match(FcFontMatch(fc_->config.get(), pat.get(), &result));
  if (!match) return -1;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return -1;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  std::string f(reinterpret_cast<const char*>(file));
  if (!UsableFile(f)) return -1;
  return AddFace(f, index);
}

int FontLibrary::MatchCodepoint(char32_t cp) {
  // A stored -1 counts as an answer too.
  if (auto it = lastResort_.find(cp); it != lastResort_.end()) return it->second;
  int found = -1;
  if (fc_->config) {
    PatternPtr pat(FcPatternCreate());
    std::unique_ptr<FcCharSet, FcCharSetDeleter> cs(FcCharSetCreate());
    FcCharSetAddChar(cs.get(), static_cast<FcChar32>(cp));
    FcPatternAddCharSet(pat.get(), FC_CHARSET, cs.get());
    FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fc_->config.get(), pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result;
    if (FcFontSet* set = FcFontSort(fc_->config.get(), pat.get(), FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && found < 0; ++i) {
        FcCharSet* fontChars = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The sorted set is a ranking and not a filter, so each font's character set is still
        // checked.
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &fontChars) != FcResultMatch ||
            !FcCharSetHasChar(fontChars, static_cast<FcChar32>(cp)))
          continue;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        std::string f(reinterpret_cast<const char*>(file));
        if (!UsableFile(f)) continue;
        int face = AddFace(f, index);
        // The opened face has the last word: if it lacks the glyph despite its listed character
        // set, the search goes on.
        if (face >= 0 && TTF_GlyphIsProvided32(faces_[face].probe.get(), cp)) found = face;
      }
      FcFontSetDestroy(set);
    }
  }
  lastResort_[cp] = found;
  return found;
}

const FontLibrary::Chain& FontLibrary::ChainFor(const std::string& family, bool bold) {
  auto key = std::make_pair(family, bold);
  if (auto it = chains_.find(key); it != chains_.end()) return it->second;
  Chain chain;
  auto add = [&](int face) {
    // Several names may match one face; only its first and most preferred place is kept.
    if (face >= 0 && std::find(chain.begin(), chain.end(), face) == chain.end())
      chain.push_back(face);
  };
  if (!family.empty()) add(Match(family, bold));
  add(Match("DejaVu Sans", bold));
  add(Match(CjkFamily(language_), bold));
  add(Match("Droid Sans Fallback", false));
  add(Match("sans-serif", bold));
  if (chain.empty() && !warnedNoFont_) {
    warnedNoFont_ = true;
    Log::Error("[Error] No usable font found through fontconfig; text will not draw");
  }
  // Map entries do not move when others are added, so the returned reference stays good. An empty
  // chain is cached too.
  return chains_.emplace(key, std::move(chain)).first->second;
}

int FontLibrary::FaceFor(const Chain& chain, char32_t cp) {
  if (chain.empty()) return -1;
  for (int f : chain)
    if (TTF_GlyphIsProvided32(faces_[f].probe.get(), cp)) return f;
  int extra = MatchCodepoint(cp);
  // When no face has the glyph, the first face is returned, so the caller still has a font to draw
  // with.
  return extra >= 0 ? extra : chain.front();
}

TTF_Font* FontLibrary::Font(int face, int px) {
  if (face < 0 || face >= faceCount()) return nullptr;
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  px = std::clamp(px, 1, 1024);
  auto key = std::make_pair(face, px);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second.get();
  // Sizes come and go (a label scaled by a tween); keep a bounded set open. Callers use a
  // font only until their next call, so dropping the others here is safe.
  if (sized_.size() >= 64) sized_.clear();
  FontPtr f(TTF_OpenFontIndex(faces_[face].file.c_str(), px, faces_[face].index));
  if (!f) Log::Warning("[Debug] Cannot open font " + faces_[face].file + ": " + TTF_GetError());
  TTF_Font* raw = f.get();
  // A failed open is stored as null, so it is neither retried nor logged again until the cache is
  // cleared.
  sized_.emplace(key, std::move(f));
  return raw;
}

}  // namespace engine
