/*
 * Checks a link and hands it to the desktop's xdg-open in a child process. Open asks IsOpenable
 * first, calls Launch only in Launch mode, and records each link that gets through. The process
 * ids gather in children_, and EndFrame collects the finished ones without waiting, so it has to
 * be called regularly or they linger as zombies.
 */
#include "platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/Trace.h"

// POSIX leaves this declaration to the program. Launch passes it on, so the child inherits the
// game's environment.
extern char** environ;

namespace platform {
namespace {

constexpr size_t kMaxUrlBytes = 4096;

std::string LowerScheme(std::string_view url) {
  std::string s(url.substr(0, url.find(':')));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

DesktopUrlOpener::~DesktopUrlOpener() {
  EndFrame();
}

bool DesktopUrlOpener::IsOpenable(std::string_view url, std::string& why) {
  if (url.empty()) {
    why = "empty link";
    return false;
  }
  if (url.size() > kMaxUrlBytes) {
    why = "link longer than " + std::to_string(kMaxUrlBytes) + " bytes";
    return false;
  }
  if (std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      })) {
    why = "spaces or control characters in the link";
    return false;
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) {
    why = "no scheme";
    return false;
  }
  const std::string scheme = LowerScheme(url);
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    // A host must follow; "https:/x" or "https:///x" is not a web page.
    if (!rest.starts_with("//") || rest.size() < 3 || rest[2] == '/') {
      why = "no host";
      return false;
    }
    return true;
  }
  if (scheme == "market") {
    if (!rest.starts_with("//") || rest.size() < 3) {
      why = "not a store link";
      return false;
    }
    return true;
  }
  why = "scheme '" + scheme + "' is not opened outside the game";
  return false;
}

bool DesktopUrlOpener::Open(const std::string& url) {
  std::string why;
  if (!IsOpenable(url, why)) {
    engine::Log::Warning("[Debug] Refused to open a link (" + why + "): " + url.substr(0, 200));
    return false;
  }
  // Outside Launch mode no process is started, yet the link is still recorded and the call returns
  // true.
  if (mode_ == Mode::Launch && !Launch(url)) return false;
  opened_.push_back(url);
  engine::Log::Info(std::string(mode_ == Mode::Launch ? "[Debug] Opened " : "[Debug] Would open ") +
                    url);
  engine::Trace::Emit("open_url", {{"url", url}});
  return true;
}

bool DesktopUrlOpener::Launch(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's standard output is its own; the launcher's chatter goes nowhere.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = url;
  // The link travels as a single argument with no shell command line built here, so characters
  // such as & need no quoting. The strings are local copies because argv takes pointers to
  // non-const char.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value rather than in errno, hence strerror(rc) below. Zero
  // means that the child was created, not that a page was opened.
  int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    engine::Log::Error("[Error] Cannot start xdg-open for " + url + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopUrlOpener::EndFrame() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the child is still running, which keeps it in the list. ECHILD means
    // there is no such child left to wait for, so that id is dropped as well.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace platform
