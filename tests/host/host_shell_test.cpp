/*
 * Runs commands at a host's root prompt and checks both the rows they print and the values they
 * leave in the store. A host keeps its address and mask as one text under "PCA ip" and its gateway
 * under "PCA gw". The tests often write these keys directly to set up a case, which works because
 * commands read the store when they run. Most expectations compare the tail of the screen from the
 * command row to the new prompt, so an extra or missing output row shows up as a mismatch.
 */
#include "host/host_shell.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace lanmora::testing {
namespace {

using HostShell = HostConsoleTest;

// Address and mask are stored together, parted by a blank, while the hook that fills labels gets
// the address alone.
TEST_F(HostShell, AddressSetAndCleared) {
  login();
  enter("ifconfig eth0 192.168.1.2 netmask 255.255.255.0");
  EXPECT_EQ(store().readString("PCA", "PCA ip"), "192.168.1.2 255.255.255.0");
  EXPECT_EQ(labels["PCA"], "192.168.1.2");
  // No message on success: the prompt follows the command line.
  EXPECT_EQ(tail(2), (Rows{"[root@PCA root]# ifconfig eth0 192.168.1.2 netmask 255.255.255.0",
                           "[root@PCA root]# "}));

  // "down" wins over the set form it ends.
  enter("ifconfig eth0 192.168.1.7 netmask 255.255.255.0 down");
  EXPECT_TRUE(store().hasKey("PCA", "PCA ip"));
  // The default "absent" would come back if the key were gone, so the empty result shows that
  // "down" empties the value and keeps the key.
  EXPECT_EQ(store().readString("PCA", "PCA ip", "absent"), "");
  EXPECT_EQ(tail(1), Rows{"[root@PCA root]# "});
}

TEST_F(HostShell, BadAddressFormsEndInTheErrorMark) {
  login();
  // Written straight to the store, which does not go through the address hook. The labels are
  // therefore still empty, and must stay so, as a refused command neither stores nor announces
  // anything.
  store().writeString("PCA", "PCA ip", "10.0.0.5 255.0.0.0");
  for (const char* command : {
           "ifconfig eth0 192.168.1.256 netmask 255.255.255.0",  // octet above 255
           "ifconfig eth0 192.168.1 netmask 255.255.255.0",      // five pieces
           "ifconfig eth0 192.168.1.2",                          // no netmask
           "ifconfig eth0 192.168.1.2 mask 255.255.255.0",
       }) {
    enter(command);
    EXPECT_EQ(tail(3), (Rows{"[root@PCA root]# " + std::string(command), "?", "[root@PCA root]# "}))
        << command;
  }
  EXPECT_EQ(store().readString("PCA", "PCA ip"), "10.0.0.5 255.0.0.0");
  EXPECT_TRUE(labels.empty());
}

TEST_F(HostShell, AddressDisplay) {
  login();
  enter("ifconfig");
  // Without an address only the eth0 row is left out. The empty rows around it stay, which is why
  // two follow each other here and the output is one row shorter than with an address.
  EXPECT_EQ(tail(6),
            (Rows{"[root@PCA root]# ifconfig", "", "",
                  "loopback inet addr: 127.0.0.1   mask: 255.0.0.0", "", "[root@PCA root]# "}));
  store().writeString("PCA", "PCA ip", "172.16.30.200 255.255.255.128");
  // Two blanks after the prompt are accepted too (the last key was Enter, not a blank).
  enter(" ifconfig");
  EXPECT_EQ(tail(7),
            (Rows{"[root@PCA root]#  ifconfig", "",
                  " eth0      inet addr: 172.16.30.200   mask: 255.255.255.128", "",
                  "loopback inet addr: 127.0.0.1   mask: 255.0.0.0", "", "[root@PCA root]# "}));
}

TEST_F(HostShell, GatewaySetIsCheckedAgainstTheOwnAddress) {
  struct Case {
    const char* address;  // stored host address, "" for none
    const char* command;
    std::vector<std::string> output;  // lines between the command and the prompt
    const char* gateway;              // stored afterwards, nullptr for none
  };
  const Case cases[] = {
      {"10.0.0.5 255.0.0.0", "route add default gw 10.9.9.9", {}, "10.9.9.9"},
      {"10.0.0.5 255.0.0.0", "route add 0.0.0.0 gw 10.0.0.1", {}, "10.0.0.1"},
      {"", "route add default gw 10.0.0.1", {"please set eth0 ip address!"}, nullptr},
      {"10.0.0.5 255.0.0.0", "route add default gw 11.0.0.1", {"netid error!"}, nullptr},
      {"192.168.1.2 255.255.255.0", "route add default gw 192.168.2.1", {"netid error!"}, nullptr},
      {"10.0.0.5 255", "route add default gw 10.0.0.1", {"netmask error!"}, nullptr},
      {"10.0.0.5 255.0.0.0", "route add default gw 10.0.0.1 10.0.0.2", {"?"}, nullptr},
      // Nothing after "gw": nothing happens, nothing is said.
      {"10.0.0.5 255.0.0.0", "route add default gw", {}, nullptr},
  };
  login();
  for (const Case& c : cases) {
    // A gateway stored by an earlier case would otherwise still be there when a later case expects
    // none.
    store().deleteKey("PCA", "PCA gw");
    // For "" this writes an empty value and does not remove the key, the same state "down" leaves,
    // and it has to count as no address.
    store().writeString("PCA", "PCA ip", c.address);
    enter(c.command);
    // The expected rows run from the command to the next prompt. A case without output needs the
    // prompt directly below the command, so a silent command is checked as strictly as one with a
    // message.
    Rows expected{"[root@PCA root]# " + std::string(c.command)};
    expected.insert(expected.end(), c.output.begin(), c.output.end());
    expected.push_back("[root@PCA root]# ");
    EXPECT_EQ(tail(expected.size()), expected) << c.command;
    if (c.gateway == nullptr) {
      EXPECT_FALSE(store().hasKey("PCA", "PCA gw")) << c.command;
    } else {
      EXPECT_EQ(store().readString("PCA", "PCA gw"), c.gateway) << c.command;
    }
  }
}

TEST_F(HostShell, GatewayDeleteAndDisplay) {
  login();
  store().writeString("PCA", "PCA ip", "10.0.0.5 255.0.0.0");
  enter("route add default gw 10.0.0.1");
  enter("route");
  EXPECT_EQ(tail(4), (Rows{"", "default gateway: 10.0.0.1", "", "[root@PCA root]# "}));
  // Whatever address follows, the gateway goes.
  enter("route del default gw 99.99.99.99");
  // Deleting removes the key itself, unlike "ifconfig ... down", which keeps an empty one.
  EXPECT_FALSE(store().hasKey("PCA", "PCA gw"));
  enter("route");
  EXPECT_EQ(tail(4), (Rows{"", "default gateway: ", "", "[root@PCA root]# "}));
}

TEST_F(HostShell, PingShowsTheHostsOwnAddress) {
  login();
  store().writeString("PCA", "PCA ip", "10.0.0.5 255.0.0.0");
  net.answering.insert("10.0.0.9");
  enter("ping 10.0.0.9");
  EXPECT_EQ(lab.pingTarget, "10.0.0.9");
  // The network is asked once, and that one answer decides all four rows and the totals below
  // them.
  EXPECT_EQ(net.asked, (std::vector<std::string>{"10.0.0.9"}));
  EXPECT_EQ(tail(9), (Rows{"[root@PCA root]# ping 10.0.0.9",
                           "64 bytes from 10.0.0.5: icmp_seq=1 ttl=128 time=0.207 ms",
                           "64 bytes from 10.0.0.5: icmp_seq=1 ttl=128 time=0.100 ms",
                           "64 bytes from 10.0.0.5: icmp_seq=1 ttl=128 time=0.96 ms",
                           "64 bytes from 10.0.0.5: icmp_seq=1 ttl=128 time=0.96 ms", "",
                           "4packets transmitted, 4 received, 0% loss, time 2000ms", "",
                           "[root@PCA root]# "}));
  // This address was not put among the answering ones, so the fake network reports it as
  // unreachable.
  enter("ping 10.0.0.8");
  EXPECT_EQ(tail(9), (Rows{"[root@PCA root]# ping 10.0.0.8",
                           "From 10.0.0.5 icmp_seq=1 Destination Host Unreachable",
                           "From 10.0.0.5 icmp_seq=1 Destination Host Unreachable",
                           "From 10.0.0.5 icmp_seq=1 Destination Host Unreachable",
                           "From 10.0.0.5 icmp_seq=1 Destination Host Unreachable", "",
                           "4packets transmitted, 0 received, 100% loss, time 2000ms", "",
                           "[root@PCA root]# "}));
}

// Calls the output function on a bare screen. No console adds a prompt here, so the last row stays
// empty, and the empty address leaves two blanks after "From".
TEST(HostPingOutput, WithoutAnAddressTheAddressIsEmpty) {
  Terminal screen;
  yesno(screen, "", false);
  EXPECT_EQ(screen.rows(),
            (Rows{"From  icmp_seq=1 Destination Host Unreachable",
                  "From  icmp_seq=1 Destination Host Unreachable",
                  "From  icmp_seq=1 Destination Host Unreachable",
                  "From  icmp_seq=1 Destination Host Unreachable", "",
                  "4packets transmitted, 0 received, 100% loss, time 2000ms", "", ""}));
}

TEST_F(HostShell, CommandListAndUnknownCommands) {
  login();
  enter("?");
  // Thirteen rows: the command, an empty row, ten command forms and the prompt. At the login
  // prompt the same "?" shows the user and password instead.
  EXPECT_EQ(tail(13),
            (Rows{"[root@PCA root]# ?", "", "ifconfig eth0 <ip address> netmask <netmask>",
                  "ifconfig eth0 <ip address> netmask <netmask> down", "ifconfig",
                  "route add default gw <ip address>", "route del default gw", "route",
                  "ping <ip address>", "telnet <ip address>", "shutdown -h now", "init 0",
                  "[root@PCA root]# "}));
  enter("ls -l");
  EXPECT_EQ(tail(3), (Rows{"[root@PCA root]# ls -l", "?", "[root@PCA root]# "}));
}

}  // namespace
}  // namespace lanmora::testing
