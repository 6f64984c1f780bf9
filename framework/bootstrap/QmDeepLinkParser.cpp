/*
 * Turns a link into key and value pairs inside the constructor. The text is decoded as a whole,
 * first HTML entities and then percent escapes, and the result must look like an absolute URI
 * before ParseQuery splits it. The outcome is held in the validity flag and the query map, which
 * callers read afterwards. Constructing a parser also clears the receiver's flag for a received
 * link, even when the url is empty.
 */
#include "framework/bootstrap/QmDeepLinkParser.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/Log.h"
#include "framework/remote/QmDynamicLinkReciver.h"

namespace {

// Encodes one code point in one to four bytes, each trailing byte carrying six bits. For example
// 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Zero, surrogates and values past 0x10FFFF
// become U+FFFD, so a numeric entity cannot put a null byte or an invalid sequence in the text.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An absolute URI starts with a scheme: a letter, then letters, digits, "+", "-" or ".".
bool HasScheme(const std::string& uri) {
  size_t colon = uri.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(uri[0])))
    return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = uri[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  }
  // Something must follow the colon: "app:" is refused and "app:x" passes.
  return colon + 1 < uri.size();
}

// Empty parts are kept, so the result has at least one element: "a=" split at "=" gives "a" and
// "".
std::vector<std::string> SplitAny(const std::string& s, const char* seps) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find_first_of(seps, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// Decodes in a single pass and does not rescan its output: "&amp;lt;" becomes "&lt;", not "<". An
// unknown or malformed entity is copied through unchanged.
std::string QmDeepLinkParser::DecodeHtmlEntities(const std::string& text) {
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      size_t semi = text.find(';', i + 1);
      // The name between "&" and ";" may be at most 9 characters, enough for "#x10FFFF". This
      // keeps a plain "&" from pairing with a distant semicolon.
      if (semi != std::string::npos && semi - i <= 10) {
        std::string name = text.substr(i + 1, semi - i - 1);
        bool done = false;
        if (name.size() > 1 && name[0] == '#') {
          const bool hex = name[1] == 'x' || name[1] == 'X';
          const char* first = name.data() + (hex ? 2 : 1);
          const char* last = name.data() + name.size();
          uint32_t cp = 0;
          auto [p, ec] = std::from_chars(first, last, cp, hex ? 16 : 10);
          // The digits must fill the whole name, so "&#12x;" stays as text, as does a number too
          // large for 32 bits.
          if (ec == std::errc() && p == last && first != last) {
            AppendUtf8(out, cp);
            done = true;
          }
        } else {
          for (const auto& [n, v] : kNamed)
            if (name == n) {
              out += v;
              done = true;
              break;
            }
        }
        if (done) {
          i = semi;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

std::string QmDeepLinkParser::UnescapeUrl(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present: "%41" becomes "A", while "%4" at the end or "%zz" is kept
    // as it is. A "+" is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

QmDeepLinkParser::QmDeepLinkParser(const std::string& url) {
  // A parser takes over whatever link arrived last.
  QmDynamicLinkReciver::SetRecivedDynamicLink(false);
  if (url.empty()) {
    isValid_ = false;
    return;
  }
  // Entities go first because they may spell a percent sign: "&#37;41" becomes "%41" and then "A".
  const std::string uri = UnescapeUrl(DecodeHtmlEntities(url));
  if (!HasScheme(uri)) {
    engine::Log::Info("[Debug] The deep link is not an absolute URI: " + uri.substr(0, 200));
    isValid_ = false;
    return;
  }
  isValid_ = true;
  ParseQuery(uri);
}

void QmDeepLinkParser::ParseQuery(const std::string& uri) {
  const size_t question = uri.find('?');
  const size_t hash = uri.find('#');
  std::string query;
  if (question != std::string::npos && (hash == std::string::npos || question < hash))
    query = uri.substr(question, hash == std::string::npos ? std::string::npos : hash - question);
  std::erase(query, '?');
  if (query.empty()) {
    isValid_ = false;
    return;
  }
  // A "%" that survived unescaping also separates pieces: "a=1%b=2" gives a → 1 and b → 2.
  for (const std::string& piece : SplitAny(query, "&%")) {
    const auto kv = SplitAny(piece, "=");
    if (kv.size() < 2) {
      engine::Log::Info("[Debug] Deep link query piece without '=': \"" + piece + "\"");
      return;
    }
    // The first value of a key wins and reading stops at the repeat: "a=1&a=2&b=3" leaves just a →
    // 1. The link still counts as valid.
    if (!query_.emplace(kv[0], kv[1]).second) {
      engine::Log::Info("[Debug] Deep link query key repeated: \"" + kv[0] + "\"");
      return;
    }
  }
}
