/*
 * Runs the lab's timers through TimerDriver on Qt's real clock. Each test binds a handler to a
 * timer, starts it in the lab and waits with qWaitFor, which keeps the event loop turning so that
 * the timer can fire.
 */
#include "app/timer_driver.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/errors.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::app {
namespace {

using testing::FakeShell;

class TimerDriverTest : public ::testing::Test {
 protected:
  TimerDriverTest() : lab_({folder_.path(), &shell_}) {}

  // The lab is built from the folder's path and the shell's address, so both stand before it:
  // members are built in this order and destroyed in reverse.
  TemporaryFolder folder_;
  FakeShell shell_;
  Lab lab_;
};

TEST_F(TimerDriverTest, AOneShotTimerFiresOnceThroughTheRealClock) {
  int fired = 0;
  int refreshed = 0;
  Timers& timers = lab_.timers();
  timers.bind(TimerId::RouterCommand, [&] {
    // Timers repeat until stopped, so the handler's own stop is what makes this one fire once.
    timers.stop(TimerId::RouterCommand);
    ++fired;
  });
  TimerDriver driver(lab_, [&] { ++refreshed; });
  timers.start(TimerId::RouterCommand, 20);
  EXPECT_TRUE(driver.timer(TimerId::RouterCommand).isActive());
  EXPECT_EQ(driver.timer(TimerId::RouterCommand).interval(), 20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 5000));
  EXPECT_FALSE(driver.timer(TimerId::RouterCommand).isActive());
  EXPECT_EQ(refreshed, 1);
  // Three times the interval of 20 ms: a timer still running would fire again in that time.
  QTest::qWait(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerDriverTest, APeriodicTimerRunsUntilStoppedAndFollowsItsNewInterval) {
  int ticks = 0;
  Timers& timers = lab_.timers();
  // The download ticker: a long first wait, then short steps.
  timers.bind(TimerId::RouterProgress, [&] {
    ++ticks;
    timers.setInterval(TimerId::RouterProgress, 1);
  });
  timers.start(TimerId::RouterProgress, 30);
  TimerDriver driver(lab_, {});  // a timer started before the driver existed runs too
  EXPECT_TRUE(driver.timer(TimerId::RouterProgress).isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
  EXPECT_EQ(driver.timer(TimerId::RouterProgress).interval(), 1);
  timers.stop(TimerId::RouterProgress);
  EXPECT_FALSE(driver.timer(TimerId::RouterProgress).isActive());
}

TEST_F(TimerDriverTest, AnErrorInATimerBecomesAMessage) {
  Timers& timers = lab_.timers();
  timers.bind(TimerId::HostCommand, [&] {
    // Stopped before the throw, which would skip any line after it; a repeating timer could add
    // further messages.
    timers.stop(TimerId::HostCommand);
    throw InvalidIntegerError("1a");
  });
  TimerDriver driver(lab_, {});
  timers.start(TimerId::HostCommand, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell_.messages.empty(); }, 5000));
  EXPECT_EQ(shell_.messages, (std::vector<std::string>{"'1a' is not a valid integer value"}));
}

}  // namespace
}  // namespace lanmora::app
