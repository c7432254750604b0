// One running program: its folder, its configuration store, its settings, and every value the
// consoles, the engine and the workspace share while it runs. There are no globals: whoever
// needs a shared value is given the Lab.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/program_folder.h"
#include "core/shell.h"
#include "core/store.h"
#include "core/terminal.h"
#include "core/timers.h"

namespace lanmora {

// Which console was activated last. A console's ping leaves from it and the completion lookup
// takes its word list from it; "Host" stands for "neither router nor switch console".
enum class ConsoleKind { Host, Router, Switch };

// Where a ping is asked from: the console kind and the device each console stands for. The ping
// leaves from the device of the kind; the engine also reads the switch's isolate-user VLAN,
// whatever the kind.
struct PingSource {
  ConsoleKind console = ConsoleKind::Host;
  std::string router = "ROA";
  std::string switchTag = "SWA";
  std::string host = "PCA";

  // The device the ping leaves from.
  const std::string& device() const;
  // The same source with `tag` the device of console `kind`, and that console asking.
  PingSource askedFrom(ConsoleKind kind, std::string_view tag) const;

  bool operator==(const PingSource&) const = default;
};

// Values of the program's own settings file (not the configuration store). Absent settings
// read as their defaults.
class Settings {
 public:
  explicit Settings(const std::filesystem::path& file);
  // The root password of the host shells.
  std::string rootPassword() const;
  // The RADIUS key the switches show in their current configuration.
  std::string radiusKey() const;
  const Store& store() const { return store_; }

 private:
  Store store_;
};

// Values shared by the three console windows (one each for the program).
struct ConsoleShared {
  std::size_t lineMark = 0;       // screen lines when the last command ran
  std::size_t historyOffset = 0;  // how far command recall stands back from the line mark
  std::size_t wordCount = 0;      // length of the last word of the line ("kn")
  int lastKey = 32;               // last key released; starts as the blank key
};

// Access-list values kept between router commands (one set for all routers).
struct AclValues {
  std::string number;      // current ACL number
  std::string ruleBuffer;  // rules typed since the last binding, each followed by "|"
  std::string natAddress;  // first address of the last NAT address group
};

// Values of the ROM monitor and the boot menu, shared by all routers (one router console serves
// them all).
struct RomMonitorValues {
  std::string ipAddress;
  std::string subnetMask;
  std::string tftpServer;  // also set by the system-view upgrade dialogue
  std::string tftpFile;
  // Places in the boot text, taken each time the boot menu opens: the ends of the boot menu, of
  // the speed menu and of the "Downloading ...CC" mark. Zero until the menu has opened once.
  std::size_t menuEnd = 0;
  std::size_t speedMenuEnd = 0;
  std::size_t downloadMark = 0;
  // "#" marks the simulated download has still to write.
  int progressTicks = 0;
};

// Values of the reachability engine. One run sets them as it goes and the filter and delivery
// checks read them from here; they stay as the last run left them (the overview shows the two
// VLANs), and a value a run does not reach keeps the previous run's.
struct ReachabilityValues {
  std::string target;              // address the run is asked about
  std::string sourceAddress;       // address part of the source's address value
  std::string sourceMask;          // the source's address value from its first blank on
  std::string sourceGateway;       // dotted address, "1" when none, or "router"
  std::string sourcePort;          // port the ping leaves from
  std::string sourceDevice;        // first three characters of the source port
  std::string sourceVlan;          // "1" when empty
  std::string sourceNetwork;       // netid of the source's address value
  std::string destinationPort;     // port owning the target (a host's: its switch port)
  std::string destinationDevice;   // first three characters of the destination port
  std::string destinationVlan;     // kept from the previous run for a router interface
  std::string destinationGateway;  // starts as "router"
  std::string destinationNetwork;  // netid of the address value searchjk matched
  std::string hopRouter;           // router examined last; its "firewall default" applies
  std::string isolateVlan;         // "pvlan" of the current switch
  std::string matchedAddress;      // address value of the key searchjk matched last
  ConsoleKind sourceConsole = ConsoleKind::Host;  // the console kind the run was asked from

