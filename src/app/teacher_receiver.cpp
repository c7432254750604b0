/*
 * Listens for UDP datagrams on IPv4 and hands their bytes, with the sender's address as text, to
 * the program's teacher link through run_. The shell borrows the same socket from a successful
 * bind until the destructor takes it back.
 */
#include "app/teacher_receiver.h"

#include <QHostAddress>
#include <array>

#include "coursework/teacher_protocol.h"

namespace lanmora::app {

TeacherReceiver::TeacherReceiver(Program& program, EventRunner run, QtShell& shell, int port)
    : program_(program), run_(std::move(run)), shell_(shell), socket_(new QUdpSocket(this)) {
  if (!socket_->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port))) {
    error_ = socket_->errorString().toStdString();
    return;
  }
  shell_.setDatagramSocket(socket_);
  connect(socket_, &QUdpSocket::readyRead, this, [this] { readPending(); });
}

TeacherReceiver::~TeacherReceiver() {
  // The socket is a child of this object and dies after this body, so the shell must drop its
  // pointer first.
  shell_.setDatagramSocket(nullptr);
}

void TeacherReceiver::readPending() {
  std::array<char, protocol::kDatagramBuffer> buffer{};
  while (socket_->hasPendingDatagrams()) {
    QHostAddress sender;
    // A longer datagram is cut to the buffer, as the student has always read it.
    qint64 length = socket_->readDatagram(buffer.data(), buffer.size(), &sender);
    if (length < 0) continue;
    bool isV4 = false;
    quint32 v4 = sender.toIPv4Address(&isV4);
    std::string from =
        isV4 ? QHostAddress(v4).toString().toStdString() : sender.toString().toStdString();
    std::string bytes(buffer.data(), static_cast<std::size_t>(length));
    run_([&] { program_.teacherLink().receive(from, bytes); });
  }
}

}  // namespace lanmora::app
