/*
 * Turns the text of the version file into the static fields of QmPatchDataContainer, compares app
 * versions and loads the content list. ParsingPathcerDataFromText checks the whole document before
 * it stores anything. The two routines it then awaits dereference the stored optionals without
 * testing them, so they depend on that order. The content list arrives through
 * QmPatcherLocalFileManager, from the server or the local copy, and CreateCdnDataList turns it
 * into items.
 */
#include "framework/patcher/QmPatcherDataParsor.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/common/QmJsonFile.h"
#include "framework/log/QmLogSender.h"
#include "framework/native/QmNativePopupController.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// An integer needs its own test: the JSON parser stores 3 as unsigned and -3 as signed, so
// comparing the type with number_integer would refuse 3. Json(kind) builds an empty value of the
// wanted kind just to get its name for the message.
bool Has(const Json& doc, const char* key, Json::value_t kind, std::string& why,
         const char* where = "") {
  auto it = doc.find(key);
  bool ok = it != doc.end();
  if (ok) {
    if (kind == Json::value_t::number_integer)
      ok = it->is_number_integer();
    else
      ok = it->type() == kind;
  }
  if (!ok) why = std::string("no ") + Json(kind).type_name() + " \"" + where + key + "\"";
  return ok;
}

// Any platform other than Android gets the App Store form.
std::string StorePageUrl() {
  const std::string id = QmSettingAppInfomation::GetstoreId();
  if (engine::Application::platform() != engine::RuntimePlatform::Android)
    return "https://apps.apple.com/app/id" + id;
  if (QmSettingAppInfomation::GetCurrentAndroidPlatform() == AndroidPlatform::Amazon)
    return "https://www.amazon.com/gp/mas/dl/android?p=" + id;
  return "market://details?id=" + id;
}

// Handed to the file manager as its check, so an answer that is valid JSON but has no "data"
// object does not replace the local copy.
bool IsContentList(const std::string& text, std::string& why) {
  auto parsed = QmJsonFile::ParseObject(text, why);
  return parsed && QmPatcherDataParsor::HasContentListShape(*parsed, why);
}

}  // namespace

// The order matters: "app_info" must be known to be an object holding its keys before operator[]
// reads them, because on a const document that operator has no defined result for a missing key.
// `why` keeps the first fault found.
bool QmPatcherDataParsor::HasVersionFileShape(const Json& doc, std::string& why) {
  if (!Has(doc, "app_info", Json::value_t::object, why) ||
      !Has(doc, "listdata", Json::value_t::object, why) ||
      !Has(doc, "event", Json::value_t::array, why) ||
      !Has(doc, "notice", Json::value_t::string, why) ||
      !Has(doc, "version", Json::value_t::number_integer, why))
    return false;
  const Json& app = doc["app_info"];
  if (!Has(app, "version", Json::value_t::string, why, "app_info.") ||
      !Has(app, "force_update", Json::value_t::number_integer, why, "app_info."))
    return false;
  // The notice is optional, and null counts as absent; ParsingAppInfo reads both as an empty text.
  if (app.contains("notice") && !app["notice"].is_string() && !app["notice"].is_null()) {
    why = "\"app_info.notice\" is not a string";
    return false;
  }
  return true;
}

bool QmPatcherDataParsor::HasContentListShape(const Json& doc, std::string& why) {
  return Has(doc, "data", Json::value_t::object, why);
}

// The whole head before the first separator must be digits with at most a leading minus: "3.1"
// gives 3, while "3a.1" and ".5" fail. Use `major` only when the result is true, since "3a" has
// already written 3 to it.
bool QmPatcherDataParsor::MajorOfServerVersion(const std::string& version, long long& major) {
  std::string head = version.substr(0, version.find_first_of(".,"));
  auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), major);
  return ec == std::errc() && end == head.data() + head.size() && !head.empty();
}

