#include "core/ping_output.h"

#include <gtest/gtest.h>

#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora {
namespace {

TEST(PingOutput, RouterStyleRepliesAndTimeouts) {
  TemporaryFolder folder;
  testing::FakeShell shell;
  Lab lab({folder.path(), &shell});
  lab.pingTarget = "10.0.0.2";
  Terminal answered;
  yesno(lab, answered, true);
  EXPECT_EQ(answered.rows(),
            (Rows{"PING10.0.0.2: 56 data bytes, press CTRL_C to break",
                  "Reply from 10.0.0.2bytes 56 Sequence=0 ttl=255 time = 31 ms",
                  "Reply from 10.0.0.2bytes 56 Sequence=0 ttl=255 time = 31 ms",
                  "Reply from 10.0.0.2bytes 56 Sequence=0 ttl=255 time = 32 ms",
                  "Reply from 10.0.0.2bytes 56 Sequence=0 ttl=255 time = 32 ms",
                  "Reply from 10.0.0.2bytes 56 Sequence=0 ttl=255 time = 31 ms",
                  "--- 10.0.0.2 ping statistics ---", "5 packets transmitted", "5 packets received",
                  "0.00% packet loss", "round-trip min/avg/max = 31/31/32 ms", "", ""}));
  Terminal lost;
  yesno(lab, lost, false);
  EXPECT_EQ(lost.lineCount(), 11u);  // ten lines and an empty one
  EXPECT_EQ(lost.line(1), "From icmp Sequence=0 Destination Host Unreachable");
  EXPECT_EQ(lost.line(5), "From icmp Sequence=4 Destination Host Unreachable");
  EXPECT_EQ(lost.line(9), "100% packet loss");
}

}  // namespace
}  // namespace lanmora
