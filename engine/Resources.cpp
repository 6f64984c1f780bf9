#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/DocumentLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Resources::Resources(std::string root) : root_(std::move(root)) {}

Resources& Resources::Current() {
  return Engine::Current().resources();
}

namespace {
// Resource paths stay inside the resource folder.
bool SafeRelative(const std::string& path) {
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
    auto f = std::filesystem::path(root_) / (path + ext);
    if (std::filesystem::is_regular_file(f, ec)) return f.string();
  }
  return std::nullopt;
}

bool Resources::ExistsAny(const std::string& path) const {
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  auto base = std::filesystem::path(root_) / path;
  if (std::filesystem::is_directory(base, ec)) return true;
  auto dir = base.parent_path();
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
