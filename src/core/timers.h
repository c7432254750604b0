// The program's timers. A timer, once started, fires every interval until it is stopped; the
// one-shot timers stop themselves first thing in their handler. The owner binds a handler once;
// a driver makes the timers fire: the desktop shell with real timers, the lab runner with the
// simulated clock kept here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace lanmora {

enum class TimerId {
  RouterCommand,   // 20 ms: runs the typed router command
  RouterHelp,      // 100 ms: the "?" help of the router console
  RouterProgress,  // 2000 ms, then 100 ms: simulated download progress
  SwitchCommand,   // 20 ms: runs the typed switch command
  SwitchHelp,      // 100 ms: the "?" help of the switch console
  HostCommand,     // 10 ms: runs the typed host command
  Drawing,         // 50 ms: the cable drawing pass
  Routes,          // 100 ms: dynamic route computation
  ExamClock,       // 1 s: exam time display and limit
};
inline constexpr std::size_t kTimerCount = 9;

// Timers that only defer work until the current event has finished (as opposed to the progress
// ticker and the exam clock, which measure time).
bool isShortTimer(TimerId id);

class Timers {
 public:
  using Handler = std::function<void()>;
  // Called whenever a timer is started, stopped or changes interval (real-timer drivers).
  using Observer = std::function<void(TimerId)>;

  void bind(TimerId id, Handler handler);
  // Enables the timer; a timer that is already running keeps its schedule.
  void start(TimerId id, int intervalMs);
  // Stops and starts again: the full interval runs from now.
  void restart(TimerId id, int intervalMs);
  void stop(TimerId id);
  // Changing the interval of a running timer starts its interval again.
  void setInterval(TimerId id, int intervalMs);
  bool active(TimerId id) const;
  int interval(TimerId id) const;

  // Runs the handler of an active timer (the drivers call this when it is due).
  void fire(TimerId id);
  void setObserver(Observer observer);

  // Simulated clock, in milliseconds.
  std::int64_t now() const { return now_; }
  // The active timer that comes due first among those `filter` accepts (ties: started first).
  std::optional<TimerId> nextDue(const std::function<bool(TimerId)>& filter) const;
  std::int64_t dueAt(TimerId id) const;
  // Moves the clock to `time` (never backwards).
  void setNow(std::int64_t time);

 private:
  struct Slot {
    Handler handler;
    bool active = false;
    int interval = 0;
    std::int64_t due = 0;
    std::uint64_t sequence = 0;  // start order, to break ties
  };
  Slot& slot(TimerId id) { return slots_[static_cast<std::size_t>(id)]; }
  const Slot& slot(TimerId id) const { return slots_[static_cast<std::size_t>(id)]; }
  void schedule(TimerId id);
  void notify(TimerId id);

  std::array<Slot, kTimerCount> slots_{};
  std::int64_t now_ = 0;
  std::uint64_t sequence_ = 0;
  Observer observer_;
};

}  // namespace lanmora
