// Script commands of the network engine: a ping from any device, as the self-test asks it.
#include "script/script_player.h"
#include "core/device.h"
#include "core/text.h"
#include "engine/reachability.h"

namespace lanmora {

namespace {

constexpr std::string_view kPingUsage = "ping needs SRC ADDRESS (a router, switch or host tag)";

std::string upperCopy(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace

void addEngineCommands(ScriptPlayer& player) {
  // The source becomes the current device of its kind and its console the active one, as the
  // self-test sets them; nothing restores the previous values afterwards.
  player.define("ping", [&player](std::string_view arguments) {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    if (words.size() != 2) throw ScriptError(std::string(kPingUsage));
    std::string source = upperCopy(words[0]);
    if (source.size() != 3) throw ScriptError(std::string(kPingUsage));
    Lab& lab = player.lab();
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
        throw ScriptError(std::string(kPingUsage));
    }
    lab.pingTarget = words[1];
    player.out() << (pcping(lab, words[1]) ? "reachable" : "unreachable") << '\n';
  });
}

}  // namespace lanmora
