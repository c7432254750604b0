/*
 * Checks the access-list evaluation behind packet filtering. A binding is a list number, "@", then
 * rules that each end in "|"; wildcards in the rules are turned into masks by WildtoMask, and
 * destin compares addresses under such a mask. access and bacl both return true when the packet is
 * blocked. They differ when no rule matches: access falls back to the hop router's default, while
 * bacl lets the packet pass.
 */
#include "engine/filters.h"

#include <gtest/gtest.h>

#include "network.h"

namespace lanmora {
namespace {

using testing::Network;

TEST(WildtoMask, InvertsEachNumberAndDropsTheRest) {
  struct Case {
    const char* wildcard;
    const char* mask;
  };
  const Case cases[] = {
      {"0", "255.255.255.255"},  // an exact host
      {"0.0.0.0", "255.255.255.255"},
      {"0.0.0.255", "255.255.255.0"},
      {"0.255.255.255", "255.0.0.0"},
      {"0.x.0.255", "255.255.0"},  // a part that is no number is dropped
      {"0.0.0.any", ""},           // no last number: no mask at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(WildtoMask(c.wildcard), c.mask) << c.wildcard;
}

TEST(Destin, MatchesTheAddressItsNetworkAndTheWildWords) {
  EXPECT_TRUE(destin("20.0.0.9", "20.0.0.9", "255.255.255.255"));
  EXPECT_TRUE(destin("20.0.0.0", "20.0.0.9", "255.255.255.0"));
  EXPECT_FALSE(destin("20.0.0.0", "20.0.1.9", "255.255.255.0"));
  EXPECT_TRUE(destin("any", "30.1.2.3", "255.255.255.255"));
  EXPECT_TRUE(destin("0.0.0.0", "30.1.2.3", "255.255.255.255"));
}

struct AccessCase {
  const char* name;
  const char* binding;
  const char* defaultAction;  // "firewall default" of the hop router, "" when unset
  const char* source;
  const char* destination;
  bool blocked;
};

TEST(Access, TheFirstMatchingRuleDecidesElseTheHopRoutersDefault) {
  constexpr const char* kAdvanced = "3000@permit icmp 10.0.0.0 0.0.0.255 20.0.0.0 0.0.0.255|";
  constexpr const char* kHostFirst = "2000@permit 10.0.0.5 0|deny 10.0.0.0 0.0.0.255|";
  constexpr const char* kCarried =
      "3000@permit icmp 99.0.0.0 0.0.0.255 20.0.0.0 0.0.0.255|deny any|";
  const AccessCase cases[] = {
      {"advanced rule matches", kAdvanced, "", "10.0.0.5", "20.0.0.9", false},
      {"source outside, default deny", kAdvanced, "", "10.0.1.5", "20.0.0.9", true},
      {"source outside, default permit", kAdvanced, "permit", "10.0.1.5", "20.0.0.9", false},
      {"destination outside", kAdvanced, "", "10.0.0.5", "20.0.1.9", true},
      {"deny rule matches", "3000@deny ip 10.0.0.0 0.255.255.255 any|", "permit", "10.9.9.9",
       "20.0.0.9", true},
      {"any source, any destination", "3001@permit ip any any|", "", "1.2.3.4", "5.6.7.8", false},
      {"basic rule with any", "2000@deny any|", "permit", "1.2.3.4", "5.6.7.8", true},
      {"destination 0.0.0.0", "3000@deny ip any 0.0.0.0|", "permit", "1.2.3.4", "5.6.7.8", true},
      {"host word", "3000@deny icmp host 10.0.0.5 any|", "permit", "10.0.0.5", "5.6.7.8", true},
      {"host word, other host", "3000@deny icmp host 10.0.0.5 any|", "permit", "10.0.0.6",
       "5.6.7.8", false},
      {"host rule first", kHostFirst, "permit", "10.0.0.5", "9.9.9.9", false},
      {"network rule second", kHostFirst, "permit", "10.0.0.6", "9.9.9.9", true},
      {"neither rule", kHostFirst, "permit", "10.0.1.6", "9.9.9.9", false},
      {"no rules, default deny", "3000@", "", "1.2.3.4", "5.6.7.8", true},
      {"no rules, default permit", "3000@", "permit", "1.2.3.4", "5.6.7.8", false},
      {"rule without a blank is no rule", "3000@deny|", "permit", "1.2.3.4", "5.6.7.8", false},
      {"unknown action is passed over", "3000@drop any|", "permit", "1.2.3.4", "5.6.7.8", false},
      // A rule without a wildcard keeps the previous rule's: 20.0.0.0 is matched as a /24.
      {"wildcard carried", "2000@deny 10.0.0.0 0.0.0.255|deny 20.0.0.0|", "permit", "20.0.0.7",
       "9.9.9.9", true},
      {"wildcard carried, outside", "2000@deny 10.0.0.0 0.0.0.255|deny 20.0.0.0|", "permit",
       "20.0.1.7", "9.9.9.9", false},
      // A basic rule after an advanced one keeps its destination: "deny any" denies only
      // what goes to 20.0.0.0/24.
      {"destination carried", kCarried, "permit", "10.0.0.1", "20.0.0.1", true},
      {"destination carried, outside", kCarried, "permit", "10.0.0.1", "30.0.0.1", false},
  };
  for (const AccessCase& c : cases) {
    Network net;
    net.lab().reach.hopRouter = "ROB";
    // An empty default leaves the key unset instead of writing an empty value. The rows without a
    // matching rule then expect a block, so an unset default acts as deny.
    if (*c.defaultAction != '\0') net.set("ROB", "firewall default", c.defaultAction);
    EXPECT_EQ(access(net.lab(), c.source, c.destination, c.binding), c.blocked) << c.name;
  }
}

TEST(Access, TheDefaultIsTheHopRoutersNotTheBindingsOwner) {
  Network net;
  net.set("ROA", "firewall default", "permit");
  net.set("ROB", "firewall default", "deny");
  net.lab().reach.hopRouter = "ROB";
  EXPECT_TRUE(access(net.lab(), "1.2.3.4", "5.6.7.8", "3000@permit ip 9.0.0.0 0.255.255.255 any|"));
  net.lab().reach.hopRouter = "ROA";
  EXPECT_FALSE(
      access(net.lab(), "1.2.3.4", "5.6.7.8", "3000@permit ip 9.0.0.0 0.255.255.255 any|"));
}

TEST(Bacl, OnlyShortListNumbersAndUnmatchedAddressesPass) {
  struct Case {
    const char* name;
    const char* binding;
    const char* address;
    bool blocked;
  };
  const Case cases[] = {
      {"deny matches", "10@deny 10.0.0.0 0.0.0.255|", "10.0.0.7", true},
      {"deny does not match", "10@deny 10.0.0.0 0.0.0.255|", "10.0.1.7", false},
      {"list number too long", "2000@deny 10.0.0.0 0.0.0.255|", "10.0.0.7", false},
      {"no number at all", "deny 10.0.0.0 0.0.0.255|", "10.0.0.7", true},
      {"no rules", "10@", "10.0.0.7", false},
      {"permit first", "10@permit 10.0.0.5 0|deny any|", "10.0.0.5", false},
      {"then any", "10@permit 10.0.0.5 0|deny any|", "10.0.0.6", true},
      {"host without wildcard", "9@deny 10.0.0.5|", "10.0.0.5", true},
      {"host without wildcard, other", "9@deny 10.0.0.5|", "10.0.0.6", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bacl(c.address, c.binding), c.blocked) << c.name;
}

TEST(Bacl, AnAdvancedListUnderALongNumberIsStillEvaluatedInFull) {
  Network net;
  net.lab().reach.hopRouter = "ROA";
  // With a default of permit, the block expected from access can only come from the deny rule
  // itself.
  net.set("ROA", "firewall default", "permit");
  constexpr const char* kBinding = "2000@deny 10.0.0.0 0.0.0.255|";
  // Same binding and source for both functions: bacl skips the list because of its four-digit
  // number, while access applies its rule.
  EXPECT_FALSE(bacl("10.0.0.7", kBinding));
  EXPECT_TRUE(access(net.lab(), "10.0.0.7", "20.0.0.1", kBinding));
}

}  // namespace
}  // namespace lanmora
