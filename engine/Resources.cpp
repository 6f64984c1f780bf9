/*
 * Finds files below a root folder by path without extension and keeps what was loaded in a cache
 * keyed by type and path. Load asks Cached, then Find, then the kind's own loader, and stores only
 * a non-null result, so a failed load is tried again next time. A single worker thread takes
 * warming jobs in order and fills the same cache. One mutex, jobsMutex_, guards the queue and its
 * flags; the other, mutex_, guards the cache and the reported set.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/DocumentLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Resources::Resources(std::string root) : root_(std::move(root)) {}

Resources::~Resources() {
  {
    // The flag is set under the lock so that the worker cannot miss it between its check and its
    // wait. Queued jobs are dropped, but the join waits for one that is already running.
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
    jobs_.clear();
  }
  jobsChanged_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void Resources::Background(std::function<void()> job) {
  std::lock_guard lock(jobsMutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  if (!worker_.joinable()) worker_ = std::thread([this] { RunBackground(); });
  jobsChanged_.notify_all();
}

void Resources::RunBackground() {
  std::unique_lock lock(jobsMutex_);
  for (;;) {
    jobsChanged_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set while the job is off the queue: without it FinishWarming would see an empty queue and
    // return before the job ended.
    busy_ = true;
    // Jobs run unlocked because warming jobs call stopping(), which takes this same mutex.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    jobsChanged_.notify_all();
  }
}

void Resources::FinishWarming() {
  std::unique_lock lock(jobsMutex_);
  jobsChanged_.wait(lock, [&] { return stopping_ || (jobs_.empty() && !busy_); });
}

Resources& Resources::Current() {
  return Engine::Current().resources();
}

namespace {
// Resource paths stay inside the resource folder.
bool SafeRelative(const std::string& path) {
  // Whole path components are compared below, so "a..b" passes, while "a/../b" is refused even
  // though it would stay inside.
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::optional<std::string> Resources::Find(const std::string& path,
                                           std::span<const char* const> extensions) const {
  if (!SafeRelative(path)) return std::nullopt;
  std::error_code ec;
  for (const char* ext : extensions) {
    // The first match wins, so for TextAsset "notes.json" hides "notes.txt".
    auto f = std::filesystem::path(root_) / (path + ext);
    if (std::filesystem::is_regular_file(f, ec)) return f.string();
  }
  return std::nullopt;
}

std::vector<std::string> Resources::List(const std::string& folder,
                                         std::span<const char* const> extensions) const {
  std::vector<std::string> out;
  if (!SafeRelative(folder)) return out;
  std::error_code ec;
  const std::filesystem::path base(root_);
  for (auto it = std::filesystem::recursive_directory_iterator(base / folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string ext = it->path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    auto rel = std::filesystem::relative(it->path(), base, ec);
    if (ec) continue;
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable. Files that differ only
  // in a listed extension appear as the same path twice.
  std::sort(out.begin(), out.end());
  return out;
}

bool Resources::ExistsAny(const std::string& path) const {
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  auto base = std::filesystem::path(root_) / path;
  if (std::filesystem::is_directory(base, ec)) return true;
  auto dir = base.parent_path();
  // The last part of the path is compared with file names less their final extension: "ui/title"
  // is found through "ui/title.png".
  auto stem = base.filename().string();
  if (!std::filesystem::is_directory(dir, ec)) return false;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().stem().string() == stem) return true;
  return false;
}

bool Resources::Exists(const std::string& path) {
  return Current().ExistsAny(path);
}

void Resources::ClearCache() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  // Forgotten as well, so a resource that is still missing is logged again.
  reported_.clear();
}

std::shared_ptr<void> Resources::Cached(std::type_index type, const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(std::string(type.name()) + "|" + path);
  return it == cache_.end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, const std::string& path, std::shared_ptr<void> value) {
  std::lock_guard lock(mutex_);
  cache_[std::string(type.name()) + "|" + path] = std::move(value);
}

std::shared_ptr<void> Resources::StoreIfAbsent(std::type_index type, const std::string& path,
                                               std::shared_ptr<void> value) {
  std::lock_guard lock(mutex_);
  // An existing entry is left alone, so a warmed value that finishes after a Load has stored its
  // own does not replace the object already handed out.
  auto [it, added] = cache_.try_emplace(std::string(type.name()) + "|" + path, std::move(value));
  return it->second;
}

void Resources::ReportMissing(std::type_index type, const std::string& path, const char* kind) {
  std::lock_guard lock(mutex_);
  if (!reported_.insert(std::string(type.name()) + "|" + path).second) return;
  Log::Error("[Error] Resource not found: '" + path + "' (" + kind + ")");
}

std::shared_ptr<TextAsset> ResourceTraits<TextAsset>::Load(const std::string& file,
                                                           const std::string&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream ss;
  // An empty file yields an asset with empty text; null is returned only when the file cannot be
  // opened.
  ss << in.rdbuf();
  auto t = std::make_shared<TextAsset>();
  t->text = ss.str();
  return t;
}

std::shared_ptr<GameObject> ResourceTraits<GameObject>::Load(const std::string& file,
                                                             const std::string& path) {
  nlohmann::json doc;
  std::string error;
  if (!DocumentLoader::ParseFile(file, doc, error)) {
    Log::Error("[Error] Document '" + path + "': " + error);
    return nullptr;
  }
  return DocumentLoader::BuildPrefab(doc, path);
}

}  // namespace engine
