/*
 * Interprets one line typed on a host's screen by running the first rule in a table that matches
 * it. The handlers share a Command, through which they change the lab's store, add output lines
 * and fill in the result handed back to the console. The next prompt starts out as the root
 * prompt, so only handlers that need another one touch it. Matching mostly looks for parts of the
 * line, which makes the order of the rules part of their meaning.
 */
#include "host/host_shell.h"

#include <array>

#include "core/address.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "host/host_texts.h"
#include "host/remote_login.h"

namespace lanmora {

namespace {

// The context of one command, built on the stack by hostCommand. The references must outlive it,
// which holds because it is gone when that call returns.
struct Command {
  Lab& lab;
  Terminal& screen;
  const NetworkQueries& network;
  const std::string& line;
  // A copy, because a remote login can make another host current while the command runs; prompts
  // and store keys must still belong to the host that was typed on.
  std::string host;
  HostCommandResult result;

  bool atRoot() const { return contains(line, "#"); }
  bool has(std::string_view part) const { return contains(line, part); }
  // The line is exactly the root prompt and `command`; two blanks after "#" count too.
  bool isRootCommand(std::string_view command) const {
    // Compares the whole line, so "ifconfig" shows the address while "ifconfig eth0 ..." does not
    // match and is left to the other rules.
    std::string prompt = host_texts::rootPrompt(host);
    return line == prompt + std::string(command) || line == prompt + " " + std::string(command);
  }
  std::string addressKey() const { return keys::address(host); }
  std::string gatewayKey() const { return keys::gateway(host); }
};

// Serves both the telnet line and the password line that follows it; remoteLogin tells by the line
// which step it is, and its reply is translated into the result here.
void remoteLoginStep(Command& c) {
  RemoteLoginReply reply = remoteLogin(c.lab, ConsoleKind::Host, c.line, c.network);
  if (!reply.line.empty()) c.screen.addLine(reply.line);
  switch (reply.prompt) {
    // Keeps the root prompt that hostCommand put into the result beforehand.
    case RemoteLoginReply::Prompt::Own:
      break;
    case RemoteLoginReply::Prompt::Text:
      c.result.prompt = reply.promptText;
      break;
    case RemoteLoginReply::Prompt::None:
      // The window already shows another host's screen with its own prompt, so writing one here
      // would add a second.
      c.result.writePrompt = false;
      break;
  }
  c.result.consoleSwitched = reply.consoleSwitched;
}

// "ifconfig eth0 ADDRESS netmask MASK": the address is the word after "eth0" (with its blank),
// the mask what follows "netmask" (cut after its "k").
void setAddress(Command& c) {
  std::string rest = cut::textAfter(c.line, "eth0", 1);
  std::string mask = cut::textAfter(rest, "k", 1);
  std::string address = rest.substr(0, pos1(" ", rest));
  std::string value = address + mask;
  c.lab.store().writeString(c.host, c.addressKey(), value);
  // The hook is optional and runs after the store is written, so it finds the new value there. It
  // gets the address without the mask.
  if (c.lab.hooks.hostAddressSet)
    c.lab.hooks.hostAddressSet(c.host, value.substr(0, value.find(' ')));
}

void showAddress(Command& c) {
  std::string value = c.lab.store().readString(c.host, c.addressKey());
  c.screen.addLine("");
  if (!value.empty()) {
    std::size_t blank = pos1(" ", value);
    // A value without a blank gives 0, and 0 - 1 would wrap round to a huge length; the test
    // yields an empty address instead.
    std::string address = value.substr(0, blank == 0 ? 0 : blank - 1);
    // Fifteen characters hold the longest dotted mask, 255.255.255.255.
    std::string mask = cut::copy(value, static_cast<std::ptrdiff_t>(blank + 1), 15);
    c.screen.addLine(std::string(host_texts::kAddressLine) + address +
                     std::string(host_texts::kMaskPart) + mask);
  }
  c.screen.addLine("");
  c.screen.addLine(host_texts::kLoopbackLine);
  c.screen.addLine("");
}

void showGateway(Command& c) {
  c.screen.addLine("");
  c.screen.addLine(std::string(host_texts::kGatewayLine) +
                   c.lab.store().readString(c.host, c.gatewayKey()));
  c.screen.addLine("");
}

void ping(Command& c) {
  // Everything after the "g" of "ping" and its blank.
  c.lab.pingTarget = cut::textAfter(c.line, "g", 1);
  bool reachable = c.network.reachable(c.lab, c.lab.pingSource(), c.lab.pingTarget);
  // The engine pings from this very address: the host's own, without its mask.
  std::string own = c.lab.store().readString(c.host, c.addressKey());
  // Cuts at the blank before the mask; an empty value simply stays empty.
  yesno(c.screen, own.substr(0, own.find(' ')), reachable);
}

void loginHelp(Command& c) {
  c.screen.addLine("");
  c.screen.addLine(std::string(host_texts::kLoginHelp) + c.lab.settings().rootPassword());
  c.screen.addLine("");
  c.result.prompt = host_texts::loginPrompt(c.host);
}

void commandList(Command& c) {
  c.screen.addLine("");
  for (std::string_view entry : host_texts::kCommandList)
    c.screen.addLine(entry);
}

void unknown(Command& c) {
  c.screen.addLine(host_texts::kUnknown);
  // Whatever else is typed at the login or password prompt starts the login again.
  if (!c.atRoot()) c.result.prompt = host_texts::loginPrompt(c.host);
}

struct Rule {
  std::string_view name;
  bool (*holds)(const Command&);
  void (*run)(Command&);
};

// Tried in this order; the first rule that holds decides. "down" comes before the address set
// so that a full set command ending in "down" clears the address.
const std::array<Rule, 16> kRules = {{
    {"remote login", [](const Command& c) { return c.has("# telnet "); }, remoteLoginStep},
    {"remote-login password", [](const Command& c) { return c.has("vty password: "); },
     remoteLoginStep},
    {"log out", [](const Command& c) { return c.has("# log"); },
     [](Command& c) {
       c.screen.addLine("");
       // Replaces the preset root prompt, so the next line typed counts as an answer to the login
       // prompt.
       c.result.prompt = host_texts::loginPrompt(c.host);
     }},
    {"user root",
     [](const Command& c) { return c.line == c.host + std::string(host_texts::kRootUser); },
     [](Command& c) { c.result.prompt = std::string(host_texts::kPasswordPrompt); }},
    {"root password",
     [](const Command& c) {
       // The handler of this rule is empty because the preset root prompt is already the whole
       // effect of a correct password.
       return c.line == std::string(host_texts::kPasswordPrompt) + c.lab.settings().rootPassword();
     },
     [](Command&) {}},
    {"power off",
     [](const Command& c) { return c.atRoot() && (c.has("shutdown -h now") || c.has("init 0")); },
     [](Command& c) { c.result.powerOff = true; }},
    {"address down",
     [](const Command& c) { return c.atRoot() && c.has("ifconfig eth0 ") && c.has("down"); },
     [](Command& c) { c.lab.store().writeString(c.host, c.addressKey(), ""); }},
    {"address set",
     [](const Command& c) {
       // An address that ckip refuses makes the rule fail instead of reporting an error, so the
       // line moves on to the later rules and normally ends at the unknown-command reply.
       return c.atRoot() && c.has("ifconfig eth0 ") && c.has("netmask") && ckip(c.line);
     },
     setAddress},
    {"address display", [](const Command& c) { return c.isRootCommand("ifconfig"); }, showAddress},
    {"gateway set",
     [](const Command& c) {
       return c.atRoot() && (c.has("route add default gw") || c.has("route add 0.0.0.0 g"));
     },
     [](Command& c) { gw(c.lab, c.screen, c.host, c.line); }},
    {"gateway delete",
     [](const Command& c) {
       // Whatever follows the matched part is not read: the host has a single gateway key, and it
       // is deleted whichever address was typed.
       return c.atRoot() && (c.has("route del default gw") || c.has("route del 0.0.0.0 g"));
     },
     [](Command& c) { c.lab.store().deleteKey(c.host, c.gatewayKey()); }},
    {"gateway display", [](const Command& c) { return c.isRootCommand("route"); }, showGateway},
    {"ping", [](const Command& c) { return c.has("ping") && c.atRoot(); }, ping},
    {"login help", [](const Command& c) { return c.has("?") && c.has(":"); }, loginHelp},
    {"command list", [](const Command& c) { return c.has("?") && c.atRoot(); }, commandList},
    {"anything else", [](const Command&) { return true; }, unknown},
}};

}  // namespace

HostCommandResult hostCommand(Lab& lab, Terminal& screen, const std::string& line,
                              const NetworkQueries& network) {
  Command command{lab, screen, network, line, lab.currentHost, {}};
  // Must come before the loop, since several handlers rely on this default and others overwrite
  // it.
  command.result.prompt = host_texts::rootPrompt(command.host);
  // Stops at the first match. The last rule always holds, so every line gets a handler.
  for (const Rule& rule : kRules) {
    if (rule.holds(command)) {
      rule.run(command);
      break;
    }
  }
  return command.result;
}

void yesno(Terminal& screen, std::string_view ownAddress, bool reachable) {
  // A std::string copy, so that it can be joined with + to the texts below.
  std::string own(ownAddress);
  if (reachable) {
    for (std::string_view time : host_texts::kReplyTimes) {
      screen.addLine(std::string(host_texts::kReplyFrom) + own + std::string(time));
    }
    screen.addLine("");
    screen.addLine(host_texts::kReplySummary);
  } else {
    for (int i = 0; i < 4; ++i) {
      screen.addLine(std::string(host_texts::kUnreachableFrom) + own +
                     std::string(host_texts::kUnreachable));
    }
    screen.addLine("");
    screen.addLine(host_texts::kUnreachableSummary);
  }
  screen.addLine("");
}

// Each check returns early, so a refused line leaves the previous gateway in place.
void gw(Lab& lab, Terminal& screen, const std::string& host, const std::string& line) {
  std::string gateway = cut::textAfter(line, "gw", 1);
  if (gateway.empty()) return;
  if (contains(gateway, " ")) {
    screen.addLine(host_texts::kUnknown);
    return;
  }
  std::string own = lab.store().readString(host, keys::address(host));
  if (own.empty()) {
    screen.addLine(host_texts::kNoAddress);
    return;
  }
  // The mask with the blank before it; a value this short cannot hold a dotted mask.
  std::string mask = cut::copy(own, cut::position(" ", own), 17);
  if (mask.size() < 9) {
    screen.addLine(host_texts::kNetmaskError);
    return;
  }
  if (netid(own) != netid(gateway + mask)) {
    screen.addLine(host_texts::kNetidError);
    return;
  }
  // Stored without a mask, which showGateway then prints as it stands.
  lab.store().writeString(host, keys::gateway(host), gateway);
}

}  // namespace lanmora
