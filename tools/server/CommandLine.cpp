/*
 * Turns the program's arguments into a CommandLine: plain settings go into its fields, and options
 * that shape the server's behaviour become JSON scenario changes. ParseCommandLine walks the
 * arguments once and hands the values of --scenario, --events and --fault to helpers that read,
 * parse and check them. The changes are collected in argument order and not merged, so whoever
 * applies them must keep that order for later options to win. Mistakes found here go through Fail,
 * which throws std::invalid_argument with text meant for the user.
 */
#include "tools/server/CommandLine.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/server/ServerScenario.h"

namespace makerserver {
namespace {

using json = nlohmann::ordered_json;

// Delay in milliseconds for "slow" without a number.
constexpr int kDefaultSlowMs = 3000;

// Marked noreturn so that callers can use it as the end of a branch without returning a value.
[[noreturn]] void Fail(const std::string& what) {
  throw std::invalid_argument(what);
}

int ToInt(std::string_view text, const std::string& what) {
  int value = 0;
  // from_chars skips no blanks and takes no plus sign, but it does accept a minus, so callers
  // check the range themselves. Comparing end with the end of the text refuses leftovers such as
  // "80x"; empty text and numbers too large for an int come back as an error in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    Fail(what + ": \"" + std::string(text) + "\" is not a whole number");
  }
  return value;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

json ParseJson(const std::string& text, const std::string& what) {
  // With exceptions switched off, a syntax error yields a discarded value, which lets the message
  // name the source of the text.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) Fail(what + " is not valid JSON");
  return j;
}

// Inline JSON when it starts with "{", else the name of a file holding it.
json ScenarioArgument(const std::string& value) {
  // Leading blanks are skipped, so indented JSON still counts as inline. Anything else, an inline
  // array included, is taken as a file name.
  const auto first = value.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && value[first] == '{') {
    return ParseJson(value, "--scenario text");
  }
  return ParseJson(ReadFile(value), value);
}

// A JSON array of events, or a version file whose "event" array is taken.
json EventsArgument(const std::string& path) {
  json j = ParseJson(ReadFile(path), path);
  // The assignment takes its right side by value, so the array is copied before the object around
  // it goes away. An object without "event" stays an object and fails the next check.
  if (j.is_object() && j.contains("event")) j = j["event"];
  if (!j.is_array()) Fail(path + " holds neither an event array nor a version file");
  return j;
}

}  // namespace

// Splits at the first "=", then reads the items one by one into a fault object. "version=500,once"
// becomes {"faults": {"version": {"status": 500, "count": 1}}}. When two items set the same key,
// the later one wins.
json ParseFaultOption(std::string_view text) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    Fail("--fault wants ROUTE=ITEMS, for example version=500 (got \"" + std::string(text) + "\")");
  }
  std::string route(text.substr(0, eq));
  // Has to come before the route check, which lets "*" through but would look up "all" as a route
  // name.
  if (route == "all") route = "*";
  if (route != "*" && !ParseRoute(route)) {
    Fail("--fault: unknown route \"" + route +
         "\" (version, list, event_image, dlc, log, subscribe, all)");
  }
  json fault = json::object();
  bool off = false;
  std::string_view items = text.substr(eq + 1);
  while (!items.empty()) {
    const auto comma = items.find(',');
    const std::string_view item = items.substr(0, comma);
    // A trailing comma leaves nothing to read and ends the loop, while an empty item between two
    // commas has an empty word and is refused as unknown.
    items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
    const auto colon = item.find(':');
    const std::string_view word = item.substr(0, colon);
    const std::string_view arg =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    const std::string what = "--fault " + route + " item \"" + std::string(item) + "\"";
    // A word made only of digits is a status; its range is left to Fault::FromJson below.
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos) {
      fault["status"] = ToInt(word, what);
    } else if (word == "slow" || word == "delay") {
      // "delay" insists on a number, whereas "slow" falls back to kDefaultSlowMs.
      if (arg.empty() && word == "delay") Fail(what + " needs milliseconds, e.g. delay:200");
      fault["delay_ms"] = arg.empty() ? kDefaultSlowMs : ToInt(arg, what);
    } else if (word == "truncate") {
      if (arg.empty()) {
        fault["truncate"] = true;
      } else {
        fault["truncate"] = ToInt(arg, what);
      }
    } else if (word == "drop" || word == "malformed") {
      fault[std::string(word)] = true;
    } else if (word == "once") {
      fault["count"] = 1;
    } else if (word == "count") {
      // Without a number arg is empty, which ToInt refuses.
      fault["count"] = ToInt(arg, what);
    } else if (word == "off" || word == "none") {
      // Wins over the other items wherever it stands: "500,off" gives null, which clears the
      // route's fault when applied.
      off = true;
    } else {
      Fail(what +
           " is unknown (status, slow[:MS], delay:MS, truncate[:N], drop, malformed, "
           "once, count:N, off)");
    }
  }
  if (!off && fault.empty()) Fail("--fault " + route + " names no fault");
  json value = off ? json(nullptr) : fault;
  if (!off) {
    // The parsed fault is thrown away; only a refusal matters, and it is passed on with the route
    // in front.
    try {
      (void)Fault::FromJson(fault);  // range checks, with the same messages as the admin route
    } catch (const std::invalid_argument& e) {
      Fail("--fault " + route + ": " + e.what());
    }
  }
  return {{"faults", {{route, value}}}};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--port --quiet" fails because "--quiet" is no number.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) Fail(a + " needs a value (see --help)");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a mistake later in the list still throws.
      cl.help = true;
    } else if (a == "--port") {
      cl.port = ToInt(value(), "--port");
      // 0 is allowed and asks for a free port.
      if (cl.port < 0 || cl.port > 65535) Fail("--port must be between 0 and 65535");
    } else if (a == "--data") {
      cl.dataDir = value();
    } else if (a == "--received") {
      cl.receivedFile = value();
    } else if (a == "--port-file") {
      cl.portFile = value();
    } else if (a == "--quiet") {
      cl.quiet = true;
    } else if (a == "--scenario") {
      cl.scenario.push_back(ScenarioArgument(value()));
    } else if (a == "--latest-version") {
      cl.scenario.push_back({{"version", value()}});
    } else if (a == "--force-update") {
      cl.scenario.push_back({{"force_update", 1}});
    } else if (a == "--notice") {
      cl.scenario.push_back({{"notice", value()}});
    } else if (a == "--events") {
      cl.scenario.push_back({{"events", EventsArgument(value())}});
    } else if (a == "--fault") {
      cl.scenario.push_back(ParseFaultOption(value()));
    } else {
      Fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  return cl;
}

