#include "host/remote_login.h"

#include "core/device.h"
#include "core/device_console.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "host/host_texts.h"

namespace lanmora {

namespace {

// What a telnet command looks like in each kind of console: typed at the host's root prompt,
// or in the system view (or deeper) of a router or switch.
std::string_view telnetMark(ConsoleKind console) {
  return console == ConsoleKind::Host ? "# telnet " : "]telnet ";
}

DeviceKind deviceKindOf(ConsoleKind console) {
  switch (console) {
    case ConsoleKind::Router:
      return DeviceKind::Router;
    case ConsoleKind::Switch:
      return DeviceKind::Switch;
    case ConsoleKind::Host:
      break;
  }
  return DeviceKind::Host;
}

// Opens the console of a device by its tag, as a double-click on its picture would.
void openTarget(Lab& lab, std::string_view tag) {
  std::string device = consoleDevice(tag);
  if (!device.empty() && lab.hooks.openConsole) lab.hooks.openConsole(device);
}

// The login went through and the target's console is open. A target of the console's own kind
// now fills this very window, so the console writes nothing more; any other target opened
// another window and this console goes on with its own prompt. Either way the window that was
// opened keeps the keyboard.
RemoteLoginReply loggedIn(Lab& lab, ConsoleKind console) {
  RemoteLoginReply reply;
  reply.consoleSwitched = true;
  std::string device = consoleDevice(lab.telnetTarget);
  if (!device.empty() && kindOf(device) == deviceKindOf(console)) {
    reply.prompt = RemoteLoginReply::Prompt::None;
  }
  return reply;
}

RemoteLoginReply message(std::string_view line) {
  RemoteLoginReply reply;
  reply.line = std::string(line);
  return reply;
}

}  // namespace

std::string consoleDevice(std::string_view tag) {
  std::string upper = upperTag(tag);
  DeviceKind kind = kindOf(upper);
  bool hasConsole =
      kind == DeviceKind::Router || kind == DeviceKind::Switch || kind == DeviceKind::Host;
  return hasConsole && upper.size() == 3 ? upper : std::string();
}

std::string telnet(Lab& lab, const PingSource& source, std::string_view text,
                   const NetworkQueries& network) {
  std::string address(text);
  // At most 15 characters after the command word: the longest dotted address.
  if (contains(address, "telnet")) address = cut::prefix(cut::textAfter(address, "telnet", 1), 15);
  if (address.empty() || address.front() < '1' || address.front() > '9' ||
      !contains(address, ".")) {
    return "no";
  }
  lab.pingTarget = address;
  if (!network.reachable(lab, source, address)) return "no";
  std::string device(deviceOf(network.owner(lab, address)));
  // Hosts always take remote logins; routers and switches only with their vty lines set to
  // login.
  if (!startsWith(device, "P") && lab.store().readString(device, keys::kVtyLogin) != "login") {
    return "nolog";
  }
  if (!lab.store().readString(device, keys::kVtyPassword).empty()) return device;
  openTarget(lab, device);
  return "yes" + device;
}

RemoteLoginReply remoteLogin(Lab& lab, ConsoleKind console, const std::string& line,
                             const NetworkQueries& network) {
  if (contains(line, telnetMark(console))) {
    // The ping that decides runs from the device of the console that typed the line.
    PingSource source = lab.pingSource();
    source.console = console;
    std::string answer = telnet(lab, source, line, network);
    lab.telnetTarget = answer;
    if (startsWith(answer, "yes")) {
      lab.telnetTarget = answer.substr(3, 3);
      return loggedIn(lab, console);
    }
    if (answer == "nolog") return message(host_texts::kDenied);
    if (answer == "no") return message(host_texts::kConnectError);
    RemoteLoginReply reply;
    reply.prompt = RemoteLoginReply::Prompt::Text;
    reply.promptText = host_texts::vtyPasswordPrompt(answer);
    return reply;
  }

  // The answer to "TAG vty password: ": the text after the first ":" and its blank.
  std::string typed = cut::textAfter(line, ":", 1);
  if (typed != lab.store().readString(lab.telnetTarget, keys::kVtyPassword)) {
    return message(host_texts::kPasswordError);
  }
  openTarget(lab, lab.telnetTarget);
  return loggedIn(lab, console);
}

}  // namespace lanmora
