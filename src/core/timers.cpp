/*
 * Keeps one slot per timer and a simulated clock that moves only through setNow. Starting,
 * restarting or changing the interval of a running timer counts its due time from that clock and
 * gives it a new sequence number. A driver can ask nextDue, set the clock to dueAt and call fire;
 * the observer is told after the slot has changed.
 */
#include "core/timers.h"

namespace lanmora {

bool isShortTimer(TimerId id) {
  return id != TimerId::RouterProgress && id != TimerId::ExamClock;
}

void Timers::bind(TimerId id, Handler handler) {
  slot(id).handler = std::move(handler);
}

void Timers::schedule(TimerId id) {
  Slot& s = slot(id);
  s.due = now_ + s.interval;
  s.sequence = ++sequence_;
}

void Timers::notify(TimerId id) {
  if (observer_) observer_(id);
}

void Timers::start(TimerId id, int intervalMs) {
  Slot& s = slot(id);
  if (s.active && s.interval == intervalMs) return;
  s.interval = intervalMs;
  s.active = true;
  schedule(id);
  notify(id);
}

void Timers::restart(TimerId id, int intervalMs) {
  Slot& s = slot(id);
  s.interval = intervalMs;
  s.active = true;
  schedule(id);
  notify(id);
}

void Timers::stop(TimerId id) {
  Slot& s = slot(id);
  if (!s.active) return;
  s.active = false;
  notify(id);
}

void Timers::setInterval(TimerId id, int intervalMs) {
  Slot& s = slot(id);
  if (s.interval == intervalMs) return;
  s.interval = intervalMs;
  if (s.active) schedule(id);
  notify(id);
}

bool Timers::active(TimerId id) const {
  return slot(id).active;
}

int Timers::interval(TimerId id) const {
  return slot(id).interval;
}

void Timers::fire(TimerId id) {
  Slot& s = slot(id);
  if (!s.active) return;
  // schedule gives a new number, so a different one after the handler means the timer was
  // rescheduled and its due time already stands.
  std::uint64_t sequence = s.sequence;
  if (s.handler) s.handler();
  // A periodic timer that its handler neither stopped nor restarted is due again.
  if (s.active && s.sequence == sequence) {
    // Counted from the old due time, not from now, so a late call adds no drift: due 100 at 20 ms
    // gives 120. An interval of 0 still moves on by 1.
    s.due += s.interval > 0 ? s.interval : 1;
  }
}

void Timers::setObserver(Observer observer) {
  observer_ = std::move(observer);
}

std::optional<TimerId> Timers::nextDue(const std::function<bool(TimerId)>& filter) const {
  std::optional<TimerId> best;
  for (std::size_t i = 0; i < kTimerCount; ++i) {
    TimerId id = static_cast<TimerId>(i);
    const Slot& s = slots_[i];
    if (!s.active || !filter(id)) continue;
    if (!best || s.due < slot(*best).due ||
        (s.due == slot(*best).due && s.sequence < slot(*best).sequence)) {
      best = id;
    }
  }
  return best;
}

std::int64_t Timers::dueAt(TimerId id) const {
  return slot(id).due;
}

void Timers::setNow(std::int64_t time) {
  if (time > now_) now_ = time;
}

}  // namespace lanmora
