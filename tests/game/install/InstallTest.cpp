// A packaged install: what `cmake --install` puts in place shows up in a desktop's menu and
// starts the game from there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A status of -1 means that the command could not be started or did not exit normally; any other
// value is its exit code.
struct ShellRun {
  int status = -1;
  std::string out;
};

// Runs the command through the shell and collects its standard output in 4096-byte pieces until
// end of file. Error output is dropped, so a failing command shows only in the status.
ShellRun Shell(const std::string& cmd) {
  ShellRun r;
  FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  // pclose returns a wait status rather than an exit code, so it is unpacked here; a process ended
  // by a signal has no exit code and counts as -1.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A file that can't be opened reads as an empty string, so callers notice it through the checks
// they make on the text.
std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// "x.y.z" from the project's own declaration.
std::string ProjectVersion() {
  // The match holds iterators into the text it searched, so that text needs a name of its own and
  // must live until the group is copied out.
  std::smatch m;
  const std::string cmake = Read(fs::path(PD_SOURCE_DIR) / "CMakeLists.txt");
  return std::regex_search(cmake, m, std::regex(R"(project\(\w+ VERSION ([0-9.]+))")) ? m[1].str()
                                                                                      : "";
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
    // Only the first equals sign splits the line: "Exec=env PD_RESOURCES=/a b" gives the key
    // "Exec" and the value "env PD_RESOURCES=/a b".
    const auto eq = line.find('=');
    if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

TEST(InstallTest, VersionIsTheProjectsOwn) {
  const ShellRun r = Shell(PD_BINARY_DIR "/app/police-detective --version");
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(ProjectVersion().empty());
  EXPECT_EQ(r.out, "police-detective " + ProjectVersion() + "\n");
  EXPECT_NE(Shell(PD_BINARY_DIR "/app/police-detective --help").out.find("--version"),
            std::string::npos);
}

TEST(InstallTest, AnInstallHasAMenuEntryAndAnIconAndStartsFromThere) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("pd-install-" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_EQ(Shell("DESTDIR=" + root.string() + " cmake --install " PD_BINARY_DIR).status, 0);

  // The install prefix is not assumed; the three files are recognised by the ends of their paths,
  // wherever they land under the root.
  fs::path entry, icon, binary;
  for (const auto& f : fs::recursive_directory_iterator(root)) {
    const std::string p = f.path().generic_string();
    if (p.ends_with("/share/applications/police-detective.desktop")) entry = f.path();
    if (p.ends_with("/share/icons/hicolor/scalable/apps/police-detective.svg")) icon = f.path();
    if (p.ends_with("/bin/police-detective")) binary = f.path();
  }
  ASSERT_FALSE(entry.empty());
  ASSERT_FALSE(icon.empty());
  ASSERT_FALSE(binary.empty());

  auto keys = EntryKeys(Read(entry));
  EXPECT_EQ(keys["Type"], "Application");
  // The name the game shows on its title banner, in each language.
  const auto terms =
      nlohmann::json::parse(Read(fs::path(PD_RESOURCE_DIR) / "Localization" / "terms.json"));
  EXPECT_EQ(keys["Name"], terms["terms"]["game_title"]["en"]);
  EXPECT_EQ(keys["Name[ko]"], terms["terms"]["game_title"]["ko"]);
  EXPECT_EQ(keys["Icon"], icon.stem().string());
  EXPECT_NE(keys["Categories"].find("Game;"), std::string::npos);
  EXPECT_EQ(keys["Terminal"], "false");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(keys["Exec"], m, std::regex(R"(env PD_RESOURCES=(\S+) (\S+))")))
      << keys["Exec"];
  EXPECT_EQ(m[2].str(), binary.filename().string());
  // The entry names an absolute path, and joining that to the root would replace the root. Without
  // its leading slash, "/usr/x" becomes "<root>/usr/x".
  const fs::path resources = root / fs::path(m[1].str()).relative_path();
  EXPECT_TRUE(fs::is_regular_file(resources / "scenes" / "IntroScene.json"));

  // The icon is square, as menus expect.
  const std::string svg = Read(icon);
  EXPECT_TRUE(std::regex_search(svg, m, std::regex(R"re(width="(\d+)" height="(\d+)")re")));
  EXPECT_EQ(m[1].str(), m[2].str());

  // The installed game runs on the installed resources, away from the build.
  const fs::path data = root / "data";
  // PD_RESOURCES points into the staged tree here, because the path in the menu entry holds only
  // once the files sit at their final prefix.
  const ShellRun run = Shell("PD_RESOURCES=" + resources.string() + " " + binary.string() +
                             " --headless --frames 30 --data-dir " + data.string() +
                             " --log-file " + (root / "log.txt").string());
  EXPECT_EQ(run.status, 0);
  const std::string log = Read(root / "log.txt");
  EXPECT_NE(log.find("application init"), std::string::npos) << log;
  EXPECT_EQ(log.find("couldn't be loaded"), std::string::npos) << log;
  EXPECT_EQ(log.find("Resource not found"), std::string::npos) << log;
  fs::remove_all(root);
}

}  // namespace
