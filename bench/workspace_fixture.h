// A store as a fully configured workspace leaves it (about 30 KB): every device shown, cabled
// and addressed, switches with VLANs and trunks, routes, filters, the layout and annotations.
#pragma once

#include <string>

#include "core/device.h"
#include "core/store.h"

namespace lanmora::bench {

// The layout of every element, sixteen annotations and the machine identity.
inline void fillLayoutAndNotes(Store& store) {
  // Keys "0" to "155" all get one value in the form left,top, with a trailing * for a shown
  // element: here left 104, top 48, shown.
  for (int i = 0; i < 156; ++i)
    store.writeString("device", std::to_string(i), "104,48*");
  // Each character ends one annotation's key, so i = 10 gives "editA" for the text and "editAw"
  // for its width.
  const char* edits = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    std::string name = std::string("edit") + edits[i];
    store.writeString("Edit", name, "路由器实验 注释：ROA 的 s0 接 ROB 的 s1，时钟在 ROA 一端");
    store.writeInteger("Edit", name + "w", 70);
  }
  // BM_LoadFile overwrites this id with the lab's own machine identity before it copies the store
  // to a file.
  store.writeString("computer", "id", "0011AABBCCDD");
}

// Writes the devices first, then the shared VLAN section, the layout and the score. Addresses and
// numbers derive from a device's place in its tag list or are constants, so each run fills the
// store alike.
inline void fillFullWorkspace(Store& store) {
  // Lives until the function returns, so every write below, those of fillLayoutAndNotes included,
  // falls within this one batch.
  Store::Batch batch(store);
  int n = 0;
  for (std::string_view router : tags::kRouters) {
    ++n;
    std::string r(router);
    store.writeString(r, "hostname:", "R" + std::to_string(n));
    for (std::string_view tag : tags::kRouterAddressed) {
      // Some keys carry the full port name and others the bare tag: router ROA with tag f0 gives
      // "ROAf0 ip" but "f0-shutdown".
      std::string port = r + std::string(tag);
      store.writeString(r, port + " ip", "10." + std::to_string(n) + ".0.1 255.255.255.0");
      store.writeString(r, port + "a ip", "20." + std::to_string(n) + ".0.1 255.255.255.0");
      store.writeString(r, std::string(tag) + "-shutdown", "up");
      // A filter is its list number, an @, then its rules, each closed by a |; the outgoing one
      // below holds two.
      store.writeString(r, port + " in", "101@permit ip 10.0.0.0 0.0.0.255 20.0.0.0 0.0.0.255|");
      store.writeString(r, port + " out", "102@deny ip 30.0.0.0 0.0.0.255 any|permit ip any any|");
      store.writeString(r, port + "b ip", "30." + std::to_string(n) + ".0.1 255.255.255.0");
      store.writeString(r, port + " isl1", "2");
      store.writeString(r, std::string(tag) + " clock", "64000");
    }
    for (std::string_view tag : tags::kRouterInterfaces) {
      std::string port = r + std::string(tag);
      // The number alone decides these values, so all interfaces of the first router name SWAf1f,
      // with x 101 and y 201.
      store.writeString(r, port + " to", "SWAf" + std::to_string(n) + "f");
      store.writeString(r, port + "x", std::to_string(100 + n));
      store.writeString(r, port + "y", std::to_string(200 + n));
    }
    store.writeString(r, "ip route", "30.0.0.0 255.0.0.0 10.1.0.2|40.0.0.0 255.0.0.0 10.1.0.2|");
    store.writeString(r, "network", "10.0.0.0 255.0.0.0|20.0.0.0 255.0.0.0|");
    store.writeString(r, "rip", "yes");
    store.writeString(r, "route", "50.0.0.0 255.0.0.0 10.1.0.2 1|60.0.0.0 255.0.0.0 10.1.0.2 2|");
    store.writeString(r, "firewall default", "permit");
    store.writeString(r, "vty-passwd", "123");
    store.writeString(r, "vty-login", "login");
    store.writeString(r, "s-password:", "super");
    store.writeString(r, "BootRom password", "boot");
    store.writeString(r, "ppp authentication-mode", "chap");
    // The user's name is part of the key, which ends in a blank.
    store.writeString(r, "ppp local-user " + r + " ", "simple " + r + "pass");
    // Rules 0 to 11 have a key each, unlike the routes above, which share one value.
    for (int rule = 0; rule < 12; ++rule) {
      store.writeString(r, "ROG rule " + std::to_string(rule),
                        "permit tcp 10.0.0.0 0.0.0.255 20.0.0.0 0.0.0.255 eq telnet");
    }
  }
  for (std::string_view sw : tags::kSwitches) {
    std::string s(sw);
    store.writeString(s, "vlan", "1|10|20|");
    // Each VLAN id listed above is itself a key that holds its ports: f1 to f3 in 1, f4 and f5 in
    // 10, f6 and f7 in 20. Port f8 is in none of them and is set as a trunk below.
    store.writeString(s, "1", s + "f1|" + s + "f2|" + s + "f3|");
    store.writeString(s, "10", s + "f4|" + s + "f5|");
    store.writeString(s, "20", s + "f6|" + s + "f7|");
    for (std::string_view tag : tags::kSwitchInterfaces) {
      std::string port = s + std::string(tag);
      store.writeString(s, port, "10");
      store.writeString(s, port + " to", "PCAf");
      store.writeString(s, port + "x", "400");
      store.writeString(s, port + "y", "300");
      // bareReads in the benchmark reads a key of this form, "SWCf4 trunk allowed"; if the form
      // changes here, the key there has to follow, or the baseline times reads of an absent key.
      store.writeString(s, port + " trunk allowed", "1020");
      store.writeString(s, port + " duplex", "full");
      store.writeString(s, port + " speed", "100");
      store.writeString(s, port + " mdi", "across");
      store.writeString(s, port + " flow-control", "yes");
      store.writeString(s, std::string(tag) + " wk", "no");
    }
    store.writeString(s, s + "f8 trunk", "yes");
    store.writeString(s, s + "f8 dot1q", "yes");
    store.writeString(s, s + "v1 ip", "10.9.0.1 255.255.255.0");
    store.writeString(s, s + " ip", "10.9.0.1 255.255.255.0");
    store.writeString(s, s + " gw", "10.9.0.254");
  }
  for (std::string_view host : tags::kHosts) {
    std::string h(host);
    store.writeString(h, h + " ip", "192.168.1.2 255.255.255.0");
    store.writeString(h, h + " gw", "192.168.1.1");
    store.writeString(h, h + " to", "SWBf3");
    store.writeString(h, h + "x", "616");
    store.writeString(h, h + "y", "208");
  }
  store.writeString("vlan", "vlan", "1|10|20|");
  store.writeString("vlan", "pool", "202.1.1.1 202.1.1.10");
  fillLayoutAndNotes(store);
  store.writeString("成绩", "sum", "85");
}

}  // namespace lanmora::bench
