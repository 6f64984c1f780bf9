/*
 * Reads one event object into plain fields and checks it on the way, so that later code can use
 * the fields without testing their types again. The constructor walks the keys through small
 * helpers, and the first bad value ends it with a ParseError, leaving no half-read object behind.
 * The dialog and condition objects are copied in, so the result does not depend on the JSON it
 * came from. The condition getters read that copy on demand.
 */
#include "framework/event/QmEventPopupInfo.h"

#include <limits>

namespace {

using Json = nlohmann::ordered_json;
using ParseError = QmEventPopupInfo::ParseError;

// The pointer refers into obj, so it holds only while obj lives and is not changed.
const Json* Find(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::string Text(const Json& obj, const char* key, const std::string& where) {
  const Json* v = Find(obj, key);
  if (!v) throw ParseError(where + "\"" + key + "\" is missing");
  if (!v->is_string()) throw ParseError(where + "\"" + key + "\" is not a string");
  return v->get<std::string>();
}

// Only an absent key gives none. A key that is present with another kind of value, null included,
// still throws through Text.
std::optional<std::string> OptionalText(const Json& obj, const char* key,
                                        const std::string& where) {
  if (!Find(obj, key)) return std::nullopt;
  return Text(obj, key, where);
}

std::vector<std::string> TextList(const Json& v, const std::string& name) {
  if (!v.is_array()) throw ParseError(name + " is not an array");
  std::vector<std::string> out;
  for (auto& e : v) {
    if (!e.is_string()) throw ParseError(name + " holds a value that is not a string");
    out.push_back(e.get<std::string>());
  }
  return out;
}

int Integer(const Json& v, const std::string& name) {
  if (!v.is_number_integer()) throw ParseError(name + " is not an integer");
  // A large unsigned number must be compared as unsigned: 18446744073709551615 read as int64_t
  // becomes -1 and would pass the range test.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                             : (v.get<int64_t>() > std::numeric_limits<int>::max() ||
                                v.get<int64_t>() < std::numeric_limits<int>::min()))
    throw ParseError(name + " is out of range");
  return v.get<int>();
}

QmEventPopupInfo::PixelRect Rect(const Json& dialog, const char* key) {
  const std::string name = std::string("\"dialog\".\"") + key + "\"";
  const Json* v = Find(dialog, key);
  if (!v) throw ParseError(name + " is missing");
  if (!v->is_array() || v->size() != 4) throw ParseError(name + " is not four integers");
  QmEventPopupInfo::PixelRect r{};
  for (size_t i = 0; i < 4; ++i) r[i] = Integer((*v)[i], name);
  // The corner may lie at 0, but an area without width or height is refused: [0, 0, 100, 40]
  // passes and [0, 0, 0, 40] throws.
  if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0)
    throw ParseError(name + " is not a rectangle inside a picture");
  return r;
}

}  // namespace

QmEventPopupInfo::QmEventPopupInfo(const Json& event_) {
  if (!event_.is_object()) throw ParseError("an event is not an object");
  // The id is read first because the messages built from "where" name the event by it.
  eventId = Text(event_, "event_id", "");
  const std::string where = "event \"" + eventId + "\": ";
  startDate = OptionalText(event_, "start_date", where);
  endDate = OptionalText(event_, "end_date", where);
  if (const Json* l = Find(event_, "language")) language = TextList(*l, where + "\"language\"");

  if (const Json* e = Find(event_, "expose")) {
    if (!e->is_object()) throw ParseError(where + "\"expose\" is not an object");
    if (const Json* t = Find(*e, "type")) {
      if (!t->is_string()) throw ParseError(where + "\"expose\".\"type\" is not a string");
      exposeType = t->get<std::string>();
    }
    // These two rules work with a count, so they must bring a value. Any other type may leave it
    // out and keeps 0.
    const bool counted = exposeType == "times" || exposeType == "until_ok";
    if (const Json* v = Find(*e, "value"))
      exposeValue = Integer(*v, where + "\"expose\".\"value\"");
    else if (counted)
      throw ParseError(where + "\"expose\".\"value\" is missing");
  }

  url = Text(event_, "url", where);

  if (const Json* d = Find(event_, "dialog")) {
    if (!d->is_object()) throw ParseError(where + "\"dialog\" is not an object");
    dialog = *d;
    // A missing type becomes empty and matches neither branch below, so nothing more of the dialog
    // is checked.
    dialogType = OptionalText(dialog, "type", where + "\"dialog\".").value_or("");
    if (dialogType == "alert") {
      // Called for its check alone; the text itself stays in the dialog object.
      Text(dialog, "message", where + "\"dialog\".");
      for (const char* key : {"title", "ok_btn", "close_btn"})
        OptionalText(dialog, key, where + "\"dialog\".");
    } else if (dialogType == "image") {
      const Json* image = Find(dialog, "image");
      if (!image || !image->is_object())
        throw ParseError(where + "\"dialog\".\"image\" is not an object");
      imageUrl = Text(*image, "url", where + "\"dialog\".\"image\".");
      okRect = Rect(dialog, "ok_rect");
      closeRect = Rect(dialog, "close_rect");
    }
  }

  if (const Json* c = Find(event_, "condition")) {
    if (!c->is_object()) throw ParseError(where + "\"condition\" is not an object");
    condition = *c;
    // Checking the lists here means a later ConditionList call for these two keys does not throw.
    for (const char* key : {"allowed_country", "restricted_country"})
      if (const Json* l = Find(*c, key)) TextList(*l, where + "\"condition\".\"" + key + "\"");
    for (const char* key : {"installed", "check_scheme"})
      OptionalText(*c, key, where + "\"condition\".");
  }
}

// Absent and not a string both give an empty text, so use HasCondition to tell whether the key is
// there.
std::string QmEventPopupInfo::ConditionText(const char* key) const {
  if (!condition) return {};
  const Json* v = Find(*condition, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Unlike ConditionText, this throws ParseError when the value is not an array of strings.
std::vector<std::string> QmEventPopupInfo::ConditionList(const char* key) const {
  if (!condition) return {};
  const Json* v = Find(*condition, key);
  return v ? TextList(*v, key) : std::vector<std::string>{};
}
