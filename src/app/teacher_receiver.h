// The teacher link's socket: datagrams arriving at the listening port are handed to the
// program on the interface thread, as they come.
#pragma once

#include <QObject>
#include <QUdpSocket>
#include <string>

#include "app/event_runner.h"
#include "app/qt_shell.h"
#include "program/program.h"

namespace lanmora::app {

class TeacherReceiver : public QObject {
 public:
  // Listens on `port` of every interface; error() says why when it cannot.
  TeacherReceiver(Program& program, EventRunner run, QtShell& shell, int port);
  ~TeacherReceiver() override;

  bool listening() const { return socket_->state() == QAbstractSocket::BoundState; }
  const std::string& error() const { return error_; }
  int port() const { return socket_->localPort(); }

 private:
  void readPending();

  Program& program_;
  EventRunner run_;
  QtShell& shell_;
  QUdpSocket* socket_;
  std::string error_;
};

}  // namespace lanmora::app
