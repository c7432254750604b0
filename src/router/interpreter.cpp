/*
 * Carries out one line typed at a router console, prompt included: it changes the lab and returns
 * the text shown next, usually a prompt. The entry function walks a table of rules and runs the
 * handler of the first one whose test holds; the tests look for pieces of text in the line, so the
 * order of the table is part of the logic. The view a user is in is known from the prompt on the
 * line, while the interface being configured is a tag kept in the lab, set on entering an
 * interface or vty view. Other values also wait in the lab between commands: ACL rules are
 * collected until a packet-filter or NAT command binds them, and ROM monitor values until a later
 * command completes them.
 */
#include "router/interpreter.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/address.h"
#include "core/console.h"
#include "core/device.h"
#include "core/files.h"
#include "core/line_cut.h"
#include "core/ping_output.h"
#include "core/prompt_command.h"
#include "core/rule_table.h"
#include "core/saved_configuration.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/reachability.h"
#include "router/router_texts.h"

namespace lanmora::router {

// The prompt of a "[...]" view, cut after the first "]": "[R1-Serial0]quit" gives "[R1-Serial0]".
// A line without "]" gives an empty string, which quit() takes as the user view.
std::string throughBracket(std::string_view line) {
  std::size_t bracket = line.find(']');
  return bracket == std::string_view::npos ? std::string()
                                           : std::string(line.substr(0, bracket + 1));
}

namespace {

using Command = PromptCommand;
using RouterRule = Rule<Command>;

bool has(std::string_view line, std::string_view part) {
  return contains(line, part);
}
// The views, told by the prompt on the line.
bool inInterfaceView(std::string_view line) {
  // Case matters here. interfaceName() writes "Serial" and "Ethernet" with capitals, so an
  // interface prompt holds "-S" or "-E", while the "rip", "acl-" and "ui-vty0-" views are written
  // in lower case and do not match.
  return has(line, "-S") || has(line, "-E");
}
bool inSerialView(std::string_view line) {
  return has(line, "-S");
}
// Any view below the system view: its prompt names the view after a "-".
bool inSubView(std::string_view line) {
  return has(line, "-");
}
// "end" typed at a view prompt, in any view.
bool typedEnd(std::string_view line) {
  // Both ends are tested, so "end" must stand directly after the bracket and finish the line; the
  // same word inside a longer command does not leave the view.
  return (startsWith(line, "<") || startsWith(line, "[")) &&
         (endsWith(line, "]end") || endsWith(line, ">end"));
}
using cut::argumentAfter;
using cut::lastCharacter;

// A "|"-terminated list without the items equal to `item`.
std::string withoutItem(std::string_view list, std::string_view item) {
  // Rebuilds the list and ends each kept entry with "|" again, so a caller can append straight
  // away. Taking "a" out of "a|b|" gives "b|"; adding "a|" afterwards gives "b|a|". Storing an
  // entry this way avoids duplicates and moves a retyped entry to the end.
  std::string kept;
  for (const std::string& entry : listItems(list)) {
    if (entry != item) kept += entry + "|";
  }
  return kept;
}

// The direction word of a packet-filter or NAT command: the first word after the prompt that
// begins with "in" (inbound) or "out" (outbound). The prompt is not read, so a router named
// Tianjin binds where the command says.
std::optional<bool> namedInbound(std::string_view line) {
  // "[Tianjin-Serial0]firewall packet-filter 2000 inbound" is read as the words firewall,
  // packet-filter, 2000 and inbound, and the last one gives true. Without a direction word the
  // result is empty, not false: the undo rules depend on that difference to choose between
  // clearing one direction and clearing both.
  std::string_view command = after(line, "]");
  std::size_t start = 0;
  while (start < command.size()) {
    std::size_t end = command.find(' ', start);
    if (end == std::string_view::npos) end = command.size();
    std::string_view word = command.substr(start, end - start);
    if (startsWith(word, "in")) return true;
    if (startsWith(word, "out")) return false;
    // Steps over the blank. After the last word this goes past the end and stops the loop; two
    // blanks in a row only yield an empty word, which matches neither direction.
    start = end + 1;
  }
  return std::nullopt;
}

// The binding key of the direction the command names; a binding that names none binds
// outbound.
std::string filterKey(std::string_view port, std::string_view line) {
  return namedInbound(line).value_or(false) ? keys::inboundFilter(port)
                                            : keys::outboundFilter(port);
}

// Stores the ACL rules typed since the last binding on the current interface; the buffer is
// used up either way.
void bindRules(Command& c) {
  AclValues& acl = c.lab.acl;
  if (!acl.number.empty() && !acl.ruleBuffer.empty()) {
    c.write(filterKey(c.port(), c.line), acl.number + "@" + acl.ruleBuffer);
  }
  acl.ruleBuffer.clear();
}

// --- ROM monitor and upgrades ---

std::string romCopyXmodem(Command& c) {
  std::size_t flash = c.line.find("flash:");
  // Keeps the line from "flash:" on as the image name; if that word is missing, the whole line is
  // kept.
  c.write(keys::kFlashImage, flash == std::string::npos ? c.line : c.line.substr(flash));
  return std::string(router_texts::kXmodemAnswer);
}

std::string romSetIpAddress(Command& c) {
  // Held in the lab only. The interface address is not written until romSetSubnetMask() runs, so
  // the address has to be typed before the mask.
  c.lab.rom.ipAddress = std::string(after(c.line, "="));
  return std::string(router_texts::kRommonPrompt);
}

// The mask completes the ROM monitor's address, which becomes Ethernet0's.
std::string romSetSubnetMask(Command& c) {
  RomMonitorValues& rom = c.lab.rom;
  rom.subnetMask = std::string(after(c.line, "="));
  // Address and mask are joined with one blank, the same "address mask" form in which the
  // interface commands store an address.
  c.write(keys::address(portOf(c.device, "f0")), rom.ipAddress + " " + rom.subnetMask);
  return std::string(router_texts::kRommonPrompt);
}

std::string romSetTftpServer(Command& c) {
  c.lab.rom.tftpServer = std::string(after(c.line, "="));
  return std::string(router_texts::kRommonPrompt);
}

std::string romSetTftpFile(Command& c) {
  // romTftpDownload() later stores this name as the flash image.
  c.lab.rom.tftpFile = std::string(after(c.line, "="));
  return std::string(router_texts::kRommonPrompt);
}

std::string upgradeServerAnswer(Command& c) {
  // The upgrade is a dialogue carried by the prompts: the line holds the question with the answer
  // typed behind its colon. The flash name question returned here becomes the start of the next
  // line, and by that text the next rule recognises the second answer.
  c.lab.rom.tftpServer = std::string(after(c.line, ":"));
  return std::string(router_texts::kFlashNameQuestion);
}

std::string upgradeFlashAnswer(Command& c) {
  c.write(keys::kFlashImage, after(c.line, ":"));
  return std::string(router_texts::kUpgradeAnswer);
}

std::string romTftpDownload(Command& c) {
  // No file is transferred. The download consists of recording the name set earlier with
  // "tftp_file=" as the flash image.
  c.write(keys::kFlashImage, c.lab.rom.tftpFile);
  return std::string(router_texts::kTftpAnswer);
}

// --- Views, names and passwords ---

std::string enterSystemView(Command& c) {
  c.say(router_texts::kEnterSystemView);
  // The password prompt returned here is what the "super password answer" rule looks for at the
  // start of the next line, so the two have to stay the same text.
  return c.read(keys::kSuperPassword).empty() ? c.systemView()
                                              : std::string(router_texts::kSuperPasswordPrompt);
}

// The line is the password prompt with the password typed right after it.
std::string superPasswordAnswer(Command& c) {
  std::string expected = c.read(keys::kSuperPassword);
  if (expected.empty()) expected = c.read(keys::kSecondSuperPassword);
  // The first nine characters count as the prompt and the rest as the password, so a line of
  // twelve characters carries a password of three. A line of nine or fewer gives an empty password
  // instead of reading past the end.
  std::string typed = c.line.size() > 9 ? c.line.substr(9) : std::string();
  // A wrong password leads back to the user view without a message; another attempt begins with
  // the system view command.
  return typed == expected ? c.systemView() : c.userView();
}

std::string ping(Command& c) {
  c.lab.pingTarget = argumentAfter(c.line, "]ping");
  bool reachable = pcping(c.lab, c.lab.pingSource(), c.lab.pingTarget);
  // The reachability is worked out in either case, but the ping output is printed only while a
  // router console is the active one.
  if (c.lab.activeConsoleKind == ConsoleKind::Router) yesno(c.lab, c.screen, reachable);
  return c.stay();
}

std::string quit(Command& c) {
  std::string prompt = throughBracket(c.line);
  // Goes up one level. "[R1-Serial0]quit" leads to the system view, "[R1]quit" to the user view,
  // and a line without "]" stays in the user view.
  if (prompt.empty() || prompt == c.systemView()) return c.userView();
  return c.systemView();
}

std::string enterVtyView(Command& c) {
  // The vty lines use the same tag as the interfaces. Setting it here makes linePassword() and
  // lineLogin() store under "vty" rather than under the interface configured before.
  c.lab.interfaceTag = "vty";
  return c.view("ui-vty0-4");
}

std::string systemName(Command& c) {
  std::string name = dropWords(c.line);
  c.write(keys::kHostname, name);
  // The name goes both to the router's stored keys and to the lab's prompt name, and both are set
  // before the returned prompt is built.
  c.lab.promptName = name;
  return c.systemView();
}

std::string superPassword(Command& c) {
  c.write(keys::kSuperPassword, dropWords(c.line, 2));
  return c.stay();
}

// --- Saving and clearing configurations ---

std::string save(Command& c) {
  if (saveConfiguration(c.lab, true)) {
    c.say(router_texts::kSaved);
    c.say("");
  } else {
    // A failed save is reported through the shell's message and not as a console line; the prompt
    // comes back either way.
    c.lab.shell().message(router_texts::kSaveFailed);
  }
  return c.stay();
}

std::string restore(Command& c) {
  restoreConfiguration(c.lab);
  return c.stay();
}

std::string clearCurrent(Command& c) {
  clearCurrentConfiguration(c.lab);
  c.say(router_texts::kClearedCurrent);
  c.say("");
  return c.stay();
}

std::string clearSaved(Command& c) {
  clearSavedConfiguration(c.lab);
  c.say(router_texts::kClearedSaved);
  c.say("");
  return c.stay();
}

// --- Routing ---

std::string staticRoute(Command& c) {
  std::string entry = dropWords(c.line, 2);  // destination mask next-hop
  if (before(entry, " ") != netid(entry)) {
    c.say(router_texts::kNetworkAddressError);
    c.say("");
    return c.stay();
  }
  c.write(keys::kStaticRoutes, withoutItem(c.read(keys::kStaticRoutes), entry) + entry + "|");
  return c.stay();
}

std::string undoStaticRoute(Command& c) {
  std::string entry = dropWords(c.line, 3);
  // Drops "undo", "ip" and the route word, then compares the rest with whole stored entries, so
  // destination, mask and next hop must be typed as they were stored. With nothing after the
  // command the list is not touched.
  if (!entry.empty()) c.write(keys::kStaticRoutes, withoutItem(c.read(keys::kStaticRoutes), entry));
  return c.stay();
}

// RIP and OSPF share one list. A network typed without a mask gets its classful one.
std::string routingNetwork(Command& c) {
  std::string net = dropWords(c.line);
  if (net == "all") {
    // "all" replaces the whole list, since single networks add nothing to it.
    c.write(keys::kRoutingNetworks, "all|");
    return c.stay();
  }
  if (!has(net, " ")) net += " " + classfulMask(net);
  c.write(keys::kRoutingNetworks, withoutItem(c.read(keys::kRoutingNetworks), net) + net + "|");
  return c.stay();
}

std::string undoRoutingNetwork(Command& c) {
  c.write(keys::kRoutingNetworks,
          withoutItem(c.read(keys::kRoutingNetworks), after(c.line, "undo network ")));
  return c.stay();
}

// --- Access lists and packet filters ---

// A rule as it is kept: from its action word on, without the words "source" and
// "destination". The action word that comes first starts the rule; a rule without "source" is
// kept to the end of the line.
std::optional<std::string> ruleText(std::string_view line) {
  // A word that is not found gives npos, the largest value, so the minimum picks the action word
  // that is present, or the earlier of two. It is npos itself only when both are missing.
  std::size_t start = std::min(line.find("permit"), line.find("deny"));
  if (start == std::string_view::npos) return std::nullopt;
  std::string rule(line.substr(start));
  std::size_t source = rule.find("source");
  if (source != std::string::npos) {
    rule.erase(source, utf8::prefix(std::string_view(rule).substr(source), 7).size());
  }
  std::size_t destination = rule.find("destination");
  if (destination != std::string::npos) {
    std::size_t length = std::string_view("destination").size();
    if (destination + length < rule.size() && rule[destination + length] == ' ') ++length;
    rule.erase(destination, length);
  }
  return rule;
}

// A basic rule ("normal") names no protocol; an advanced one names a protocol whose word ends
// in "p" (ip, tcp, udp, icmp).
std::string aclRule(Command& c) {
  // Exactly one of the two marks must be present. "rule normal permit source any" and "rule permit
  // tcp source any destination any" pass; "rule permit source any" has neither and "rule normal
  // permit tcp source any" has both, so these two get the protocol message and are not buffered.
  bool basic = has(c.line, "normal");
  bool protocol = has(c.line, "p ");
  if (basic && protocol) return std::string(router_texts::kNoProtocol);
  if (!basic && !protocol) return std::string(router_texts::kNoProtocol);
  std::optional<std::string> rule = ruleText(c.line);
  if (!rule) return c.line;  // no permit or deny: not a rule
  // Rules are appended in the order typed. They have no effect on an interface until bindRules()
  // writes them there.
  c.lab.acl.ruleBuffer += *rule + "|";
  return c.stay();
}

std::string enterAclView(Command& c) {
  // Remembered beyond this view: bindRules() takes the list number from here and not from the
  // binding command.
  c.lab.acl.number = dropWords(c.line);
  return c.view("acl-" + c.lab.acl.number);
}

std::string packetFilter(Command& c) {
  bindRules(c);
  return c.stay();
}

// Six bytes (whole characters) three past the first "lt": the word after "default".
std::string firewallDefault(Command& c) {
  std::size_t lt = c.line.find("lt");
  // Three steps over "lt" and the blank, so "firewall default permit" stores "permit"; the shorter
  // "deny" fits within the six bytes as well. The rule's test ensures that "lt" is found.
  std::size_t start = lt + 3;
  c.write(keys::kFirewallDefault, std::string(utf8::piece(c.line, start, 6)));
  return c.stay();
}

std::string undoFilterDirection(Command& c) {
  // The rule leading here has already checked that a direction is named, so filterKey() does not
  // fall back to outbound. The key is kept with an empty value, whereas undoFilters() removes both
  // keys.
  c.write(filterKey(c.port(), c.line), "");
  return c.stay();
}

std::string undoFilters(Command& c) {
  c.erase(keys::inboundFilter(c.port()));
  c.erase(keys::outboundFilter(c.port()));
  // Rules typed but not yet bound are dropped too, so a later packet-filter command cannot bring
  // them back.
  c.lab.acl.ruleBuffer.clear();
  return c.stay();
}

// Without a number every binding of the router goes; with one, the bindings of that list.
std::string undoAcl(Command& c) {
  std::string number = argumentAfter(c.line, "]undo acl");
  for (std::string_view tag : tags::kRouterAddressed) {
    std::string port = portOf(c.device, tag);
    for (const std::string& key : {keys::inboundFilter(port), keys::outboundFilter(port)}) {
      // Compares the part before "@" with the number: "undo acl 2000" erases "2000@permit any|"
      // and leaves "3000@permit ip any any|". Both directions of each addressed port are looked
      // at, not only those of the current interface.
      if (number.empty() || before(c.read(key), "@") == number) c.erase(key);
    }
  }
  return c.stay();
}

// --- Interfaces ---

std::string shutdown(Command& c) {
  // Shutdown state, clock rate and line settings are stored by the interface tag, while addresses,
  // filters and cables are stored by the port. Mixing up the two would write a key that the other
  // handlers do not read.
  c.write(keys::shutdownState(c.tag()), "down");
  return c.stay();
}

// An interface comes up only when cabled; a serial link also needs exactly one clock source at
// its two ends.
std::string undoShutdown(Command& c) {
  std::string far = c.read(keys::cable(c.port()));
  if (far.empty()) {
    c.say(router_texts::kLineProtocolDown);
    return c.stay();
  }
  // Tags that do not start with "s" need no clock, so the cable alone is enough to bring them up.
  if (!startsWith(c.tag(), "s")) {
    c.write(keys::shutdownState(c.tag()), "up");
    return c.stay();
  }
  bool ownClock = !c.read(keys::clockRate(c.tag())).empty();
  // The cable key holds the far port, made of a three-character device and a two-character tag:
  // "abcs1" means interface s1 of device "abc". A value of three characters or fewer gives an
  // empty tag instead of reading past the end.
  std::string farTag = far.size() > 3 ? far.substr(3, 2) : std::string();
  bool farClock = !c.lab.store().readString(far.substr(0, 3), keys::clockRate(farTag)).empty();
  // True when exactly one end has a clock rate. With a clock at both ends or at neither, the
  // question is shown and the stored state does not change.
  if (ownClock != farClock) {
    c.write(keys::shutdownState(c.tag()), "up");
  } else {
    c.say(router_texts::kClockQuestion);
  }
  return c.stay();
}

std::string clockRate(Command& c) {
  // undoShutdown() asks only whether this value is empty, so the rate itself does not decide
  // whether the link comes up.
  c.write(keys::clockRate(c.tag()), cut::prefix(argumentAfter(c.line, "]clock rate"), 9));
  return c.stay();
}

std::string undoClockRate(Command& c) {
  // An empty value reads as no clock. The shutdown state is not changed here; the clock is looked
  // at again at the next "undo shutdown".
  c.write(keys::clockRate(c.tag()), "");
  return c.stay();
}

// From an interface view the sub-interface belongs to the interface of the prompt; the one
// named in the command is not used and the interface tag stays.
std::string subInterfaceFromInterface(Command& c) {
  // Counts "[" and "-" as 2, then "Serial0" as 7 or "Ethernet0" as 9. In "[R1-Serial0]int s0.1"
  // that keeps 2 + 2 + 7 = 11 characters, and the result is "[R1-Serial0.1]". From
  // "[R1-Serial0.1]" the old ".1" lies beyond the kept part, so moving to sub-interface 2 gives
  // "[R1-Serial0.2]".
  std::size_t keep = c.name().size() + 2 + (has(c.line, "-S") ? 7 : 9);
  return c.line.substr(0, keep) + "." + lastCharacter(c.line) + "]";
}

// "Serial" for a word starting with "s", else "Ethernet"; the tag letter follows.
std::string interfaceName(Command& c, const std::string& word, const std::string& number) {
  // Besides returning the view name, this sets the tag that later interface commands write under,
  // so it must run on each way into an interface view from the system view. For "e0" the tag
  // becomes "f0" and the name "Ethernet0".
  bool serial = startsWith(word, "s");
  c.lab.interfaceTag = (serial ? "s" : "f") + number;
  return (serial ? "Serial" : "Ethernet") + number;
}

std::string subInterfaceFromSystem(Command& c) {
  std::string word = dropWords(c.line);
  std::size_t dot = word.find('.');
  // The interface number is the one character before the dot: for "s1.2" the number is "1", the
  // tag "s1" and the view "Serial1.2". The tag leaves out the sub-interface; handlers that need it
  // add the suffix themselves.
  std::string number =
      dot != std::string::npos && dot > 0 ? std::string(utf8::piece(word, dot - 1, 1)) : "";
  return c.view(interfaceName(c, word, number) + "." + lastCharacter(c.line));
}

std::string enterInterfaceView(Command& c) {
  // The last character is taken as the interface number, which is why the rule accepts only lines
  // ending in 0 or 1.
  return c.view(interfaceName(c, dropWords(c.line), lastCharacter(c.line)));
}

// A primary address and the address of a sub-interface exclude each other: storing one removes
// the other. When the address is refused, nothing changes.
void storeAddress(Command& c, const std::string& address, const std::string& checkedTag,
                  const std::string& key, const std::string& replacedKey) {
  Store& store = c.lab.store();
  std::optional<std::string> replaced;
  // Remembers whether the key existed at all, so a refused address puts back an old value but does
  // not create a key that was absent.
  if (store.hasKey(c.device, replacedKey)) replaced = c.read(replacedKey);
  // Erased before the check, so that the address being replaced is no longer in the store when
  // ipip() judges the new one. The old value under the target key is overwritten only after
  // acceptance.
  c.erase(replacedKey);
  if (ipip(store, c.device, c.screen, address, checkedTag)) {
    c.write(key, address);
  } else if (replaced) {
    c.write(replacedKey, *replaced);
  }
}

std::string addressArgument(std::string_view line) {
  return ckmk(dropWords(line, 2));
}

std::string primaryAddress(Command& c) {
  storeAddress(c, addressArgument(c.line), c.tag(), keys::address(c.port()),
               keys::firstSubAddress(c.port()));
  return c.stay();
}

std::string secondaryAddress(Command& c) {
  // A secondary address stands beside the primary one, so this does not go through storeAddress()
  // and removes nothing.
  std::string text = dropWords(c.line, 2);
  std::size_t second = text.find("second");
  text = ckmk(text.substr(0, second > 0 ? second - 1 : 0));  // without " secondary"
  if (ipip(c.lab.store(), c.device, c.screen, text,
           c.tag() + std::string(keys::kSecondSubInterface))) {
    c.write(keys::secondSubAddress(c.port()), text);
  }
  return c.stay();
}

std::string subInterfaceAddress(Command& c, std::string_view suffix) {
  // The current tag names the main interface only. The suffix from the rule makes it the
  // sub-interface, both for the address check and for the key.
  std::string tag = c.tag() + std::string(suffix);
  storeAddress(c, addressArgument(c.line), tag, keys::address(portOf(c.device, tag)),
               keys::address(c.port()));
  return c.stay();
}

// A key of the current interface, by the builder that names it.
using PortKey = std::string (*)(std::string_view port);

std::string eraseKeys(Command& c, std::initializer_list<PortKey> keysOfPort) {
  for (PortKey key : keysOfPort)
    c.erase(key(c.port()));
  return c.stay();
}

// The key holds one character, the VLAN's digit: a VLAN of more digits is refused rather than
// stored as its last digit (VLAN 12 would tag VLAN 2).
std::string dot1q(Command& c, PortKey key) {
  std::string vlan = lastWord(c.line);
  // Only a number of two or more digits is refused; the VLAN stored before then stays.
  if (vlan.size() > 1 && vlan.find_first_not_of("0123456789") == std::string::npos) {
    c.say(router_texts::kVlanIdError);
    return c.stay();
  }
  c.write(key(c.port()), lastCharacter(c.line));
  return c.stay();
}

// --- Lines ---

std::string enterVtyLines(Command& c) {
  c.lab.interfaceTag = "vty";
  // The digit appears only in the prompt. The tag is "vty" whatever line is named, so the vty
  // lines share one password and one login setting.
  return c.view("ui-vty0-" + lastCharacter(c.line));
}

// The password is the text after "simple"; a line without it sets none.
std::string linePassword(Command& c) {
  std::size_t simple = c.line.find("simple");
  if (simple != std::string::npos) {
    // Seven is "simple" plus its blank. A line ending right after "simple" stores an empty
    // password, while a line without the word leaves the old password in place.
    std::size_t start = simple + 7;
    c.write(keys::linePassword(c.tag()),
            start < c.line.size() ? c.line.substr(start) : std::string());
  }
  return c.stay();
}

std::string lineLogin(Command& c) {
  c.write(keys::lineLogin(c.tag()), "login");
  return c.stay();
}

// --- NAT, FTP, local users and PPP ---

std::string natAddressGroup(Command& c) {
  std::string pool = argumentAfter(c.line, "group");
  c.lab.store().writeString(keys::kSharedSection, keys::kNatPool, pool);
  c.lab.acl.natAddress = std::string(before(pool, " "));
  return c.stay();
}

// The interface takes the pool's first address, with a mask by its first octet.
std::string natBinding(Command& c) {
  // The NAT command binds the waiting ACL rules to the interface exactly as a packet-filter
  // command does, before the address is considered.
  bindRules(c);
  const std::string& address = c.lab.acl.natAddress;
  std::string first(before(address, "."));
  // With no pool typed the first octet is empty and the interface keeps its address.
  if (!first.empty() && first.front() >= '1' && first.front() <= '9') {
    c.write(keys::address(c.port()),
            address + (toInteger(first) >= 192 ? " 255.255.255.0" : " 255.255.0.0"));
  }
  return c.stay();
}

std::string natServer(Command& c) {
  std::size_t start = c.line.find("global ") + 7;
  std::size_t inside = c.line.find("inside", start);
  // Takes the text between "global " and "inside"; the inside address itself is not stored.
  // Without "inside" there is no global address to add.
  std::string global =
      inside == std::string::npos ? std::string() : c.line.substr(start, inside - start);
  Store& store = c.lab.store();
  // The global address is put in front of the existing pool, so addresses from the address group
  // are kept.
  store.writeString(keys::kSharedSection, keys::kNatPool,
                    global + " " + store.readString(keys::kSharedSection, keys::kNatPool));
  return c.stay();
}

std::string setting(Command& c, std::string_view key, std::string_view value) {
  c.write(key, value);
  return c.stay();
}

// The key is the command up to "password", the value what follows the password word.
std::string localUser(Command& c) {
  std::string_view command = after(c.line, "]");
  // The command text is part of the key, so each user has an own entry. "local-user" and "ppp pap
  // local-user" lines share this handler, yet their keys differ because the command's first words
  // do.
  c.write(keys::pppSetting(before(command, "password")), argumentAfter(c.line, "password"));
  return c.stay();
}

std::string accepted(Command& c) {
  // For commands that are recognised but keep nothing. Returning the prompt sets them apart from
  // an unknown line, which into() hands back as typed. In the table it also stops a line before a
  // wider rule further down.
  return c.stay();
}

// The rules in the order they are tried; the first whose test holds decides.
const RouterRule kRules[] = {
    {"ROM monitor: XMODEM copy",
     [](std::string_view l) { return has(l, "rommon>copy ") && has(l, "xmodem:"); }, romCopyXmodem},
    {"ROM monitor: flash listing", [](std::string_view l) { return has(l, "rommon>dir f"); },
     [](Command&) { return std::string(router_texts::kRommonPrompt); }},
    {"ROM monitor: configuration register",
     [](std::string_view l) { return has(l, "rommon>confreg"); },
     [](Command& c) {
       c.write(keys::kConfigRegister, dropWords(c.line));
       return std::string(router_texts::kRommonPrompt);
     }},
    {"ROM monitor: address", [](std::string_view l) { return has(l, "rommon>ip_address="); },
     romSetIpAddress},
    {"ROM monitor: subnet mask",
     [](std::string_view l) { return has(l, "rommon>ip_subnet_mask="); }, romSetSubnetMask},
    {"ROM monitor: TFTP server", [](std::string_view l) { return has(l, "rommon>tftp_server="); },
     romSetTftpServer},
    {"ROM monitor: TFTP file", [](std::string_view l) { return has(l, "rommon>tftp_file="); },
     romSetTftpFile},
    {"upgrade: TFTP server answer",
     [](std::string_view l) { return has(l, router_texts::kTftpServerQuestion); },
     upgradeServerAnswer},
    {"upgrade: flash name answer",
     [](std::string_view l) { return has(l, router_texts::kFlashNameQuestion); },
     upgradeFlashAnswer},
    {"ROM monitor: TFTP download", [](std::string_view l) { return l == "rommon>tftpdnld"; },
     romTftpDownload},
    {"reboot",
     [](std::string_view l) {
       return l == "rommon>reset" || l == "rommon>boot" || has(l, "reload");
     },
     [](Command&) { return std::string(router_texts::kReboot); }},
    {"enter system view", [](std::string_view l) { return has(l, ">sys"); }, enterSystemView},
    {"super password answer",
     [](std::string_view l) { return startsWith(l, router_texts::kSuperPasswordPrompt); },
     superPasswordAnswer},
    {"ping", [](std::string_view l) { return has(l, "]ping"); }, ping},
    {"end: back to the user view", [](std::string_view l) { return typedEnd(l); },
     [](Command& c) { return c.userView(); }},
    {"quit", [](std::string_view l) { return has(l, "quit"); }, quit},
    {"vty view (misspelt)", [](std::string_view l) { return has(l, "]user vyt 0 "); },
     enterVtyView},
    {"system name", [](std::string_view l) { return has(l, "]sysname "); }, systemName},
    {"super password", [](std::string_view l) { return has(l, "]super password "); },
     superPassword},
    {"upgrade from TFTP", [](std::string_view l) { return has(l, "]copy tftp: flash:"); },
     [](Command&) { return std::string(router_texts::kTftpServerQuestion); }},
    {"upgrade from TFTP, other forms", [](std::string_view l) { return has(l, "]copy tftp"); },
     [](Command&) { return std::string(router_texts::kTftpServerQuestion); }},
    {"copy from flash", [](std::string_view l) { return has(l, "]copy flash"); }, accepted},
    // "reset saved-configuration" holds "save" too, but asks for the opposite: it goes on to
    // the clearing rule instead of overwriting the saved configuration.
    {"save",
     [](std::string_view l) {
       return has(l, "]copy run") || has(l, "]write") || (has(l, "save") && !has(l, "reset save"));
     },
     save},
    {"restore", [](std::string_view l) { return has(l, "]copy sta"); }, restore},
    {"other copies", [](std::string_view l) { return has(l, "]copy "); }, accepted},
    {"clear current configuration",
     [](std::string_view l) { return has(l, "]delete run") || has(l, "reset curr"); },
     clearCurrent},
    {"clear saved configuration",
     [](std::string_view l) { return has(l, "]delete sta") || has(l, "reset save"); }, clearSaved},
    {"ip routing", [](std::string_view l) { return has(l, "]ip routing"); },
     [](Command& c) { return setting(c, keys::kIpRouting, "yes"); }},
    {"undo ip routing", [](std::string_view l) { return has(l, "]undo ip routing"); },
     [](Command& c) {
       c.erase(keys::kIpRouting);
       return c.stay();
     }},
    {"static route", [](std::string_view l) { return has(l, "]ip ro") && has(l, "."); },
     staticRoute},
    {"undo static route", [](std::string_view l) { return has(l, "]undo ip ro") && has(l, "."); },
     undoStaticRoute},
    {"RIP network", [](std::string_view l) { return has(l, "rip]network "); }, routingNetwork},
    {"undo RIP network", [](std::string_view l) { return has(l, "rip]undo network "); },
     undoRoutingNetwork},
    {"RIP off", [](std::string_view l) { return has(l, "]rip di"); },
     [](Command& c) {
       // This rule has to stand above "RIP with arguments": that test, "]rip ", holds for this
       // line as well and would accept it without turning RIP off.
       c.erase(keys::kRip);
       return c.stay();
     }},
    {"RIP with arguments", [](std::string_view l) { return has(l, "]rip "); }, accepted},
    {"RIP view", [](std::string_view l) { return has(l, "]rip"); },
     [](Command& c) {
       // Opening the view is what turns RIP on. Forms with arguments were caught by the rules
       // above and do not get here.
       c.write(keys::kRip, "yes");
       return c.view("rip");
     }},
    {"OSPF view", [](std::string_view l) { return has(l, "]ospf en"); },
     [](Command& c) {
       c.write(keys::kOspf, "yes");
       return c.view("ospf");
     }},
    {"OSPF off", [](std::string_view l) { return has(l, "]ospf di"); },
     [](Command& c) {
       // Only the switch is removed. The network list is shared with RIP and stays as it is.
       c.erase(keys::kOspf);
       return c.stay();
     }},
    {"OSPF network", [](std::string_view l) { return has(l, "ospf]network "); }, routingNetwork},
    {"route import and summary",
     [](std::string_view l) { return has(l, "ospf]import-route direct") || has(l, "]summary"); },
     accepted},
    {"ACL view", [](std::string_view l) { return has(l, "]acl "); }, enterAclView},
    {"ACL rule", [](std::string_view l) { return has(l, "-acl-") && has(l, "]rule"); }, aclRule},
    {"packet filter",
     [](std::string_view l) { return has(l, "]firewall packet-filter") && inInterfaceView(l); },
     packetFilter},
    {"firewall enable", [](std::string_view l) { return has(l, "firewall enable"); }, accepted},
    {"firewall default", [](std::string_view l) { return has(l, "firewall default "); },
     firewallDefault},
    {"undo packet filter, one direction",
     [](std::string_view l) {
       // Must come before the rule for both directions, whose test also holds for these lines; in
       // the other order, undoing one direction would clear both.
       return has(l, "]undo firewall p") && inInterfaceView(l) && namedInbound(l).has_value();
     },
     undoFilterDirection},
    {"undo packet filters",
     [](std::string_view l) {
       return (has(l, "]undo firewall p") && inInterfaceView(l)) || has(l, "firewall disable");
     },
     undoFilters},
    {"undo acl", [](std::string_view l) { return has(l, "]undo acl"); }, undoAcl},
    {"shutdown", [](std::string_view l) { return has(l, "]shut") && inSubView(l); }, shutdown},
    {"undo shutdown", [](std::string_view l) { return has(l, "]undo shut") && inSubView(l); },
     undoShutdown},
    {"clock rate", [](std::string_view l) { return has(l, "]clock rate ") && inSerialView(l); },
     clockRate},
    {"undo clock rate", [](std::string_view l) { return has(l, "]undo clock") && inSerialView(l); },
     undoClockRate},
    {"sub-interface from an interface view",
     [](std::string_view l) {
       // A line such as "[R1-Serial0]int s0.1" passes the next rule's test too. Standing first,
       // this one keeps the interface of the prompt and leaves the tag alone.
       return has(l, "]int") && inInterfaceView(l) && (endsWith(l, "1") || endsWith(l, "2")) &&
              has(l, ".");
     },
     subInterfaceFromInterface},
    {"sub-interface from the system view",
     [](std::string_view l) {
       // Tried before the plain interface rule, because "int s0.1" also ends in 1 and would
       // otherwise open Serial1.
       return has(l, "]int") && (has(l, " s") || has(l, " e")) &&
              (endsWith(l, "1") || endsWith(l, "2")) && has(l, ".");
     },
     subInterfaceFromSystem},
    {"interface view",
     [](std::string_view l) {
       return has(l, "]int") && (has(l, " s") || has(l, " e")) &&
              (endsWith(l, "0") || endsWith(l, "1"));
     },
     enterInterfaceView},
    {"primary address",
     [](std::string_view l) {
       // The prompt endings ".1]" and ".2]" mark a sub-interface view, which has its own rules
       // below. Each address rule also needs ckip() to accept the line, so a line it rejects
       // changes no address.
       return has(l, "]ip ad") && inSubView(l) && !has(l, "second") && !has(l, ".1]ip ad") &&
              !has(l, ".2]ip ad") && ckip(l);
     },
     primaryAddress},
    {"secondary address",
     [](std::string_view l) {
       return has(l, "]ip ad") && inSubView(l) && has(l, "second") && ckip(l);
     },
     secondaryAddress},
    {"sub-interface 1 address", [](std::string_view l) { return has(l, ".1]ip ad") && ckip(l); },
     [](Command& c) { return subInterfaceAddress(c, keys::kFirstSubInterface); }},
    {"sub-interface 2 address",
     [](std::string_view l) { return (has(l, ".2]ip ad") || has(l, "second")) && ckip(l); },
     [](Command& c) { return subInterfaceAddress(c, keys::kSecondSubInterface); }},
    {"undo sub-interface 1 address", [](std::string_view l) { return has(l, ".1]undo ip ad"); },
     [](Command& c) { return eraseKeys(c, {keys::firstSubAddress}); }},
    {"undo sub-interface 2 address",
     [](std::string_view l) { return has(l, ".2]undo ip ad") && has(l, "second"); },
     [](Command& c) { return eraseKeys(c, {keys::secondSubAddress}); }},
    {"undo all addresses", [](std::string_view l) { return has(l, "]undo ip ad") && inSubView(l); },
     [](Command& c) {
       // Clears the primary address together with both sub-interface addresses. The ".1]" rule
       // stands above, so in that view only the first sub-interface address goes.
       return eraseKeys(c, {keys::address, keys::firstSubAddress, keys::secondSubAddress});
     }},
    {"dot1q VLAN of sub-interface 1",
     [](std::string_view l) { return has(l, ".1]encap") && has(l, " dot1q"); },
     [](Command& c) { return dot1q(c, keys::firstSubVlan); }},
    {"dot1q VLAN of sub-interface 2",
     [](std::string_view l) { return has(l, ".2]encap") && has(l, " dot1q"); },
     [](Command& c) { return dot1q(c, keys::secondSubVlan); }},
    {"link protocols",
     [](std::string_view l) {
       return (has(l, "]encap") && has(l, " frame-relay")) ||
              (has(l, "]encap") && has(l, " ppp")) ||
              (has(l, "]frame-relay") && has(l, "intf-type DCE")) ||
              (has(l, "]frame-relay") && has(l, "local-dlci")) ||
              has(l, "]frame-relay switching") ||
              (has(l, "-Serial") && has(l, "]link-protocol ppp"));
     },
     accepted},
    {"vty view", [](std::string_view l) { return has(l, "]user") && has(l, " vty 0 "); },
     enterVtyLines},
    {"line password",
     [](std::string_view l) {
       return has(l, "ui-vty0-") && has(l, "set auth") && has(l, "simple");
     },
     linePassword},
    {"line password, other forms",
     [](std::string_view l) { return has(l, "ui-vty0-") && has(l, "password"); }, linePassword},
    {"line login", [](std::string_view l) { return has(l, "ui-vty0-") && has(l, "privileg"); },
     lineLogin},
    {"router id", [](std::string_view l) { return has(l, "]router id"); }, accepted},
    {"NAT address group", [](std::string_view l) { return has(l, "]nat address-group"); },
     natAddressGroup},
    {"NAT binding", [](std::string_view l) { return has(l, "]nat") && inInterfaceView(l); },
     natBinding},
    {"NAT server", [](std::string_view l) { return has(l, "]nat server global "); }, natServer},
    {"FTP server", [](std::string_view l) { return has(l, "]ftp server enable"); },
     [](Command& c) { return setting(c, keys::kFtpServer, "enable"); }},
    {"FTP user", [](std::string_view l) { return has(l, "]local-user ftp"); },
     [](Command& c) { return setting(c, keys::kFtpPassword, argumentAfter(c.line, "password")); }},
    {"local user", [](std::string_view l) { return has(l, "]local-user"); }, localUser},
    {"PPP authentication mode",
     [](std::string_view l) { return has(l, "]ppp authentication-mode "); },
     [](Command& c) {
       return setting(c, keys::kPppAuthenticationMode,
                      argumentAfter(c.line, "authentication-mode"));
     }},
    {"PPP CHAP user", [](std::string_view l) { return has(l, "]ppp chap user "); },
     [](Command& c) { return setting(c, keys::kPppChapUser, argumentAfter(c.line, "chap user")); }},
    {"PPP PAP user", [](std::string_view l) { return has(l, "]ppp pap local-user"); }, localUser},
};

// Words that make a line change routing: the dynamic routes are computed again shortly after.
constexpr std::string_view kRoutingWords[] = {"ip routing", "network", "rip", "ospf", "shut"};

}  // namespace

// Returns what the handler gives, or the line itself when the line is rejected at the start or
// matches no rule. The caller must have set the lab's current router, since the command reads and
// writes that device's keys.
std::string into(Lab& lab, Terminal& screen, const std::string& line) {
  // Addresses with an empty octet never reach the rules.
  if (has(line, "..") || has(line, ". ") || has(line, " .")) return line;
  for (std::string_view word : kRoutingWords) {
    if (has(line, word)) {
      // One start is enough however many of the words occur, hence the break. The words are looked
      // for in the whole line, prompt included, so a command typed in the "rip" or "ospf" view
      // also starts the timer, whether or not a rule then matches.
      lab.timers().start(TimerId::Routes, 100);
      break;
    }
  }
  // Opened before the rule runs and closed on return, so the store writes of one command, such as
  // erasing one address and writing another, fall within a single batch.
  Store::Batch batch(lab.store());
  Command command{lab, screen, line, lab.currentRouter};
  return runFirstRule<Command>(kRules, line, command).value_or(line);
}

}  // namespace lanmora::router
