#include "app/timer_driver.h"

namespace lanmora::app {

TimerDriver::TimerDriver(Lab& lab, std::function<void()> fired)
    : lab_(lab), fired_(std::move(fired)) {
  clock_.start();
  for (std::size_t i = 0; i < kTimerCount; ++i) {
    TimerId id = static_cast<TimerId>(i);
    QTimer* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
    timers_[i] = timer;
  }
  lab_.timers().setObserver([this](TimerId id) { follow(id); });
  // Timers the program started while it was being put together.
  for (std::size_t i = 0; i < kTimerCount; ++i)
    follow(static_cast<TimerId>(i));
}

TimerDriver::~TimerDriver() {
  lab_.timers().setObserver({});
}

void TimerDriver::follow(TimerId id) {
  // The core reports a start, a restart or a new interval; each begins a full interval now. A
  // start of a timer that is already running keeps its schedule and is not reported.
  const Timers& timers = lab_.timers();
  QTimer* timer = timers_[static_cast<std::size_t>(id)];
  if (timers.active(id)) {
    timer->start(timers.interval(id));
  } else {
    timer->stop();
  }
}

void TimerDriver::fire(TimerId id) {
  Timers& timers = lab_.timers();
  timers.setNow(clock_.elapsed());
  lab_.dispatch([&] { timers.fire(id); });
  if (fired_) fired_();
}

}  // namespace lanmora::app
