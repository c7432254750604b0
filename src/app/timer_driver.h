// Runs the program's timers on real Qt timers: whenever the core starts, stops or changes a
// timer, the matching QTimer follows; when a QTimer runs out the core's handler fires through
// Lab::dispatch, so an error in it reaches the person as a message box.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

#include "core/lab.h"

namespace lanmora::app {

class TimerDriver : public QObject {
 public:
  // `fired` runs after each firing (the windows repaint from their models there).
  TimerDriver(Lab& lab, std::function<void()> fired);
  ~TimerDriver() override;

  // The Qt timer behind a core timer (for tests).
  const QTimer& timer(TimerId id) const { return *timers_[static_cast<std::size_t>(id)]; }

 private:
  void follow(TimerId id);
  void fire(TimerId id);

  Lab& lab_;
  std::function<void()> fired_;
  std::array<QTimer*, kTimerCount> timers_{};
  QElapsedTimer clock_;
};

}  // namespace lanmora::app
