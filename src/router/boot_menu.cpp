// The router console's software-upgrade and password-recovery procedures: the reboot message,
// the password-protected boot menu with its serial download, the ROM monitor's TFTP download
// and the TFTP upgrade from the system view. Nothing is transferred: each download checks the
// cabling and addressing a real one would need and then shows a bar of "#" marks. The only
// lasting mark of an upgrade is the router's "falsh" key, set by the interpreter.
#include "core/address.h"
#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "core/utf8.h"
#include "engine/reachability.h"
#include "router/router_console.h"
#include "router/router_texts.h"

namespace lanmora {

namespace {

// The "#" marks of each download.
constexpr int kSerialDownloadMarks = 200;
constexpr int kUpgradeMarks = 210;
constexpr int kRomTftpMarks = 220;
constexpr int kProgressStepMs = 100;

// The host that plays the TFTP server.
constexpr std::string_view kTftpHost = "PCA";

}  // namespace

bool RouterConsole::isBootMenuLine(const std::string& line) {
  return startsWith(line, router_texts::kBootPasswordPrompt) ||
         contains(line, router_texts::kSetBootPassword) || contains(line, "(1-5):") ||
         contains(line, "(1-4):");
}

void RouterConsole::bootMenu(const std::string& line) {
  const std::string_view boot = router_texts::kBootText;
  const RomMonitorValues& rom = lab_.rom;
  if (startsWith(line, router_texts::kBootPasswordPrompt)) {
    checkBootPassword(line);
  } else if (contains(line, router_texts::kSetBootPassword)) {
    lab_.store().writeString(lab_.currentRouter, keys::kBootPassword, after(line, ":"));
    screen_.write(boot.substr(0, rom.menuEnd));
  } else if (contains(line, "(1-5):1") || contains(line, "(1-5):2")) {
    screen_.write(boot.substr(rom.menuEnd, rom.speedMenuEnd - rom.menuEnd));
  } else if (contains(line, "(1-5):3")) {
    screen_.write(router_texts::kSetBootPassword);
  } else if (contains(line, "(1-4):1") || contains(line, "(1-4):2") || contains(line, "(1-4):3")) {
    if (!consoleCabledToPc()) {
      screen_.addLine(router_texts::kConsoleNotToPc);
      return;
    }
    // The download text runs to the end of the "Downloading ...CC" line, its line break included.
    std::size_t end = boot.find('\n', rom.downloadMark);
    end = end == std::string_view::npos ? boot.size() : end + 1;
    screen_.write(boot.substr(rom.speedMenuEnd, end - rom.speedMenuEnd));
    startProgress(kSerialDownloadMarks);
  } else {
    // Exit, reboot and any other choice lead back to the user view.
    screen_.clear();
    screen_.write(userView());
  }
}

// The typed password is what follows the question, nine bytes at most.
void RouterConsole::checkBootPassword(const std::string& line) {
  std::size_t start = router_texts::kBootPasswordPrompt.size();
  std::string typed(utf8::piece(line, start, 9));
  if (typed != lab_.store().readString(lab_.currentRouter, keys::kBootPassword)) {
    screen_.addLine("");
    screen_.write(userView());
    return;
  }
  openBootMenu();
}

void RouterConsole::openBootMenu() {
  const std::string_view boot = router_texts::kBootText;
  RomMonitorValues& rom = lab_.rom;
  rom.menuEnd = boot.find(router_texts::kBootMenuMark) + router_texts::kBootMenuMark.size();
  rom.speedMenuEnd = boot.find(router_texts::kSpeedMenuMark) + router_texts::kSpeedMenuMark.size();
  rom.downloadMark = boot.find(router_texts::kDownloadMark) + router_texts::kDownloadMark.size();
  screen_.clear();
  screen_.write(boot.substr(0, rom.menuEnd));
}

void RouterConsole::continueAfter(const std::string& answer) {
  if (answer == router_texts::kReboot) {
    reboot();
  } else if (answer == router_texts::kUpgradeAnswer) {
    upgradeFromSystemView();
  } else if (answer == router_texts::kXmodemAnswer) {
    xmodemFromRomMonitor();
  } else if (startsWith(answer, router_texts::kDownloadPrefix)) {
    tftpFromRomMonitor();
  }
}

// No prompt follows the message: Ctrl+B asks for the boot menu password, Enter on the empty
// line below gives the user view.
void RouterConsole::reboot() {
  screen_.clear();
  screen_.addLine(router_texts::kPressCtrlB);
  lab_.promptName =
      lab_.store().readString(lab_.currentRouter, keys::kHostname, keys::kDefaultHostname);
  closingBracket_ = '>';
}

bool RouterConsole::consoleCabledToPc() const {
  std::string console = portOf(lab_.currentRouter, "console");
  return startsWith(lab_.store().readString(lab_.currentRouter, keys::cable(console)), "PC");
}

// The first mark comes after the interval the command set (two seconds), the others follow
// every tenth of a second.
void RouterConsole::startProgress(int ticks) {
  lab_.rom.progressTicks = ticks;
  Timers& timers = lab_.timers();
  timers.start(TimerId::RouterProgress, timers.interval(TimerId::RouterProgress));
}

void RouterConsole::tick() {
  Timers& timers = lab_.timers();
  timers.setInterval(TimerId::RouterProgress, kProgressStepMs);
  RomMonitorValues& rom = lab_.rom;
  if (rom.progressTicks > 0) {
    screen_.write(router_texts::kProgressMark);
    --rom.progressTicks;
    return;
  }
  timers.stop(TimerId::RouterProgress);
  screen_.addLine(router_texts::kProgressDone);
  screen_.addLine("");
  screen_.write(systemView());
}

// The TFTP server must be host PCA, answering pings from the router.
void RouterConsole::upgradeFromSystemView() {
  std::string host(kTftpHost);
  std::string server(before(lab_.store().readString(host, keys::address(host), "11 1"), " "));
  if (lab_.rom.tftpServer == server && pcping(lab_, lab_.pingSource(), server)) {
    screen_.addLine("");
    startProgress(kUpgradeMarks);
    return;
  }
  screen_.write(router_texts::kUpgradeConnectError);
}

void RouterConsole::xmodemFromRomMonitor() {
  if (!consoleCabledToPc()) {
    romFailure(router_texts::kConsoleNotToPc);
    return;
  }
  screen_.addLine("");
  startProgress(kSerialDownloadMarks);
}

// Host PCA must hold the server address with the ROM monitor's mask, in the network of the
// router's Ethernet0, and be cabled; the router's console port must be cabled to a host.
void RouterConsole::tftpFromRomMonitor() {
  Store& store = lab_.store();
  const RomMonitorValues& rom = lab_.rom;
  std::string host(kTftpHost);
  std::string hostAddress = store.readString(host, keys::address(host), "1");
  std::string ownAddress =
      store.readString(lab_.currentRouter, keys::address(portOf(lab_.currentRouter, "f0")));
  if (hostAddress != rom.tftpServer + " " + rom.subnetMask ||
      netid(hostAddress) != netid(ownAddress)) {
    romFailure(router_texts::kIpAddressError);
    return;
  }
  if (!consoleCabledToPc() || store.readString(host, keys::cable(host)).empty()) {
    romFailure(router_texts::kConnectConsoleToPc);
    return;
  }
  screen_.addLine("");
  startProgress(kRomTftpMarks);
  screen_.write(router_texts::kRommonPrompt);
}

void RouterConsole::romFailure(std::string_view message) {
  screen_.addLine(message);
  screen_.addLine("");
  screen_.write(router_texts::kRommonPrompt);
}

}  // namespace lanmora
