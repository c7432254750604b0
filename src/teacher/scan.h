// Finding the room's machines: a status query to every address of a range, and the ones whose
// program answers become students of the roster.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/udp_socket.h"
#include "teacher/delivery.h"

namespace lanmora::teacher {

// The students among `addresses` whose programs answer the status query at `port`, in the
// order of the addresses, each with the roster name its program holds (empty when none).
// `progress` and `stop` as runJobs takes them.
std::vector<Student> answeringStudents(UdpSocket& socket, const std::vector<std::string>& addresses,
                                       int port, const DeliveryOptions& options,
                                       const ProgressCallback& progress = {},
                                       const std::atomic<bool>* stop = nullptr);

}  // namespace lanmora::teacher
