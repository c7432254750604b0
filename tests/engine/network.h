// A Lab on a fresh folder with the helpers engine tests build their topologies with: every
// helper writes the store keys the consoles and the cabling would write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/device.h"
#include "core/lab.h"
#include "core/store_keys.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::testing {

class Network {
 public:
  Network() : lab_({folder_.path(), &shell_}) {}

  Lab& lab() { return lab_; }
  Store& store() { return lab_.store(); }

  void set(std::string_view section, std::string_view key, std::string_view value) {
    lab_.store().writeString(section, key, value);
  }
  std::string get(std::string_view section, std::string_view key) {
    return lab_.store().readString(section, key, "<absent>");
  }

  // A cable made by clicking `first`, then `second`: the first end's key carries the mark.
  void cable(std::string_view first, std::string_view second) {
    set(deviceOf(first), keys::cable(first), std::string(second) + "f");
    set(deviceOf(second), keys::cable(second), first);
  }
  // The address value of a port (a host or switch tag stands for the device's own address).
  void address(std::string_view port, std::string_view value) {
    set(deviceOf(port), std::string(port) + " ip", value);
  }
  // A router port addressed and switched on.
  void routerPort(std::string_view port, std::string_view value) {
    address(port, value);
    set(deviceOf(port), std::string(interfaceOf(port)) + "-shutdown", "up");
  }
  // A host with its address and gateway.
  void host(std::string_view tag, std::string_view value, std::string_view gateway) {
    address(tag, value);
    set(tag, std::string(tag) + " gw", gateway);
  }
  void routing(std::string_view router) { set(router, "ip routing", "yes"); }

  // ROA and ROB joined Serial0 to Serial0, each with a LAN on Ethernet0 and a host cabled
  // straight to it (PCA behind ROA, PCB behind ROB; the hosts' own keys are left to the test).
  struct SerialPair {
    const char* lanA = "10.0.0.1 255.0.0.0";
    const char* linkA = "30.0.0.1 255.0.0.0";
    const char* linkB = "30.0.0.2 255.0.0.0";
    const char* lanB = "20.0.0.1 255.0.0.0";
  };
  void serialPair(const SerialPair& addresses) {
    routerPort("ROAf0", addresses.lanA);
    cable("ROAf0", "PCA");
    routerPort("ROAs0", addresses.linkA);
    routerPort("ROBs0", addresses.linkB);
    cable("ROAs0", "ROBs0");
    routerPort("ROBf0", addresses.lanB);
    cable("ROBf0", "PCB");
  }

  const std::vector<std::string>& shellMessages() const { return shell_.messages; }

 private:
  TemporaryFolder folder_;
  FakeShell shell_;
  Lab lab_;
};

}  // namespace lanmora::testing
