/*
 * Turns one typed switch line, prompt included, into changes of the lab's state and the prompt to
 * write next. `swto` packs the lab, the screen, the line and the current switch into a `Command`
 * and tries `kRules` from the top; the first rule whose test holds acts alone. The tests are
 * substring searches, so the prompt on the line tells the view, and moving a rule can change which
 * one answers. The port chosen on entering an interface carries over to later lines in
 * `lab.interfaceTag`, while the VLAN of a VLAN view is read back from the prompt.
 */
#include "switch/switch_interpreter.h"

#include <algorithm>
#include <initializer_list>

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
#include "switch/switch_texts.h"
#include "switch/vlan_membership.h"

namespace lanmora {

namespace {

using cut::copy;
using cut::position;

using Command = PromptCommand;

// The VLANs any switch created.
std::string sharedVlans(const Command& c) {
  // This list lies in the shared section, not under one switch, which is how `accessVlan` and
  // `enterVlanInterface` can accept a VLAN that was created on another switch.
  return c.store().readString(keys::kSharedSection, keys::kVlanList);
}

using SwitchRule = Rule<Command>;

bool has(std::string_view line, std::string_view part) {
  return contains(line, part);
}
// The parts may stand in any order and anywhere in the line, prompt included; an empty list of
// parts holds for every line.
bool hasAll(std::string_view line, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) {
    if (!contains(line, part)) return false;
  }
  return true;
}

// The views, told by the prompt on the line.
bool inInterfaceView(std::string_view line) {
  // The capital letter matters: it is the start of the "Ethernet0/n" view name that the entering
  // rule passes to `view`.
  return has(line, "-E");
}
bool inVlanView(std::string_view line) {
  // Lower case keeps this view apart from the VLAN interface view: "-vlan2" is the VLAN itself,
  // "-Vlan-interface2" its interface.
  return has(line, "-vlan");
}
bool inVlanInterfaceView(std::string_view line) {
  return has(line, "Vlan-int");
}
// Any view below the system view: its prompt names the view after a "-".
bool inSubView(std::string_view line) {
  return has(line, "-");
}

// The VLAN of a VLAN-view prompt: the text between "vlan" and "]".
std::string vlanOfPrompt(std::string_view line) {
  // In "[switch-vlan12]port e0/3" the word "vlan" stands at position 9, so the cut starts at 13
  // with "12]port e0/3" and ends before the bracket, leaving "12".
  return std::string(before(copy(line, position("vlan", line) + 4), "]"));
}

// The six characters after "type" name the link type ("port link-type trunk" -> " trunk").
std::string linkTypeKey(const Command& c) {
  // The blank before the type is part of the key. `linkType` and the undo rule both build the key
  // here, so undoing the same type deletes the very entry that was written.
  return keys::linkType(c.port(), copy(c.line, position("type", c.line) + 4, 6));
}

// Whether a text names a VLAN number of more than one digit (a word of digits only).
bool namesLongVlan(std::string_view text) {
  // Goes through the text blank by blank: "2 13" is true because of "13", while "2 3" and "all"
  // are false. Doubled blanks give empty words, which the size test passes over.
  std::size_t start = 0;
  while (start < text.size()) {
    // After the last word `find` returns npos; the minimum turns that into the end of the text, so
    // the word is still tested and the next `start` ends the loop.
    std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    if (word.size() > 1 && word.find_first_not_of("0123456789") == std::string_view::npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// "end" typed at a view prompt, in any view.
bool typedEnd(std::string_view line) {
  // Both ends of the line are checked, so "[switch-vlan2]end" counts, but a longer command that
  // merely finishes in "end" does not, nor does a prompt without an opening bracket such as
  // "rommon>".
  return (startsWith(line, "<") || startsWith(line, "[")) &&
         (endsWith(line, "]end") || endsWith(line, ">end"));
}

// `count` characters after the first blank of the line.
std::string afterFirstBlank(std::string_view line, std::size_t count) {
  // With a count of 4, "[switch-Ethernet0/1]speed 100" gives "100": a shorter rest is returned as
  // it is and a longer one is cut off. Without a blank the position is 0 and the cut would start
  // at the prompt, so the calling rules test for the blank after their command word.
  return copy(line, position(" ", line) + 1, count);
}

void joinCurrentPort(Command& c, std::string_view vlan) {
  // The port comes from the interface tag, so a caller in a VLAN view has to set
  // `lab.interfaceTag` first; in an Ethernet view the rule that entered it has already done so.
  joinVlan(c.store(), c.device, c.port(), vlan);
}

std::string superPasswordAnswer(Command& c) {
  // A password that came with a loaded file stands in when no super password is set.
  std::string expected = c.read(keys::kSuperPassword);
  if (expected.empty()) expected = c.read(keys::kSecondSuperPassword);
  // `substr` throws when it starts past the end of the line; the rule's test has already
  // established that the line begins with the whole password prompt. The rest must match exactly,
  // and a wrong answer leads back to the user view.
  return c.line.substr(switch_texts::kPasswordPrompt.size()) == expected ? c.systemView()
                                                                         : c.userView();
}

// "[switch]undo vlan 3" without its first two words leaves "3". The number is taken out of the
// shared section first and then out of this switch's own; in both, the member entry is written
// empty, not deleted.
std::string deleteVlan(Command& c) {
  c.lab.currentVlan = dropWords(c.line, 2);
  Store& store = c.store();
  delvlanh(store, c.lab.currentVlan, sharedVlans(c));
  delvlan(store, c.lab.currentVlan);
  store.writeString(keys::kSharedSection, keys::vlanMembers(c.lab.currentVlan), "");
  delvlanz(store, c.device, c.lab.currentVlan, c.read(keys::kVlanList));
  c.write(keys::vlanMembers(c.lab.currentVlan), "");
  return c.stay();
}

std::string vlanViewPortRange(Command& c) {
  // port e0/a to e0/b
  std::string first = copy(c.line, position("/", c.line) + 1, 1);
  // In "[switch-vlan3]port e0/2 to e0/4" the first port is the one character after the first "/",
  // here "2", and the last port is the final character, "4". Ports are therefore single digits.
  std::string last = cut::lastCharacter(c.line);
  // Without a "/" the cut falls on the line's opening bracket, which is no digit, so nothing is
  // joined. Both texts hold one character, so comparing them as strings compares the digits; a
  // backwards range such as 4 to 2 also changes nothing.
  if (!isUpToThreeDigits(first) || !isUpToThreeDigits(last) || last < first) return c.stay();
  // Counts in characters, '2', '3', '4', which works because the digits are consecutive in the
  // character set. The interface tag is left on the last port joined, here "f4".
  for (char n = first[0]; n <= last[0]; ++n) {
    c.lab.currentVlan = vlanOfPrompt(c.line);
    if (c.lab.currentVlan.empty()) break;
    c.lab.interfaceTag = std::string("f") + n;
    joinCurrentPort(c, c.lab.currentVlan);
  }
  return c.stay();
}

// "[switch-Ethernet0/3]port access vlan 10" gives "10". The own list is checked first and the
// shared one only when that fails; a line without a number, or with a VLAN unknown to both, leaves
// the port where it was.
std::string accessVlan(Command& c) {
  c.lab.currentVlan = cut::afterWordAndBlank(c.line, "vlan");
  if (c.lab.currentVlan.empty()) return c.stay();
  std::string own = c.read(keys::kVlanList);
  if (!vlanListed(own, c.lab.currentVlan)) {
    // A VLAN that some switch created is learned here; one that no switch knows is not.
    if (!vlanListed(sharedVlans(c), c.lab.currentVlan)) return c.stay();
    // Each item is closed by its own "|", so "1|2|" becomes "1|2|10|". The list has to be extended
    // before the port joins, or the port would be in a VLAN that this switch does not list.
    c.write(keys::kVlanList, own + c.lab.currentVlan + "|");
  }
  joinCurrentPort(c, c.lab.currentVlan);
  return c.stay();
}

std::string enterVlanInterface(Command& c) {
  // The 6 is the length of " vlan " with both blanks: from "]interface vlan 2" the cut starts
  // right at "2".
  std::string n = copy(c.line, position(" vlan ", c.line) + 6);
  // VLAN 1 always exists; any other needs a switch that created it.
  if (n != "1" && !vlanListed(sharedVlans(c), n)) {
    c.screen.addLine(switch_texts::kVlanNotCreated);
    return c.stay();
  }
  // Entering the view is enough to make this the management VLAN, before any address is typed. The
  // tag "v2" then stands for the interface in the address rules that follow.
  c.write(keys::kManagementVlan, n);
  c.lab.interfaceTag = "v" + n;
  return c.view("Vlan-interface" + n);
}

std::string defaultRoute(Command& c) {
  // ip route-static 0.0.0.0 0.0.0.0 GATEWAY. A switch keeps no other routes: any other
  // route leaves the gateway as it was.
  if (startsWith(dropWords(c.line, 2), "0.0.0.0 0.0.0.0 ")) {
    // The two groups of zeros with their blanks take 7 + 1 + 7 + 1 = 16 characters, so the cut
    // starts at the gateway. It goes to the same key as the "default gateway" rule, and the later
    // of the two commands wins.
    c.write(keys::gateway(c.device), copy(c.line, position("0.0.0.0", c.line) + 16));
  }
  return c.stay();
}

std::string linkType(Command& c) {
  // A trunk leaves its access VLAN, is tagged and permits nothing until told.
  c.write(linkTypeKey(c), "yes");
  // `vlanRow` and `shrun` look at the access VLAN entry on its own, so one left behind would still
  // count as the port's VLAN.
  c.store().deleteKey(c.device, keys::accessVlan(c.port()));
  // The displays follow a trunk only when its encapsulation entry is filled at both ends, so this
  // write spares the user the separate encapsulation command.
  c.write(keys::trunkEncapsulation(c.port()), "yes");
  // This also runs when the command is repeated on a port that is a trunk already, and then drops
  // the VLANs permitted so far.
  c.write(keys::trunkAllowed(c.port()), "");
  return c.stay();
}

std::string trunkPermitsVlans(Command& c) {
  // The ids are run together ("23"); "all" replaces whatever was permitted. So the list can
  // only hold VLANs of one digit: a longer number would read as several VLANs.
  std::string ids = cut::afterWordAndBlank(c.line, "vlan");
  // Checked before anything is written, so "2 13" is refused as a whole and the "2" is not added
  // either.
  if (namesLongVlan(ids)) {
    c.screen.addLine(switch_texts::kVlanIdError);
    return c.stay();
  }
  std::string key = keys::trunkAllowed(c.port());
  // Permitting "2" and later "3" stores "23", because new ids go behind the ones already there.
  c.write(key, ids == "all" ? ids : c.read(key) + ids);
  return c.stay();
}

// The rule has already run `ckip` on the line. Interface 1 is written twice, under the switch's
// own address, which `shrun` prints, and under the interface; any other VLAN interface leaves the
// switch's own address alone.
std::string vlanInterfaceAddress(Command& c) {
  std::string address = ckmk(dropWords(c.line, 2));
  // VLAN interface 1 carries the switch's management address.
  if (c.tag() == "v1") c.write(keys::address(c.device), address);
  c.write(keys::address(c.port()), address);
  return c.stay();
}

// The rules in the order they are tried; the first whose test holds decides.
const SwitchRule kRules[] = {
    {"malformed address",
     [](std::string_view p) { return has(p, "..") || has(p, ". ") || has(p, " ."); },
     [](Command& c) { return c.unrecognised(); }},
    {"enter system view", [](std::string_view p) { return has(p, ">sys"); },
     [](Command& c) {
       c.screen.addLine(switch_texts::kEnterSystemView);
       // The returned password prompt starts the next line, and the "super password answer" rule
       // recognises it there. The explicit `std::string` gives both returns of the lambda the same
       // type.
       if (!c.read(keys::kSuperPassword).empty()) return std::string(switch_texts::kPasswordPrompt);
       return c.systemView();
     }},
    {"super password answer",
     [](std::string_view p) { return startsWith(p, switch_texts::kPasswordPrompt); },
     superPasswordAnswer},
    {"end: back to the user view", [](std::string_view p) { return typedEnd(p); },
     [](Command& c) { return c.userView(); }},
    {"restart",
     [](std::string_view p) {
       // The two "rommon" commands must be the whole line, while "reload" may stand anywhere. The
       // returned text is also a signal: the console compares it with `kRestart` and then starts
       // the switch again.
       return p == "rommon>reset" || p == "rommon>boot" || has(p, "reload");
     },
     [](Command&) { return std::string(switch_texts::kRestart); }},
    {"ping", [](std::string_view p) { return has(p, "]ping"); },
     [](Command& c) {
       c.lab.pingTarget = dropWords(c.line);
       bool reachable = pcping(c.lab, c.lab.pingSource(), c.lab.pingTarget);
       // The ping itself runs whichever console is active; its outcome is written only when that
       // is the switch console.
       if (c.lab.activeConsoleKind == ConsoleKind::Switch) yesno(c.lab, c.screen, reachable);
       return c.stay();
     }},
    {"system name", [](std::string_view p) { return has(p, "]sysname "); },
     [](Command& c) {
       // The name is kept twice: `lab.promptName` serves the prompts from now on, and the stored
       // host name is what the console reads back at a restart.
       c.lab.promptName = dropWords(c.line);
       c.write(keys::kHostname, c.lab.promptName);
       return c.systemView();
     }},
    {"super password", [](std::string_view p) { return has(p, "]super password "); },
     [](Command& c) {
       c.write(keys::kSuperPassword, dropWords(c.line, 2));
       return c.stay();
     }},
    {"create VLAN", [](std::string_view p) { return has(p, "]vlan "); },
     [](Command& c) {
       c.lab.currentVlan = dropWords(c.line);
       // The shared list lets other switches learn the VLAN, and the switch's own list is what its
       // VLAN table shows.
       addToList(c.store(), keys::kSharedSection, keys::kVlanList, c.lab.currentVlan);
       addToList(c.store(), c.device, keys::kVlanList, c.lab.currentVlan);
       return c.view("vlan" + c.lab.currentVlan);
     }},
    {"delete VLAN", [](std::string_view p) { return has(p, "]undo vlan "); }, deleteVlan},
    {"VLAN view: one port",
     [](std::string_view p) { return inVlanView(p) && has(p, "]port ") && !has(p, "to"); },
     [](Command& c) {
       c.lab.currentVlan = vlanOfPrompt(c.line);
       // "[switch-vlan3]port e0/5" sets the tag "f5" and joins that port to VLAN 3. The tag has to
       // be set before the join, which takes its port from it.
       c.lab.interfaceTag = "f" + cut::lastCharacter(c.line);
       if (!c.lab.currentVlan.empty()) joinCurrentPort(c, c.lab.currentVlan);
       return c.stay();
     }},
    {"VLAN view: port range",
     [](std::string_view p) {
       return inVlanView(p) && hasAll(p, {"]port ", "to"});
     },
     vlanViewPortRange},
    {"access VLAN",
     [](std::string_view p) {
       return hasAll(p, {"Ethernet", "]port acc", " vlan"});
     },
     accessVlan},
    {"undo access VLAN",
     [](std::string_view p) {
       return hasAll(p, {"Ethernet", "]undo port acc", " vlan"});
     },
     [](Command& c) {
       // Only the port decides what is undone; the VLAN number typed on the line is not looked at.
       delvljk(c.store(), c.port());
       return c.stay();
     }},
    {"enter VLAN interface",
     [](std::string_view p) {
       return hasAll(p, {"]int", " vlan "});
     },
     enterVlanInterface},
    {"enter Ethernet interface",
     [](std::string_view p) {
       return hasAll(p, {"]int", " e"});
     },
     [](Command& c) {
       // "interface ethernet0/3" gives the tag "f3" and the view "Ethernet0/3". The commands typed
       // in that view rely on the tag to reach their port's keys.
       std::string n = cut::lastCharacter(c.line);
       c.lab.interfaceTag = "f" + n;
       return c.view("Ethernet0/" + n);
     }},
    {"default gateway", [](std::string_view p) { return has(p, "]ip de"); },
     [](Command& c) {
       c.write(keys::gateway(c.device), dropWords(c.line, 2));
       return c.stay();
     }},
    {"default route", [](std::string_view p) { return has(p, "]ip route-static"); }, defaultRoute},
    {"link type",
     [](std::string_view p) { return inInterfaceView(p) && has(p, "]port link-type"); }, linkType},
    {"undo link type",
     [](std::string_view p) { return inInterfaceView(p) && has(p, "]undo port link-type"); },
     [](Command& c) {
       c.store().deleteKey(c.device, linkTypeKey(c));
       return c.stay();
     }},
    {"trunk permits VLANs",
     [](std::string_view p) { return inInterfaceView(p) && has(p, "]port trunk permit vlan"); },
     trunkPermitsVlans},
    {"trunk encapsulation",
     [](std::string_view p) {
       return inInterfaceView(p) && hasAll(p, {"]port trunk encap", " dot1q"});
     },
     [](Command& c) {
       c.write(keys::trunkEncapsulation(c.port()), "yes");
       return c.stay();
     }},
    {"undo trunk encapsulation",
     [](std::string_view p) {
       return inInterfaceView(p) && hasAll(p, {"]undo port trunk encap", " dot1q"});
     },
     [](Command& c) {
       // Emptying the entry is enough, since the displays test it for being empty. The link type
       // and the permitted VLANs stay as they are.
       c.write(keys::trunkEncapsulation(c.port()), "");
       return c.stay();
     }},
    {"isolate-user-VLAN on", [](std::string_view p) { return has(p, "]isolate-user-vlan enable"); },
     [](Command& c) {
       // The VLAN id digit of the VLAN-view prompt, just before its "]": the key holds one
       // character, so a VLAN of more digits is refused rather than kept as its last digit.
       if (inVlanView(c.line) && namesLongVlan(vlanOfPrompt(c.line))) {
         c.screen.addLine(switch_texts::kVlanIdError);
         return c.stay();
       }
       c.write(keys::kIsolateUserVlan, copy(c.line, position("]", c.line) - 1, 1));
       return c.stay();
     }},
    {"isolate-user-VLAN off",
     [](std::string_view p) { return has(p, "]isolate-user-vlan disable"); },
     [](Command& c) {
       c.write(keys::kIsolateUserVlan, "");
       return c.stay();
     }},
    {"secondary VLANs",
     [](std::string_view p) {
       return hasAll(p, {"isolate-user-vlan ", "secondary "});
     },
     [](Command& c) { return c.stay(); }},
    // The ports are kept whole, as typed ("ethernet0/1 to ethernet0/3").
    {"monitor port", [](std::string_view p) { return has(p, "monitor-port "); },
     [](Command& c) {
       c.write(keys::kMonitorPort, trim(after(c.line, "monitor-port ")));
       return c.stay();
     }},
    {"mirrored ports with observer",
     [](std::string_view p) {
       // Has to be tried before "mirrored port", whose test also holds for this line and would
       // store the observing port as part of the mirrored ones.
       return hasAll(p, {"port mirror ", "observing-port "});
     },
     [](Command& c) {
       c.write(keys::kPortMirror, trim(before(after(c.line, "port mirror "), "observing-port ")));
       c.write(keys::kMonitorPort, trim(after(c.line, "observing-port ")));
       return c.stay();
     }},
    {"mirrored port", [](std::string_view p) { return has(p, "port mirror "); },
     [](Command& c) {
       c.write(keys::kPortMirror, trim(after(c.line, "port mirror ")));
       return c.stay();
     }},
    {"spanning tree on", [](std::string_view p) { return has(p, "]stp e"); },
     [](Command& c) {
       // Only the first letter after "stp " decides between on and off; a line with another letter
       // there falls through to the settings rule.
       c.write(keys::kSpanningTree, "yes");
       return c.stay();
     }},
    {"spanning tree off", [](std::string_view p) { return has(p, "]stp d"); },
     [](Command& c) {
       c.write(keys::kSpanningTree, "");
       return c.stay();
     }},
    {"spanning tree settings", [](std::string_view p) { return has(p, "]stp "); },
     [](Command& c) { return c.stay(); }},
    {"shut down", [](std::string_view p) { return has(p, "]shut") && inSubView(p); },
     [](Command& c) {
       // This key is named by the interface tag alone.
       c.write(keys::switchShutdown(c.tag()), "no");
       return c.stay();
     }},
    {"VLAN interface address",
     [](std::string_view p) { return has(p, "]ip ad") && inVlanInterfaceView(p) && ckip(p); },
     vlanInterfaceAddress},
    {"no VLAN interface address",
     [](std::string_view p) { return has(p, "]no ip ad") && inVlanInterfaceView(p); },
     [](Command& c) {
       c.write(keys::address(c.device), "");
       c.write(keys::address(c.port()), "");
       return c.stay();
     }},
    {"VTP domain", [](std::string_view p) { return has(p, "]vtp domain"); },
     [](Command& c) {
       c.write(keys::kVtpDomain, cut::afterWordAndBlank(c.line, "domain"));
       return c.stay();
     }},
    {"VTP password", [](std::string_view p) { return has(p, "]vtp password"); },
     [](Command& c) {
       // A VTP client finds a server only if domain and password are equal on both switches, so a
       // change here can alter which VLANs `shvln` lists.
       c.write(keys::kVtpPassword, cut::afterWordAndBlank(c.line, "password"));
       return c.stay();
     }},
    {"VTP mode", [](std::string_view p) { return has(p, "]vtp server") || has(p, "]vtp client"); },
     [](Command& c) {
       // These exact words are compared by the displays: "client" makes `shvln` look for a server
       // over the trunks, and "server" lets this switch be found as one.
       c.write(keys::kVtpMode, has(c.line, "]vtp server") ? "server" : "client");
       return c.stay();
     }},
    {"copy from TFTP", [](std::string_view p) { return has(p, "]copy tftp"); },
     [](Command&) { return std::string(switch_texts::kTftpPrompt); }},
    {"copy flash", [](std::string_view p) { return has(p, "]copy flash"); },
     [](Command& c) { return c.stay(); }},
    // "reset saved-configuration" also contains "save"; it clears the saved configuration
    // further down instead of overwriting it with the current one.
    {"save configuration",
     [](std::string_view p) {
       // In the switch console, "display saved-configuration" does not get as far as this test,
       // because displays are run before the interpreter is called.
       return has(p, "]copy run") || has(p, "]write") || (has(p, "save") && !has(p, "reset save"));
     },
     [](Command& c) {
       bool saved = saveConfiguration(c.lab, false);
       c.screen.addLine(saved ? switch_texts::kSaved : switch_texts::kSaveFailed);
       c.screen.addLine("");
       return c.stay();
     }},
    {"restore saved configuration", [](std::string_view p) { return has(p, "]copy sta"); },
     [](Command& c) {
       restoreConfiguration(c.lab);
       return c.stay();
     }},
    {"clear current configuration",
     [](std::string_view p) { return has(p, "]delete run") || has(p, "reset curr"); },
     [](Command& c) {
       clearCurrentConfiguration(c.lab);
       c.screen.addLine(switch_texts::kCurrentCleared);
       c.screen.addLine("");
       return c.stay();
     }},
    {"clear saved configuration",
     [](std::string_view p) { return has(p, "]delete sta") || has(p, "reset save"); },
     [](Command& c) {
       clearSavedConfiguration(c.lab);
       c.screen.addLine(switch_texts::kSavedCleared);
       c.screen.addLine("");
       return c.stay();
     }},
    {"FTP user view", [](std::string_view p) { return has(p, "]local-user ftp"); },
     [](Command& c) { return c.view("luser-ftp"); }},
    {"remote-login lines",
     [](std::string_view p) {
       return hasAll(p, {"]user", " vty 0 "});
     },
     [](Command& c) {
       // "user-interface vty 0 4" opens the view "ui-vty0-4". The login rules below recognise it
       // by "ui-vty0-" in the prompt and write keys that do not depend on the tag.
       c.lab.interfaceTag = "vty";
       return c.view("ui-vty0-" + cut::lastCharacter(c.line));
     }},
    {"remote-login password",
     [](std::string_view p) {
       return hasAll(p, {"ui-vty0-", "set auth", "simple"});
     },
     [](Command& c) {
       c.write(keys::kVtyPassword, cut::afterWordAndBlank(c.line, "simple"));
       return c.stay();
     }},
    {"remote-login password mode",
     [](std::string_view p) {
       return hasAll(p, {"ui-vty0-", "password"});
     },
     [](Command& c) {
       // "authentication-mode password" names no password: the one set stays (a cut after a
       // missing "simple" would store a piece of the prompt instead).
       if (has(c.line, "simple"))
         c.write(keys::kVtyPassword, cut::afterWordAndBlank(c.line, "simple"));
       return c.stay();
     }},
    {"remote login allowed",
     [](std::string_view p) {
       return hasAll(p, {"ui-vty0-", "privileg"});
     },
     [](Command& c) {
       // `shrun` prints this entry as it stands, so the stored word is also the configuration line
       // the user sees.
       c.write(keys::kVtyLogin, "login");
       return c.stay();
     }},
    {"duplex",
     [](std::string_view p) {
       return hasAll(p, {"]duplex ", "Ethernet"});
     },
     [](Command& c) {
       c.write(keys::duplex(c.port()), afterFirstBlank(c.line, 4));
       return c.stay();
     }},
    {"speed",
     [](std::string_view p) {
       return hasAll(p, {"]speed ", "Ethernet"});
     },
     [](Command& c) {
       c.write(keys::speed(c.port()), afterFirstBlank(c.line, 4));
       return c.stay();
     }},
    {"crossover",
     [](std::string_view p) {
       return hasAll(p, {"]mdi ", "Ethernet"});
     },
     [](Command& c) {
       // Six characters are kept here instead of four, enough for a word such as "across".
       c.write(keys::crossover(c.port()), afterFirstBlank(c.line, 6));
       return c.stay();
     }},
    {"flow control on",
     [](std::string_view p) {
       return hasAll(p, {"]flow-", "Ethernet"});
     },
     [](Command& c) {
       c.write(keys::flowControl(c.port()), "yes");
       return c.stay();
     }},
    {"flow control off",
     [](std::string_view p) {
       return hasAll(p, {"]undo flow-", "Ethernet"});
     },
     [](Command& c) {
       // The "flow control on" rule does not catch this line, because its test wants "flow-"
       // directly after the bracket.
       c.store().deleteKey(c.device, keys::flowControl(c.port()));
       return c.stay();
     }},
    {"link aggregation", [](std::string_view p) { return has(p, "]link-a"); },
     [](Command& c) {
       // All that follows the command word is kept as typed, and the link aggregation display
       // prints it unchanged.
       c.write(keys::kLinkAggregation, dropWords(c.line));
       return c.stay();
     }},
    {"undo link aggregation", [](std::string_view p) { return has(p, "]undo link-a"); },
     [](Command& c) {
       c.write(keys::kLinkAggregation, "");
       return c.stay();
     }},
    {"routing on", [](std::string_view p) { return has(p, "]ip routing") || has(p, "]rip"); },
     [](Command& c) {
       c.write(keys::kIpRouting, "yes");
       return c.stay();
     }},
    {"routing off", [](std::string_view p) { return has(p, "]undo ip routing"); },
     [](Command& c) {
       c.store().deleteKey(c.device, keys::kIpRouting);
       return c.stay();
     }},
    {"quit", [](std::string_view p) { return has(p, "quit"); },
     [](Command& c) {
       // From the system view to the user view; from anywhere else to the system view.
       return cut::upTo(c.line, "]") == c.systemView() ? c.userView() : c.systemView();
     }},
    {"anything else", [](std::string_view) { return true; },
     [](Command& c) { return c.line.empty() ? c.userView() : c.unrecognised(); }},
};

}  // namespace

std::string swto(Lab& lab, Terminal& screen, const std::string& line) {
  // Opened before the rule runs and closed when the function returns, so one batch spans all the
  // store writes of a command.
  Store::Batch batch(lab.store());
  Command command{lab, screen, line, lab.currentSwitch};
  // The last rule accepts any line, so the fallback only matters if that rule is removed. Its
  // argument is evaluated on each call, even when a rule has answered. The console reports an
  // answer equal to the line as not recognised, unless the line ends in a prompt bracket.
  return runFirstRule<Command>(kRules, line, command).value_or(command.unrecognised());
}

}  // namespace lanmora
