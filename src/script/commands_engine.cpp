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

// Makes device `source` the source of the next ping, as the self-test does: the current device
// of its kind and its console the active one; nothing restores the previous values afterwards.
void takeSource(Lab& lab, std::string_view usage, const std::string& source) {
  if (source.size() != 3) throw ScriptError(std::string(usage));
  switch (kindOf(source)) {
    case DeviceKind::Host:
    case DeviceKind::Cloud:
      lab.currentHost = source;
      lab.activeConsole = ConsoleKind::Host;
      break;
    case DeviceKind::Switch:
      lab.currentSwitch = source;
      lab.activeConsole = ConsoleKind::Switch;
      break;
    case DeviceKind::Router:
      lab.currentRouter = source;
      lab.activeConsole = ConsoleKind::Router;
      break;
    case DeviceKind::None:
      throw ScriptError(std::string(usage));
  }
}

}  // namespace

void addEngineCommands(ScriptPlayer& player) {
  player.define("ping", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 2) throw ScriptError(std::string(kPingUsage));
    Lab& lab = player.lab();
    takeSource(lab, kPingUsage, upperCopy(words[0]));
    lab.pingTarget = words[1];
    player.out() << (pcping(lab, words[1]) ? "reachable" : "unreachable") << '\n';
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
    takeSource(lab, kWhyUsage, upperCopy(words[0]));
    lab.pingTarget = words[1];
    ReachTrace trace;
    bool reachable = pcping(lab, words[1], &trace);
    for (const std::string& line : trace.report())
      player.out() << line << '\n';
    player.out() << (reachable ? "reachable" : "unreachable") << '\n';
  });
}

}  // namespace lanmora
