#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

// The fonts text is drawn with, found through fontconfig. A font family names the first face
// of a chain; each glyph is drawn with the first face of the chain that has it, so Latin,
// Cyrillic, Hangul, Kana and Han all render whatever family a label asks for.
class FontLibrary {
 public:
  struct Face {
    std::string file;
    int index = 0;
    FontPtr probe;  // opened once to ask which glyphs the face has
  };
  using Chain = std::vector<int>;  // indices of faces, most preferred first

  // `language` orders the CJK faces ("ko", "ja", "zh"; anything else: Japanese forms).
  explicit FontLibrary(std::string language = "en");
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;

  // The chain for a family name ("" is the default sans face).
  const Chain& ChainFor(const std::string& family, bool bold);
  // The face of `chain` that has the glyph; asks fontconfig for one more face as a last resort.
  // -1 when no face at all is available.
  int FaceFor(const Chain& chain, char32_t codepoint);
  // The face at a pixel size (its em size), opened on first use.
  TTF_Font* Font(int face, int px);
  int faceCount() const { return static_cast<int>(faces_.size()); }
  const Face& face(int i) const { return faces_[i]; }

 private:
  int AddFace(const std::string& file, int index);
  int Match(const std::string& pattern, bool bold);
  int MatchCodepoint(char32_t cp);

  struct FcState;
  std::unique_ptr<FcState> fc_;
  std::string language_;
  std::vector<Face> faces_;
  std::map<std::pair<std::string, bool>, Chain> chains_;
  std::map<std::pair<int, int>, FontPtr> sized_;
  std::map<char32_t, int> lastResort_;  // -1: no face has it
  bool ttfInit_ = false;
  bool warnedNoFont_ = false;
};

}  // namespace engine
