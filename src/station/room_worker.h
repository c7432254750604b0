// The room's network work away from the window's thread: one socket at the reply port, where the
// students answer, and one thread that runs the work given to it, one piece after the other.
// What the work reports reaches the window's thread through `post`.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/udp_socket.h"

namespace lanmora::station {

class RoomWorker {
 public:
  // Runs a function on the window's thread, later.
  using Post = std::function<void(std::function<void()>)>;
  // A piece of work: the socket (nullptr when it could not be opened) and the flag that tells
  // it to give up.
  using Work = std::function<void(UdpSocket* socket, const std::atomic<bool>& stop)>;

  RoomWorker(int replyPort, Post post);
  // Gives up the work under way and what waits, then ends the thread.
  ~RoomWorker();
  RoomWorker(const RoomWorker&) = delete;
  RoomWorker& operator=(const RoomWorker&) = delete;

  // Why the socket could not be opened; empty when it is open.
  const std::string& error() const { return error_; }
  int port() const { return socket_ ? socket_->port() : 0; }

  // Queues `work`; `done` runs on the window's thread after it (also when it was given up).
  void run(Work work, std::function<void()> done = {});
  // Work queued or under way, as the window's thread sees it.
  bool busy() const { return pending_ > 0; }
  // Hands `report` to the window's thread (from the work).
  void post(std::function<void()> report) { post_(std::move(report)); }

 private:
  void serve();

  Post post_;
  std::unique_ptr<UdpSocket> socket_;
  std::string error_;
  int pending_ = 0;  // the window's thread's count
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Work> queue_;
  std::atomic<bool> stop_{false};
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace lanmora::station
