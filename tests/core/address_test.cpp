#include "core/address.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/errors.h"
#include "core/store.h"
#include "core/temporary_folder.h"
#include "core/terminal.h"

namespace lanmora {
namespace {

TEST(Address, KlDropsTheFirstWord) {
  EXPECT_EQ(kl("[Quidway]sysname R1"), "R1");
  EXPECT_EQ(kl("ip address 10.0.0.1 24"), "address 10.0.0.1 24");
  EXPECT_EQ(kl(kl("ip address 10.0.0.1 24")), "10.0.0.1 24");
  EXPECT_EQ(kl("  word "), "word");
  EXPECT_EQ(kl("single"), "single");
  EXPECT_EQ(kl("a  b\t"), "b");
  EXPECT_EQ(lastWord("[Quidway-acl-101]rule permit"), "permit");
  EXPECT_EQ(lastWord("[Quidway]"), "[Quidway]");
}

TEST(Address, JsAcceptsOneToThreeDigits) {
  const std::pair<const char*, bool> cases[] = {{"255", true}, {"256", true}, {"0", true},
                                                {"007", true}, {"2a", false}, {"1234", false},
                                                {"", false},   {" 1", false}, {"-1", false}};
  for (auto [text, expected] : cases)
    EXPECT_EQ(js(text), expected) << "'" << text << "'";
}

TEST(Address, ToIntegerTakesLeadingBlanksAndOneSign) {
  const std::pair<const char*, int> numbers[] = {
      {"60", 60}, {"-60", -60}, {"+60", 60}, {"  7", 7}, {"007", 7}, {"-2147483648", INT_MIN}};
  for (auto [text, value] : numbers)
    EXPECT_EQ(toInteger(text), value) << "'" << text << "'";
  for (const char* text :
       {"", "-", "--60", "+-5", "-+5", "+ 5", "- 5", "5 ", "5x", "九十", "2147483648", "0x10"}) {
    EXPECT_THROW(toInteger(text), InvalidIntegerError) << "'" << text << "'";
  }
}

TEST(Address, NetidTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.1.2.3 255.255.0.0", "10.1.0.0"},
      {"10.1.2.3 255.255.0.0 extra words", "10.1.0.0"},
      {"192.168.5.9", "192.168.5.0"},
      {"172.16.9.9", "172.16.0.0"},
      {"10.1.2.3", "10.0.0.0"},
      {"130.5.6.7", "130.5.0.0"},
      {"127.0.0.1", "127.0.0.0"},
      {"200.1.2.3", "200.1.2.0"},
      {"10.0.0.129 255.255.255.128", "10.0.0.128"},
      {"all", ""},
      {"all|", ""},
      {"10", ""},
      {"", ""},
      // A middle octet that is no number contributes nothing; the last one spoils it all.
      {"10.x.2.3 255.255.255.0", "10.2.0"},
      {"10.1.2.x 255.255.255.0", ""},
      {"10.1.2.3 255.255", "10.3"},
      {"10.1.2.3 ", ""},
  };
  for (auto [text, expected] : cases)
    EXPECT_EQ(netid(text), expected) << "'" << text << "'";
}

TEST(Address, ClassfulMaskOfANonNumberIsAnError) {
  EXPECT_EQ(classfulMask("126.1.1.1"), "255.0.0.0");
  EXPECT_EQ(classfulMask("191.1.1.1"), "255.255.0.0");
  EXPECT_EQ(classfulMask("192.1.1.1"), "255.255.255.0");
  try {
    netid("abc.1.1.1");
    FAIL() << "netid of abc.1.1.1 must fail";
  } catch (const InvalidIntegerError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
  }
  EXPECT_THROW(netid(".1.1.1"), InvalidIntegerError);
  // With a mask given no classful mask is needed, so no error.
  EXPECT_EQ(netid("abc.1.1.1 255.255.255.0"), "1.1.0");
}

TEST(Address, CkipTable) {
  const std::pair<const char*, bool> cases[] = {
      {"[Quidway-Ethernet0]ip address 10.0.0.1 255.0.0.0", true},
      {"[Quidway-Ethernet0]ip address 10.0.0.1 24", true},
      {"[Quidway-Ethernet0]ip address 10.0.0.256 255.0.0.0", false},
      {"[Quidway-Ethernet0]ip address 10.0.0 255.0.0.0", false},
      {"[Quidway-Ethernet0]ip address 10.0.0.1.1", false},
      {"[Quidway-Ethernet0]ip address 1000.0.0.1 24", false},
      // The fourth octet of a lone address and the ends of the mask are not examined.
      {"[Quidway-Ethernet0]ip address 10.0.0.999", true},
      {"[Quidway-Ethernet0]ip address 10.0.0.1 999.255.255.999", true},
      {"[root@PCA root]# ifconfig eth0 192.168.1.2 netmask 255.255.255.0", true},
      {"[root@PCA root]# ifconfig eth0 192.168.1.300 netmask 255.255.255.0", false},
  };
  for (auto [line, expected] : cases)
    EXPECT_EQ(ckip(line), expected) << line;
}

TEST(Address, CkmkTurnsPrefixLengthsIntoMasks) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.0.0.1 24", "10.0.0.1 255.255.255.0"},
      {"10.0.0.1 32", "10.0.0.1 255.255.255.255"},
      {"10.0.0.1 25", "10.0.0.1 255.255.255.128"},
      {"10.0.0.1 9", "10.0.0.1 255.128.0.0"},
      {"10.0.0.1 8", "10.0.0.1 255.0.0.0"},
      {"10.0.0.1 33", "10.0.0.1 255.0.0.0"},
      {"10.0.0.1 024", "10.0.0.1 255.0.0.0"},
      {"10.0.0.1 255.255.0.0", "10.0.0.1 255.255.0.0"},
      {"10.0.0.1", "10.0.0.1"},
  };
  for (auto [text, expected] : cases)
    EXPECT_EQ(ckmk(text), expected) << text;
}

class IpipTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  Store store{folder / "sim.ini"};
  Terminal console;
};

TEST_F(IpipTest, RejectsOverlapWithAnotherInterfaceOfTheRouter) {
  store.writeString("ROA", "ROAf0 ip", "10.0.0.1 255.0.0.0");
  EXPECT_FALSE(ipip(store, "ROA", console, "10.5.5.5 255.0.0.0", "f1"));
  EXPECT_EQ(console.rows(), (Rows{"% 10.5.5.5 255.0.0.0 overlaps with f0/0", "", ""}));
  console.clear();
  // The interface being set is skipped.
  EXPECT_TRUE(ipip(store, "ROA", console, "10.5.5.5 255.0.0.0", "f0"));
  // Another router's interfaces do not count.
  EXPECT_TRUE(ipip(store, "ROB", console, "10.5.5.5 255.0.0.0", "f1"));
  EXPECT_EQ(console.text(), "");
}

TEST_F(IpipTest, NamesTheCollidingSubInterface) {
  store.writeString("ROA", "ROAs0a ip", "20.0.0.1 255.255.255.0");
  EXPECT_FALSE(ipip(store, "ROA", console, "20.0.0.9 255.255.255.0", "f1"));
  EXPECT_EQ(console.line(0), "% 20.0.0.9 255.255.255.0 overlaps with s0/0a");
}

TEST_F(IpipTest, RejectsMalformedValues) {
  for (const char* value : {"0.1.1.1 255.0.0.0", "10.0.0.1", ""}) {
    console.clear();
    EXPECT_FALSE(ipip(store, "ROA", console, value, "f0")) << value;
    EXPECT_EQ(console.line(0), "ip address input error!") << value;
  }
}

}  // namespace
}  // namespace lanmora
