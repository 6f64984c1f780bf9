// maker-server: runs the maker-server stand-in until SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tools/server/CommandLine.h"
#include "tools/server/MakerServer.h"

// Exits with 2 for bad arguments, a missing data folder or failed setup, 1 when Start fails, and 0
// after help or a signalled stop.
int main(int argc, char** argv) {
  using namespace makerserver;
  CommandLine cl;
  try {
    cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "maker-server: " << e.what() << "\n";
    return 2;
  }
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }

  // Signals are taken by sigwait below; block them before the server's threads exist.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  // New threads inherit this mask, so a signal stays pending for sigwait instead of ending the
  // process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection the client has closed then returns an error rather than killing the
  // process.
  signal(SIGPIPE, SIG_IGN);

  ServerOptions options;
  if (!cl.dataDir.empty()) options.dataDir = cl.dataDir;
  options.receivedFile = cl.receivedFile;
  options.accessLog = !cl.quiet;
  if (!std::filesystem::is_directory(options.dataDir)) {
    std::cerr << "maker-server: data folder " << options.dataDir << " does not exist\n";
    return 2;
  }

  std::unique_ptr<MakerServer> server;
  try {
    server = std::make_unique<MakerServer>(options);
    // Applied in order before Start, so later changes win and the first request already sees them.
    for (const auto& changes : cl.scenario) server->ApplyScenario(changes);
  } catch (const std::exception& e) {
    std::cerr << "maker-server: " << e.what() << "\n";
    return 2;
  }
  if (!server->Start(cl.port)) return 1;

  // Written only after Start succeeds; if the file cannot be opened, the server still runs.
  if (!cl.portFile.empty()) {
    std::ofstream out(cl.portFile, std::ios::trunc);
    out << getpid() << " " << server->port() << " " << server->probePort() << "\n";
    if (!out) std::cerr << "maker-server: cannot write " << cl.portFile << "\n";
  }
  // endl flushes, so a program reading this through a pipe sees it immediately.
  std::cout << "listening on " << MakerServer::kHost << ":" << server->port() << std::endl;
  std::cout << "probe on " << server->probeAddress() << std::endl;

  int received = 0;
  sigwait(&signals, &received);
  std::cerr << "[maker-server] stopping (signal " << received << ")" << std::endl;
  server->Stop();
  if (!cl.portFile.empty()) {
    std::error_code ec;
    // The error_code form keeps an already deleted file from throwing during shutdown.
    std::filesystem::remove(cl.portFile, ec);
  }
  return 0;
}
