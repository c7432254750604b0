/*
 * Drives Timers on a clock set by hand, so no real time passes: setNow moves the time, nextDue
 * picks a timer and fire runs its bound handler. The tests fix how schedules repeat, stop and
 * change their interval, and which of several due timers goes first.
 */
#include "core/timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace lanmora {
namespace {

TEST(Timers, PeriodicUntilStoppedAndOneShotWhenTheHandlerStops) {
  Timers timers;
  std::vector<std::string> fired;
  timers.bind(TimerId::RouterProgress, [&] {
    fired.push_back("tick@" + std::to_string(timers.now()));
    // Shortens the period from the first tick on: 2000 is followed by 2100 and 2200.
    timers.setInterval(TimerId::RouterProgress, 100);
  });
  timers.bind(TimerId::RouterCommand, [&] {
    timers.stop(TimerId::RouterCommand);
    fired.push_back("command@" + std::to_string(timers.now()));
  });
  timers.start(TimerId::RouterProgress, 2000);
  timers.start(TimerId::RouterCommand, 20);

  auto runUntil = [&](std::int64_t end) {
    while (auto next = timers.nextDue([](TimerId) { return true; })) {
      // With end at 2250 the tick due at 2300 stays pending, which is why RouterProgress is still
      // active afterwards.
      if (timers.dueAt(*next) > end) break;
      timers.setNow(timers.dueAt(*next));
      timers.fire(*next);
    }
    timers.setNow(end);
  };
  runUntil(2250);
  EXPECT_EQ(fired, (std::vector<std::string>{"command@20", "tick@2000", "tick@2100", "tick@2200"}));
  EXPECT_FALSE(timers.active(TimerId::RouterCommand));
  EXPECT_TRUE(timers.active(TimerId::RouterProgress));
}

TEST(Timers, StartKeepsARunningScheduleRestartDoesNot) {
  Timers timers;
  timers.start(TimerId::Drawing, 50);
  timers.setNow(30);
  timers.start(TimerId::Drawing, 50);
  EXPECT_EQ(timers.dueAt(TimerId::Drawing), 50);
  timers.restart(TimerId::Drawing, 50);
  EXPECT_EQ(timers.dueAt(TimerId::Drawing), 80);
  // Among timers due at once the one started first goes first.
  timers.start(TimerId::Routes, 50);
  timers.setNow(60);
  timers.start(TimerId::HostCommand, 20);
  // All three are due at 80: Drawing and Routes from 30 + 50, HostCommand from 60 + 20.
  EXPECT_EQ(*timers.nextDue(isShortTimer), TimerId::Drawing);
}

}  // namespace
}  // namespace lanmora
