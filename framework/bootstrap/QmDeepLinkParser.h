#pragma once
#include <map>
#include <string>

// Turns the link the app was opened with into its query: "app://open?a=1&b=2" gives a → 1,
// b → 2. No action in this game acts on it yet.
class QmDeepLinkParser {
 public:
  explicit QmDeepLinkParser(const std::string& url);

  bool IsVaildAction() const { return isValid_; }
  void SetVaildState(bool valid) { isValid_ = valid; }
  const std::map<std::string, std::string>& Query() const { return query_; }

  static std::string DecodeHtmlEntities(const std::string& text);
  static std::string UnescapeUrl(const std::string& text);

 private:
  void ParseQuery(const std::string& uri);

  bool isValid_ = false;
  std::map<std::string, std::string> query_;
};
