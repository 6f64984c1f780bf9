/*
 * Lays UTF-8 text out in lines made of single-face runs, and draws them as white glyphs whose
 * alpha is the coverage. Build decodes the text, gives each character a face, breaks paragraphs
 * into lines and measures them; Render draws the stored runs. Render needs the same fonts and
 * pixel size as Build, because the runs hold face numbers and positions measured at that size.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Scripts that break between any two characters rather than at spaces.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||  // CJK radicals
         (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, Hiragana, Katakana
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// 0x3000, the wide CJK space, also lies in the ranges of BreaksAnywhere, so Build asks this first.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// A half-open range of indices into the decoded text; width stays 0 when the text is not wrapped.
struct Token {
  size_t begin, end;
  bool space;
  float width;
};

// Keeps references to the text and its faces, so both must outlive it, with one face per
// character.
class Measurer {
 public:
  Measurer(FontLibrary& fonts, const std::u32string& text, const std::vector<int>& faces, int px)
      : fonts_(fonts), text_(text), faces_(faces), px_(px) {}

  // Width of [b, e) drawn as runs of one face each.
  float Width(size_t b, size_t e) {
    float w = 0;
    size_t i = b;
    while (i < e) {
      size_t j = i;
      while (j < e && faces_[j] == faces_[i]) ++j;
      w += RunWidth(faces_[i], i, j);
      i = j;
    }
    return w;
  }
  float RunWidth(int face, size_t b, size_t e) {
    // A face without a font measures 0, in step with Render, which skips such a run.
    TTF_Font* f = fonts_.Font(face, px_);
    if (!f) return 0;
    scratch_.clear();
    // A tab is measured as one blank, just as Build stores it in the run; otherwise measured and
    // drawn widths would differ.
    for (size_t k = b; k < e; ++k) TextLayout::Append(scratch_, text_[k] == '\t' ? U' ' : text_[k]);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  }

 private:
  FontLibrary& fonts_;
  const std::u32string& text_;
  const std::vector<int>& faces_;
  int px_;
  std::string scratch_;
};

}  // namespace

// Writes a lead byte and then six bits per following byte: U+20AC becomes E2 82 AC. It does not
// check c, while Decode lets no surrogates or values above 0x10FFFF through.
void TextLayout::Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string TextLayout::Decode(std::string_view s) {
  // The smallest code point each length may encode, indexed by length. C0 80 decodes to 0, below
  // the 0x80 for two bytes, and so is refused as overlong.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out += c;
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    }
    // len is still 0 for a byte that cannot start a character. The size test keeps a sequence cut
    // off at the end from being read past it.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += U'\uFFFD';
      // Skips one byte only, so a good character right after a broken one survives: E2 41 gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out += cp;
    i += len;
  }
  return out;
}

TextLayout TextLayout::Build(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  TextLayout layout;
  const auto& chain = fonts.ChainFor(style.family, style.bold);
  // Also makes sure that chain.front() below has something to return.
  if (chain.empty() || utf8.empty()) return layout;
  const int px = std::clamp(style.px, 1, 1024);
  std::u32string text = Decode(utf8);
  // Without carriage returns, "\r\n" breaks the line once and draws no stray glyph.
  text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());

  // A face per character; spaces take their neighbour's so runs stay long.
  std::vector<int> faces(text.size(), -1);
  for (size_t i = 0; i < text.size(); ++i)
    if (!IsSpace(text[i]) && text[i] != '\n') faces[i] = fonts.FaceFor(chain, text[i]);
  // Spaces and newlines take the face of the character before them; those at the very start take
  // the first of the chain.
  int last = chain.front();
  for (size_t i = 0; i < text.size(); ++i) {
    if (faces[i] < 0)
      faces[i] = last;
    else
      last = faces[i];
  }

  Measurer m(fonts, text, faces, px);
  std::vector<std::pair<size_t, size_t>> lineSpans;
  const float wrap = style.wrapWidth > 0 ? style.wrapWidth : 0;
  size_t para = 0;
  // The <= gives text that ends in a newline its last, empty line: "a\n" makes two lines.
  while (para <= text.size()) {
    size_t paraEnd = text.find(U'\n', para);
    if (paraEnd == std::u32string::npos) paraEnd = text.size();
    // Break units: runs of spaces, single ideographs, words.
    std::vector<Token> tokens;
    for (size_t i = para; i < paraEnd;) {
      size_t j = i + 1;
      bool space = IsSpace(text[i]);
      if (space) {
        while (j < paraEnd && IsSpace(text[j])) ++j;
      } else if (!BreaksAnywhere(text[i])) {
        while (j < paraEnd && !IsSpace(text[j]) && !BreaksAnywhere(text[j])) ++j;
      }
      // Widths are needed only for wrapping, so unwrapped text skips the measuring.
      tokens.push_back({i, j, space, wrap > 0 ? m.Width(i, j) : 0});
      i = j;
    }
    // Unwrapped paragraphs keep all their spaces, and an empty paragraph still takes up a line.
    if (wrap <= 0 || tokens.empty()) {
      lineSpans.push_back({para, paraEnd});
    } else {
      // Lines are filled greedily. w is the width of the line so far without the spaces after its
      // last word, and `any` says whether it holds a character yet.
      size_t lineBegin = para, lineEnd = para;
      float w = 0, pendingSpace = 0;
      bool any = false;
      for (size_t t = 0; t < tokens.size(); ++t) {
        const Token& tk = tokens[t];
        if (tk.space) {
          if (!any) {
            lineBegin = tk.end;  // leading spaces of a wrapped line go
            lineEnd = tk.end;
            continue;
          }
          // Spaces are held back until a word follows, so those at a line's end neither force a
          // break nor count in its width.
          pendingSpace += tk.width;
          continue;
        }
        // With wrap 100, a line of 60, a space of 5 and a word of 40 make 105, so the word starts
        // a new line and the space is dropped.
        if (any && w + pendingSpace + tk.width > wrap) {
          lineSpans.push_back({lineBegin, lineEnd});
          lineBegin = tk.begin;
          lineEnd = tk.begin;
          w = 0;
          any = false;
        } else if (any) {
          w += pendingSpace;
        }
        pendingSpace = 0;
        if (tk.width > wrap) {
          // A word wider than the line is cut between characters.
          size_t k = tk.begin;
          while (k < tk.end) {
            float cw = m.Width(k, k + 1);
            // `any` lets each line take at least one character, even one wider than wrap; without
            // it, empty lines would be added. The last piece stays open, so the next word may join
            // it.
            if (any && w + cw > wrap) {
              lineSpans.push_back({lineBegin, k});
              lineBegin = k;
              w = 0;
              any = false;
            }
            w += cw;
            any = true;
            ++k;
          }
          lineEnd = tk.end;
        } else {
          w += tk.width;
          lineEnd = tk.end;
          any = true;
        }
      }
      // A paragraph of spaces only arrives here with begin equal to end and gives an empty line.
      lineSpans.push_back({lineBegin, lineEnd});
    }
    para = paraEnd + 1;
  }

  // Runs per line, measured as they will be drawn.
  int ascent = 0, descent = 0, skip = 0;
  std::vector<bool> used(fonts.faceCount(), false);
  for (auto [b, e] : lineSpans) {
    Line line;
    size_t i = b;
    while (i < e) {
      size_t j = i;
      while (j < e && faces[j] == faces[i]) ++j;
      Run run;
      run.face = faces[i];
      // Counted from the start of the line; Render adds the shift for alignment.
      run.x = line.width;
      for (size_t k = i; k < j; ++k) Append(run.text, text[k] == '\t' ? U' ' : text[k]);
      line.width += m.RunWidth(faces[i], i, j);
      if (run.face >= 0 && run.face < static_cast<int>(used.size())) used[run.face] = true;
      line.runs.push_back(std::move(run));
      i = j;
    }
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
  }
  bool anyUsed = false;
  // Only faces that occur in the text set the metrics. Their largest values serve all lines, so
  // the line step is even.
  for (int f = 0; f < static_cast<int>(used.size()); ++f) {
    if (!used[f]) continue;
    if (TTF_Font* font = fonts.Font(f, px)) {
      anyUsed = true;
      ascent = std::max(ascent, TTF_FontAscent(font));
      // SDL_ttf gives the descent as a negative number below the baseline, hence the sign.
      descent = std::max(descent, -TTF_FontDescent(font));
      skip = std::max(skip, TTF_FontLineSkip(font));
    }
  }
  // Text made only of newlines has no runs; the first face then gives the empty lines their
  // height.
  if (!anyUsed) {
    if (TTF_Font* font = fonts.Font(chain.front(), px)) {
      ascent = TTF_FontAscent(font);
      descent = -TTF_FontDescent(font);
      skip = TTF_FontLineSkip(font);
    }
  }
  layout.ascent = ascent;
  // The lower limit of 0.1 keeps a zero or negative spacing from piling lines up or running them
  // upwards.
  layout.lineStep =
      std::round(std::max(skip, ascent + descent) * std::max(0.1f, style.lineSpacing));
  const size_t n = layout.lines.size();
  // The last line adds its own height instead of a step: three lines with step 34, ascent 20 and
  // descent 6 make 2 * 34 + 26 = 94.
  layout.height = n == 0 ? 0 : layout.lineStep * static_cast<float>(n - 1) + ascent + descent;
  return layout;
}

SurfacePtr TextLayout::Render(FontLibrary& fonts, const TextStyle& style) const {
  // The two spare columns leave room for run positions that round up.
  const int w = static_cast<int>(std::ceil(width)) + 2;
  const int h = static_cast<int>(std::ceil(height));
  if (width <= 0 || h <= 0) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // Clear pixels are white too, so smoothing at glyph edges brings in no dark fringe.
  SDL_FillRect(out.get(), nullptr, 0x00FFFFFF);
  const SDL_Color white{255, 255, 255, 255};
  const int px = std::clamp(style.px, 1, 1024);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const float slack = width - line.width;
    const float x0 = style.align == 1 ? slack * 0.5f : style.align == 2 ? slack : 0.f;
    const int baseline = static_cast<int>(lineStep * static_cast<float>(li)) + ascent;
    for (const Run& run : line.runs) {
      TTF_Font* font = fonts.Font(run.face, px);
      if (!font || run.text.empty()) continue;
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.text.c_str(), white));
      if (!glyphs) continue;
      SurfacePtr argb;
      SDL_Surface* src = glyphs.get();
      if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) continue;
        src = argb.get();
      }
      // Glyph runs may overlap by a pixel; keeping the stronger coverage joins them cleanly.
      const int ox = static_cast<int>(std::round(x0 + run.x));
      // The glyph surface starts one font ascent above the baseline, so subtracting each face's
      // own ascent puts mixed faces on the same baseline.
      const int oy = baseline - TTF_FontAscent(font);
      for (int y = 0; y < src->h; ++y) {
        const int ty = oy + y;
        // Runs can reach past the surface through rounding or a taller face; rows and columns
        // outside are skipped, as writing them would leave the pixel buffer.
        if (ty < 0 || ty >= h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                  y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
        for (int x = 0; x < src->w; ++x) {
          const int tx = ox + x;
          if (tx < 0 || tx >= w) continue;
          const Uint32 a = s[x] >> 24;
          if (a > (d[tx] >> 24)) d[tx] = (a << 24) | 0x00FFFFFF;
        }
      }
    }
  }
  return out;
}

}  // namespace engine
