// Script commands of the network engine: a ping from any device, as the self-test asks it, and
// the steps that decided it.
#include "core/device.h"
#include "core/text.h"
#include "engine/reach_trace.h"
#include "engine/reachability.h"
#include "program/ping_explanation.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

constexpr std::string_view kPingUsage = "ping needs SRC ADDRESS (a router, switch or host tag)";
constexpr std::string_view kWhyUsage =
    "why needs SRC ADDRESS (a router, switch or host tag), or nothing";

std::string upperCopy(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Device `tag` as the source of a ping, as the self-test takes it: the device of its kind's
// console, that console asking. Unlike the self-test, the script leaves the source standing:
// the device stays the current one of its kind and its console the active one, so that a later
// ping reads that switch's isolate-user VLAN.
PingSource takeSource(Lab& lab, std::string_view usage, const std::string& tag) {
  DeviceKind device = kindOf(tag);
  if (tag.size() != 3 || device == DeviceKind::None) throw ScriptError(std::string(usage));
  ConsoleKind console = device == DeviceKind::Router   ? ConsoleKind::Router
                        : device == DeviceKind::Switch ? ConsoleKind::Switch
                                                       : ConsoleKind::Host;
  PingSource source = lab.pingSource().askedFrom(console, tag);
  lab.currentRouter = source.router;
  lab.currentSwitch = source.switchTag;
  lab.currentHost = source.host;
  lab.activeConsoleKind = source.console;
  return source;
}

}  // namespace

void addEngineCommands(ScriptPlayer& player) {
  player.define("ping", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 2) throw ScriptError(std::string(kPingUsage));
    Lab& lab = player.lab();
    PingSource source = takeSource(lab, kPingUsage, upperCopy(words[0]));
    lab.pingTarget = words[1];
    player.out() << (pcping(lab, source, words[1]) ? "reachable" : "unreachable") << '\n';
  });
  // The same question with the steps that decided it; without arguments, the last question
  // asked by any console, in its window (the overview's "为什么?").
  player.define("why", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.empty()) {
      PingExplanation& explanation = player.program().pingExplanation();
      explanation.show();
      for (const std::string& line : explanation.lines())
        player.out() << line << '\n';
      return;
    }
    if (words.size() != 2) throw ScriptError(std::string(kWhyUsage));
    Lab& lab = player.lab();
    PingSource source = takeSource(lab, kWhyUsage, upperCopy(words[0]));
    lab.pingTarget = words[1];
    ReachTrace trace;
    bool reachable = pcping(lab, source, words[1], &trace);
    for (const std::string& line : trace.report())
      player.out() << line << '\n';
    player.out() << (reachable ? "reachable" : "unreachable") << '\n';
  });
}

}  // namespace lanmora