std::string UsageText() {
  // A raw literal, so the \n in the notice texts is printed as a backslash and an n. The default
  // port and the route names are written out here and do not follow changes made in the code.
  return R"(maker-server: a local stand-in for the maker's patch, log, content and push servers.
It listens on 127.0.0.1 only and prints "listening on 127.0.0.1:PORT" when ready, then
"probe on 127.0.0.1:PORT2": the stand-in for the public host the game's reachability probe
asks (PORT + 1, or a free port with --port 0).

Usage: maker-server [options]
  --port N              port to listen on (default 18765; 0 picks a free one)
  --data DIR            folder with version/, cdn/, events/, dlc/ (default: the built-in one)
  --received FILE       append every usage log and push registration to FILE (JSON lines)
  --port-file FILE      write "PID PORT PORT2" to FILE when ready; removed on exit
  --scenario JSON|FILE  scenario changes, inline JSON or a file (may be repeated)
  --latest-version V    offer version V (e.g. 3.0) in the version file
  --force-update        make that update compulsory
  --notice TEXT         the update dialog's text ("\n" = line break)
  --events FILE         the event list: a JSON array, or a version file's "event" array
  --fault ROUTE=ITEMS   misbehave on ROUTE (version, list, event_image, dlc, log, subscribe,
                        all); ITEMS, comma-separated: a status such as 500 or 204, slow[:MS],
                        delay:MS, truncate[:BYTES], drop, malformed, once, count:N, off
  --quiet               no line per request
  --help                this text

Scenario JSON:
  {"version": "3.0", "force_update": 1, "notice": "text", "events": [...],
   "album_list": [...], "faults": {"version": {"status": 500, "count": 1},
   "list": {"delay_ms": 200}, "event_image": {"truncate": true}, "dlc": {"drop": true},
   "log": {"status": 204}, "subscribe": {"malformed": true}, "*": null}, "reset": true}

Routes:
  GET  /app/version/<app id>_<phone|tablet>   GET /version/<app id>_<phone|tablet>
  GET  /cdn/<file>  /events/<file>  /dlc/<file>
  POST [<prefix>]/q.php      POST [<prefix>]/<app id>/subscribe/
  GET  /_admin/health  /_admin/received[?route=log|subscribe]  /_admin/requests
  GET|POST /_admin/scenario   POST /_admin/reset   DELETE /_admin/received

Examples:
  maker-server --port 0 --port-file /tmp/ms.port --received /tmp/ms-received.jsonl
  maker-server --latest-version 9.0 --force-update --notice "A new case!\nPlease update."
  maker-server --fault version=500,once --fault log=204 --fault list=slow:200
  curl -s -X POST 127.0.0.1:18765/_admin/scenario -d '{"faults": {"dlc": {"drop": true}}}'
)";
}

}  // namespace makerserver