bool QmPatcherDataParsor::MajorOfAppVersion(const std::string& version, long long& major) {
  // Only the leading number counts, so "1.0.0" reads as 1 like "1.0" would.
  double value = 0;
  // Unlike the server version, text after the number is accepted: "2.5.1" reads as 2.5 and is cut
  // to 2. The fixed format takes no exponent, so "1e3" reads as 1. from_chars also accepts "inf"
  // and "nan", which the finite test turns away before the cast.
  auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), value,
                                   std::chars_format::fixed);
  if (ec != std::errc() || end == version.data() || !std::isfinite(value)) return false;
  major = static_cast<long long>(std::trunc(value));
  return true;
}

// The text is taken by value so that the coroutine owns it across its awaits. Empty or malformed
// text leaves the container as it was, including values from an earlier run.
engine::Routine QmPatcherDataParsor::ParsingPathcerDataFromText(std::string versionText) {
  if (versionText.empty()) {
    engine::Log::Exception("version text is invailable");
    co_return;
  }
  std::string why;
  auto doc = QmJsonFile::ParseObject(versionText, why);
  if (!doc || !HasVersionFileShape(*doc, why)) {
    engine::Log::Exception("Invalid version file, nothing taken from it - " + why);
    co_return;
  }
  QmPatchDataContainer::joAppInfo = (*doc)["app_info"];
  QmPatchDataContainer::joCdnListData = (*doc)["listdata"];
  QmPatchDataContainer::joEventListData = (*doc)["event"];
  QmPatchDataContainer::strAppNotice = (*doc)["notice"].get<std::string>();
  QmPatchDataContainer::nAppVersion = (*doc)["version"].get<int>();

  co_await ParsingAppInfo();
  co_await ParsingCDNList();
}

// Both buttons of the forced notice lead here, so closing it also opens the store and quits, and
// is reported as "ok" too.
void QmPatcherDataParsor::RunForcedUpdate() {
  QmLogSender::Report("patcher_update", Json{{"button", "ok"}});
  platform::Platform::Get().urls().Open(StorePageUrl());
  engine::Application::Quit();
}

engine::Routine QmPatcherDataParsor::ParsingAppInfo() {
  const Json& app = *QmPatchDataContainer::joAppInfo;
  // value() supplies null for a missing key, and the type test keeps get<std::string>() from
  // throwing on null.
  const std::string notice =
      app.value("notice", Json()).is_string() ? app["notice"].get<std::string>() : "";
  const long long forceUpdate = app["force_update"].get<long long>();
  const std::string version = app["version"].get<std::string>();

  // Only major versions are compared. Server "3.1" against app "2.5" gives 2 < 3 and may prompt;
  // server "3.9" against app "3.0" gives 3 < 3 and stays silent. If either side is unreadable, the
  // fault is logged and no prompt appears.
  long long newest = 0, mine = 0;
  if (!MajorOfServerVersion(version, newest)) {
    engine::Log::Exception("Unreadable app version on the server: '" + version + "'");
  } else if (!MajorOfAppVersion(engine::Application::version(), mine)) {
    engine::Log::Exception("Unreadable app version: '" + engine::Application::version() + "'");
  } else if (mine < newest) {
    // A forced update shows its popup even with an empty notice; an optional one needs text to
    // show.
    if (forceUpdate != 0) {
      QmNativePopupController::ShowPopupCustom("Notice", notice, std::nullopt, std::nullopt,
                                               &RunForcedUpdate, &RunForcedUpdate);
    } else if (!notice.empty()) {
      QmNativePopupController::ShowPopupCustom(
          "Notice", notice, std::nullopt, std::nullopt,
          [] {
            QmLogSender::Report("patcher_update", Json{{"button", "ok"}});
          },
          [] {
            QmLogSender::Report("patcher_update", Json{{"button", "close"}});
          });
    }
  }
  // This is the only co_ keyword in the function; without it the body would be an ordinary
  // function that returns no Routine.
  co_await engine::NextFrame();
}

