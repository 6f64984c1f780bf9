#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "tests/support/platform/PlatformFixture.h"

namespace fs = std::filesystem;

namespace {

class RemoteConfigFileTest : public PlatformTest {
 protected:
  void SetUp() override {
    Start();
    cloud::CloudRemoteConfig::SetServerValues(std::nullopt);
    cloud::CloudRemoteConfig::SetFetchFailure(std::nullopt);
    file = cloud::CloudRemoteConfig::ValuesFile();
    fs::remove_all(file);
    fs::create_directories(fs::path(file).parent_path());
  }
  // Fetches on the SDK's thread and waits for the answer on the main thread.
  std::shared_ptr<cloud::CloudTask> Fetch() {
    auto task = cloud::CloudRemoteConfig::FetchAsync(std::chrono::seconds(0));
    EXPECT_TRUE(h->RunUntilReal([&] { return task->isDone(); }));
    return task;
  }
  std::string file;
};

}  // namespace

// What lies in the stored values' place cannot crash the SDK's thread: the fetch fails with a
// log line and the game goes on.
TEST_F(RemoteConfigFileTest, AnUnreadableStoredFileFailsTheFetchAndNothingElse) {
  const std::pair<const char*, std::string> cases[] = {
      {"deeply nested", "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}"},
      {"cut nested", "{\"a\": " + std::string(200000, '[')},
      {"not JSON", "remote!"},
      {"an array", "[1, 2]"},
      {"a folder", ""},
  };
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(file);
    if (std::string(name) == "a folder")
      fs::create_directories(fs::path(file) / "inside");
    else
      std::ofstream(file, std::ios::binary) << text;
    engine::Log::ClearEntries();
    auto task = Fetch();
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_TRUE(engine::Log::Contains("nothing fetched"));
  }
  fs::remove_all(file);
  std::ofstream(file) << R"({"max_cases": 12})";
  auto task = Fetch();
  EXPECT_EQ(task->Status(), cloud::TaskStatus::RanToCompletion);
  fs::remove_all(file);
}
