#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// What startActivity throws when no app answers an intent.
class ActivityNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// View intents on a URI and the package manager that resolves them.
class IPackageManager {
 public:
  virtual ~IPackageManager() = default;
  // queryIntentActivities(new Intent(ACTION_VIEW, Uri.parse(uri)), 0).size().
  virtual size_t QueryViewActivities(const std::string& uri) = 0;
  // startActivity(new Intent(ACTION_VIEW, Uri.parse(uri))); throws ActivityNotFound.
  virtual void StartViewActivity(const std::string& uri) = 0;
};

}  // namespace platform