engine::Routine QmPatcherDataParsor::ParsingCDNList() {
  const Json& list = *QmPatchDataContainer::joCdnListData;
  auto url = list.find("url");
  if (url == list.end() || !url->is_string() || url->get<std::string>().empty()) {
    engine::Log::Exception("The version file names no content list");
    co_return;
  }
  const fs::path localFile =
      QmPatcherLocalFileManager::localFolderPath() / QmPatcherLocalFileManager::cdnListFileName;
  // The manager has to be held by a shared_ptr because RunLocalFileUpdate calls
  // shared_from_this(). The address is copied here, before the first await, and joCdnListData is
  // not read after that.
  auto manager = std::make_shared<QmPatcherLocalFileManager>(url->get<std::string>(), localFile,
                                                             "content list", &IsContentList);
  co_await QmPatcherModule::ProbeNetwork();
  if (QmPatcherModule::GetNetworkState())
    co_await manager->RunLocalFileUpdate();
  else
    manager->ReadLocalFile();
  auto items = CreateCdnDataList(manager->localFileText);
  // An empty result leaves lstDLCInfo untouched, so after a fresh start it stays without a value
  // and readers have to test it.
  if (!items.empty()) QmPatchDataContainer::lstDLCInfo = std::move(items);
}

// Returns an empty vector both for an unusable list and for one without albums; the log tells them
// apart. A malformed entry costs only itself, and the rest keep their order.
std::vector<QmDLCInfo> QmPatcherDataParsor::CreateCdnDataList(const std::string& text) {
  std::vector<QmDLCInfo> items;
  std::string why;
  auto doc = QmJsonFile::ParseObject(text, why);
  if (!doc || !HasContentListShape(*doc, why)) {
    engine::Log::Exception("Invalid content list - " + why);
    return items;
  }
  const Json& data = (*doc)["data"];
  auto albums = data.find("album_list");
  // A missing "album_list" is a valid list with no items, so nothing is logged.
  if (albums == data.end()) return items;
  if (!albums->is_array()) {
    engine::Log::Exception("Invalid content list - \"album_list\" is not an array");
    return items;
  }
  for (const Json& entry : *albums) {
    auto skip = [&](const std::string& reason) {
      engine::Log::Exception("Skipped a content list entry - " + reason);
    };
    if (!entry.is_object()) {
      skip("not an object");
      continue;
    }
    auto id = entry.find("album_item_id");
    auto lang = entry.find("lang");
    auto file = entry.find("data");
    // The range is tested in 64 bits before narrowing: 2147483648 fits long long but not int32_t,
    // so that entry is skipped instead of getting a changed id.
    if (id == entry.end() || !id->is_number_integer() ||
        id->get<long long>() < std::numeric_limits<int32_t>::min() ||
        id->get<long long>() > std::numeric_limits<int32_t>::max()) {
      skip("no 32-bit \"album_item_id\"");
      continue;
    }
    if (lang == entry.end() || !lang->is_string()) {
      skip("no \"lang\"");
      continue;
    }
    if (file == entry.end() || !file->is_object()) {
      skip("no \"data\" object");
      continue;
    }
    auto size = file->find("size");
    auto checksum = file->find("checksum");
    auto url = file->find("url");
    // The parser marks non-negative integers as unsigned, so this one test refuses both -1 and
    // 12.5.
    if (size == file->end() || !size->is_number_unsigned()) {
      skip("no unsigned \"size\"");
      continue;
    }
    if (checksum == file->end() || !checksum->is_string() || url == file->end() ||
        !url->is_string()) {
      skip("no \"checksum\" or \"url\"");
      continue;
    }
    // QmDLCInfo is filled by position, so this order must follow its definition.
    items.push_back(QmDLCInfo{id->get<int32_t>(), size->get<uint64_t>(), lang->get<std::string>(),
                              checksum->get<std::string>(), url->get<std::string>()});
  }
  return items;
}
