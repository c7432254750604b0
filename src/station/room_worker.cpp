/*
 * Runs queued pieces of work one at a time on its own thread and sends their results back through
 * `post_`. run() wraps each piece so that its end is posted too, which keeps `pending_` off the
 * worker's thread and free of a lock. The mutex guards `queue_` and `ending_`.
 */
#include "station/room_worker.h"

namespace lanmora::station {

RoomWorker::RoomWorker(int replyPort, Post post) : post_(std::move(post)) {
  try {
    socket_ = std::make_unique<UdpSocket>(replyPort);
  } catch (const NetworkError& failed) {
    error_ = failed.what();
  }
  // Started last: serve() uses the socket, which must be settled by then.
  thread_ = std::thread([this] { serve(); });
}

RoomWorker::~RoomWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so serve() cannot miss it between its test and its sleep.
    ending_ = true;
    queue_.clear();
  }
  stop_ = true;
  wake_.notify_all();
  thread_.join();
}

void RoomWorker::run(Work work, std::function<void()> done) {
  ++pending_;
  Work piece = [this, work = std::move(work), done = std::move(done)](
                   UdpSocket* socket, const std::atomic<bool>& stop) {
    work(socket, stop);
    post_([this, done] {
      --pending_;
      if (done) done();
    });
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(piece));
  }
  wake_.notify_all();
}

void RoomWorker::serve() {
  while (true) {
    Work work;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
      if (ending_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    work(socket_.get(), stop_);
  }
}

}  // namespace lanmora::station
