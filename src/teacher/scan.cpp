/*
 * Makes one status job per address, runs them together and keeps the addresses whose program gave
 * a readable status.
 */
#include "teacher/scan.h"

#include "coursework/teacher_protocol.h"

namespace lanmora::teacher {

std::vector<Student> answeringStudents(UdpSocket& socket, const std::vector<std::string>& addresses,
                                       int port, const DeliveryOptions& options,
                                       const ProgressCallback& progress,
                                       const std::atomic<bool>* stop) {
  std::vector<std::unique_ptr<StudentJob>> jobs;
  for (const std::string& address : addresses)
    jobs.push_back(makeStatusJob({{address, port}, ""}, options));
  std::vector<StudentReport> reports = runJobs(socket, jobs, options, progress, stop);
  std::vector<Student> found;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    if (reports[i].result != Result::kAnswered || !reports[i].status) continue;
    // The reports stand in the order of the jobs, so the index leads back to the address that was
    // asked. The name comes from the answer, as the job was made with none.
    found.push_back(
        {jobs[i]->student().endpoint, reports[i].status->text(protocol::state::kRoster)});
  }
  return found;
}

}  // namespace lanmora::teacher
