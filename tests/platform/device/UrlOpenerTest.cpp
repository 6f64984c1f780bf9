/*
 * Checks which links the URL opener accepts and what it does with an accepted one. A table drives
 * the static check by itself, then a headless run opens links through the platform object, where
 * an accepted link is recorded and traced but not launched. The last test launches for real
 * against a script placed first on PATH, and reads back from a file the arguments the script
 * received.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/DesktopUrlOpener.h"
#include "tests/support/platform/PlatformFixture.h"

using platform::DesktopUrlOpener;

TEST(UrlOpener, OpensOnlyWebAndStoreLinks) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:18765/events/new_case.html", true},
      {"market://details?id=com.quillmoor.policedetective", true},
      {"https://play.google.com/store/apps/details?id=com.quillmoor.policedetective", true},
      {"https://example.org/a?b=1&c=$(touch%20x);`id`", true},  // text only: no shell sees it
      {"", false},
      {"example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"kakaotalk://open", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https:/example.org", false},
      {"https:///etc/passwd", false},
      {"https://exa mple.org", false},
      {"https://example.org/\nrm", false},
      {"market:details", false},
  };
  for (const auto& [url, openable] : cases) {
    SCOPED_TRACE(url);
    std::string why;
    EXPECT_EQ(DesktopUrlOpener::IsOpenable(url, why), openable) << why;
  }
  std::string why;
  // The scheme and host here are fine, so the length alone, 14 + 5000 = 5014 characters, causes
  // the refusal.
  EXPECT_FALSE(DesktopUrlOpener::IsOpenable("https://x.org/" + std::string(5000, 'a'), why));
}

class UrlOpenerRun : public PlatformTest {};

TEST_F(UrlOpenerRun, HeadlessRunsRecordAndTraceWithoutLaunching) {
  Start();
  auto* opener = platform->desktopUrlOpener();
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->mode(), DesktopUrlOpener::Mode::RecordOnly);

  EXPECT_TRUE(platform->urls().Open("https://example.org/terms"));
  EXPECT_FALSE(platform->urls().Open("file:///etc/passwd"));
  EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://example.org/terms"});
  EXPECT_TRUE(engine::Log::Contains("Refused to open a link"));

  // Two links were opened but one event is expected, because the refused link leaves no trace.
  auto traced = Traced("open_url");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["url"], "https://example.org/terms");
}

// A stand-in xdg-open on PATH writes down what it was given.
TEST(UrlOpener, LaunchesXdgOpenDirectlyWithTheLinkAsOneArgument) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pd-xdg-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args.txt";
  const fs::path marker = dir / "shell-ran";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes to a .tmp file and then renames it, so the polling loop below cannot see
    // args.txt half written.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
           << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  // The script's stream was closed by the block above; Linux refuses to execute a file that is
  // still open for writing.
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  // The value is copied because setenv may invalidate the pointer from getenv. The old PATH stays
  // behind the new folder so the script can still find mv.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.org/a?b=1&c=$(touch%20" + marker.string() + ");x";
  DesktopUrlOpener opener(DesktopUrlOpener::Mode::Launch);
  EXPECT_TRUE(opener.Open(url));
  // The script runs in another process, so wait for its file, at most 200 × 10 ms = 2 s.
  for (int i = 0; i < 200 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  opener.EndFrame();
  ::setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  // A shell would have cut the link at & and ;, so an equal string shows it arrived whole.
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(opener.opened(), std::vector<std::string>{url});
  fs::remove_all(dir);
}
