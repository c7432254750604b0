// A host console on a fresh Lab, with a network whose answers the test decides: which
// addresses answer a ping and which port owns an address.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/device.h"
#include "core/keys.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "host/host_console.h"
#include "support/fake_shell.h"

namespace lanmora::testing {

class RecordingShell : public FakeShell {
 public:
  void focusWindow(WindowId window) override { focused.push_back(window); }
  std::vector<WindowId> focused;
};

// The network a test describes: addresses that answer, and the port owning each address.
struct FakeNetwork {
  std::set<std::string, std::less<>> answering;
  std::map<std::string, std::string, std::less<>> owners;
  std::vector<std::string> asked;      // addresses pinged, in order
  std::vector<ConsoleKind> askedFrom;  // the console kind each ping was asked from

  NetworkQueries queries() {
    NetworkQueries network;
    network.reachable = [this](Lab&, const PingSource& source, std::string_view address) {
      asked.emplace_back(address);
      askedFrom.push_back(source.console);
      return answering.count(address) > 0;
    };
    network.owner = [this](Lab&, std::string_view address) {
      auto found = owners.find(address);
      return found == owners.end() ? std::string() : found->second;
    };
    return network;
  }
  // An address that answers, owned by `port`.
  void add(const std::string& address, const std::string& port) {
    answering.insert(address);
    owners[address] = port;
  }
};

// Writes the program's settings file before the Lab reads it.
inline TemporaryFolder& withSettings(TemporaryFolder& folder, const std::string& text) {
  if (!text.empty()) std::ofstream(folder / "settings.ini") << text;
  return folder;
}

class HostConsoleTest : public ::testing::Test {
 protected:
  explicit HostConsoleTest(const std::string& settings = "")
      : lab({withSettings(folder, settings).path(), &shell}), console(lab, net.queries()) {
    lab.timers().bind(TimerId::HostCommand, [this] { console.runCommand(); });
    lab.hooks.openConsole = [this](const std::string& tag) {
      opened.push_back(tag);
      if (kindOf(tag) == DeviceKind::Host) console.open(tag);
    };
    lab.hooks.consoleClosed = [this] { ++closings; };
    lab.hooks.hostAddressSet = [this](const std::string& host, const std::string& address) {
      labels[host] = address;
    };
  }

  // A key pressed and released; a command the key started runs at once, as its timer would.
  void press(const Key& key) {
    console.keyDown(key);
    console.keyUp(key);
    if (lab.timers().active(TimerId::HostCommand)) lab.timers().fire(TimerId::HostCommand);
  }
  void press(std::string_view name) { press(*keyNamed(name)); }
  void type(std::string_view text) {
    for (char c : text)
      press(*keyForCharacter(std::string(1, c)));
  }
  void enter(std::string_view text) {
    type(text);
    press("Enter");
  }
  void login(const std::string& host = "PCA") {
    console.open(host);
    enter("root");
    enter("tazmo");
  }
  // The last `count` rows of the screen.
  Rows tail(std::size_t count) const {
    const Rows& rows = console.screen().rows();
    return Rows(rows.end() - static_cast<std::ptrdiff_t>(std::min(count, rows.size())), rows.end());
  }
  Store& store() { return lab.store(); }

  TemporaryFolder folder;
  RecordingShell shell;
  FakeNetwork net;
  Lab lab;
  HostConsole console;
  std::vector<std::string> opened;
  std::map<std::string, std::string> labels;
  int closings = 0;
};

}  // namespace lanmora::testing