  bool operator==(const ReachabilityValues&) const = default;
};

// The last question put to the reachability engine, kept so that its decision can be explained
// afterwards: the source, the target, the answer, and the engine's values before the run.
struct PingQuestion {
  bool asked = false;
  PingSource source;
  std::string target;
  bool answer = false;
  ReachabilityValues before;
};

// What a console does with a line of the remote-login dialogue (a telnet command or the answer
// to the remote-login password prompt).
struct RemoteLoginReply {
  enum class Prompt {
    Own,   // the console's own next prompt
    Text,  // `promptText` (the remote-login password prompt)
    None,  // nothing: the same window now shows the target's screen
  };
  std::string line;  // a message line written first ("connect error!"), or empty
  Prompt prompt = Prompt::Own;
  std::string promptText;
  bool consoleSwitched = false;  // another console was opened: the window does not refocus
};

// Notifications from lower layers to whoever composes the program (the overview window, the
// workspace labels, the console openers). Unset hooks do nothing.
struct LabHooks {
  // A console command has run: the configuration overview is rebuilt when it is shown.
  std::function<void()> commandDone;
  // A console window closed: the workspace click (pending end cleared, redraw).
  std::function<void()> consoleClosed;
  // The host shell set an address: the host's address label shows it and becomes visible.
  std::function<void(const std::string& host, const std::string& address)> hostAddressSet;
  // A remote login opens the console of another device (by its tag).
  std::function<void(const std::string& tag)> openConsole;
  // The remote-login dialogue of every console kind, given the console's trimmed command line.
  std::function<RemoteLoginReply(ConsoleKind console, const std::string& line)> remoteLogin;
};

struct LabOptions {
  std::filesystem::path folder;  // program folder
  Shell* shell = nullptr;        // required
};

class Lab {
 public:
  static constexpr std::string_view kStoreFile = "sim.ini";
  static constexpr std::string_view kSavedFile = "sims.ini";
  static constexpr std::string_view kSnapshotFile = "simb.ini";
  static constexpr std::string_view kSettingsFile = "settings.ini";
  // Where the file dialogs of topology files start, and the experiments' networks lie.
  static constexpr std::string_view kExperimentsFolder = "sy";

  // The start-up sequence that needs no window: locks the folder (StartupError when another
  // program holds it), opens the store, deletes and seeds sim.ini, sets the start-up values.
  explicit Lab(LabOptions options);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path pathOf(std::string_view name) const { return folder_ / name; }
  // True for the files the program keeps for itself in its folder (the store, the saved
  // configuration, the snapshot, the settings, the lock): no save may replace them.
  bool isProgramFile(const std::filesystem::path& file) const;
  Store& store() { return store_; }
  const Store& store() const { return store_; }
  Shell& shell() { return *shell_; }
  Timers& timers() { return timers_; }
  const Settings& settings() const { return settings_; }

  // The remote-login dialogue for a console line; without a dialogue (a console alone, in a
  // test) every login answers "connect error!".
  RemoteLoginReply remoteLogin(ConsoleKind kind, const std::string& line);

  // Runs a command or menu action: an error that aborts it reaches the person as a message.
  void dispatch(const std::function<void()>& action);

  // The main window's show handler: every console transcript back to its fresh screen.
  void resetTranscripts();
  Rows& transcript(std::string_view tag);

  // Deletes sim.ini and writes the start-up seeds: VLAN 1 with all eight ports on every switch,
  // then the empty first annotation.
  void seedStore();

  // The source of a ping typed in the active console.
  PingSource pingSource() const {
    return {activeConsoleKind, currentRouter, currentSwitch, currentHost};
  }

  // Shared current-device values: the device each console window stands for.
  std::string currentRouter = "ROA";
  std::string currentSwitch = "SWA";
  std::string currentHost = "PCA";
  std::string interfaceTag;  // tag (or "vty") of the view entered last, any console
  std::string currentVlan;   // the VLAN named last by a VLAN command, on any switch
  std::string promptName = "Quidway";
  ConsoleKind activeConsoleKind = ConsoleKind::Host;
  ConsoleShared console;

  std::string pingTarget;
  std::string telnetTarget = "1";  // pending telnet target
  AclValues acl;
  RomMonitorValues rom;
  ReachabilityValues reach;
  PingQuestion lastPing;
  bool submissionAllowed = true;
  std::string machineIdentity;  // read once at start-up

  LabHooks hooks;

 private:
  std::filesystem::path folder_;
  Shell* shell_;
  FolderLock lock_;
  Settings settings_;
  Store store_;
  Timers timers_;
  std::map<std::string, Rows, std::less<>> transcripts_;
};

}  // namespace lanmora
