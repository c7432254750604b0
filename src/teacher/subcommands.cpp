#include "teacher/subcommands.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "coursework/teacher_commands.h"
#include "coursework/teacher_protocol.h"
#include "teacher/classroom.h"

namespace lanmora::teacher {

namespace {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options every classroom subcommand takes, and its one operand.
struct ClassroomOptions {
  std::string operand;
  std::vector<std::string> addresses;  // ADDRESS or ADDRESS:PORT, as given
  int port = protocol::kDefaultListenPort;
  int replyPort = protocol::kDefaultReplyPort;
  int timeoutSeconds = 5;
  std::string marker{protocol::kDefaultMarker};
  std::string acknowledgement{protocol::kDefaultAcknowledgement};
};

int number(const std::string& text, std::string_view option, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    throw UsageError(std::string(option) + " needs a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

void addList(std::vector<std::string>& addresses, const std::string& list) {
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (!item.empty()) addresses.push_back(item);
  }
}

void addFile(std::vector<std::string>& addresses, const std::string& file) {
  std::ifstream in(file);
  if (!in) throw UsageError("cannot read the student list " + file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::size_t end = line.find_last_not_of(" \t\r");
    addList(addresses, line.substr(start, end - start + 1));
  }
}

ClassroomOptions parse(const std::vector<std::string>& arguments, bool announcing) {
  ClassroomOptions options;
  bool haveOperand = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--to") {
      addList(options.addresses, value());
    } else if (argument == "--to-file") {
      addFile(options.addresses, value());
    } else if (argument == "--port") {
      options.port = number(value(), argument, 1, 65535);
    } else if (argument == "--reply-port") {
      options.replyPort = number(value(), argument, 0, 65535);
    } else if (argument == "--timeout") {
      options.timeoutSeconds = number(value(), argument, 1, 3600);
    } else if (announcing && argument == "--marker") {
      options.marker = value();
    } else if (announcing && argument == "--ack") {
      options.acknowledgement = value();
    } else if (argument.rfind("--", 0) == 0 || haveOperand) {
      throw UsageError("unexpected argument '" + argument + "'");
    } else {
      options.operand = argument;
      haveOperand = true;
    }
  }
  if (!haveOperand) throw UsageError("missing operand");
  if (options.addresses.empty()) throw UsageError("no students: give --to or --to-file");
  return options;
}

std::vector<Endpoint> students(const ClassroomOptions& options) {
  std::vector<Endpoint> result;
  for (const std::string& text : options.addresses) {
    Endpoint endpoint{text, options.port};
    std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
      endpoint.address = text.substr(0, colon);
      endpoint.port = number(text.substr(colon + 1), "a student's port", 1, 65535);
    }
    if (!isIpv4Address(endpoint.address)) {
      throw UsageError("not an IPv4 address: '" + endpoint.address + "'");
    }
    result.push_back(endpoint);
  }
  return result;
}

template <typename Body>
int guarded(std::string_view name, std::ostream& err, Body body) {
  try {
    return body();
  } catch (const UsageError& error) {
    err << "lanmora-teacher " << name << ": " << error.what() << "\n";
    return 2;
  } catch (const NetworkError& error) {
    err << "lanmora-teacher " << name << ": " << error.what() << "\n";
    return 2;
  }
}

int runSendExam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("send-exam", err, [&] {
    ClassroomOptions options = parse(arguments, false);
    std::vector<Endpoint> to = students(options);
    std::ifstream in(options.operand, std::ios::binary);
    if (!in) throw UsageError("cannot read " + options.operand);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UdpSocket socket(options.replyPort);
    std::vector<TransferResult> results =
        sendExam(socket, to, content, std::chrono::seconds(options.timeoutSeconds),
                 protocol::kDatagramBuffer);
    int status = 0;
    for (const TransferResult& result : results) {
      if (result.finished) {
        out << result.student.text() << " finished (" << result.total << " parts)\n";
      } else {
        out << result.student.text() << " timed out after " << result.sent << " of " << result.total
            << " parts\n";
        status = 1;
      }
    }
    return status;
  });
}

int runAnnounce(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("announce", err, [&] {
    ClassroomOptions options = parse(arguments, true);
    std::vector<Endpoint> to = students(options);
    if (options.operand.find("http") != std::string::npos) {
      throw UsageError("the server name must not contain \"http\"");
    }
    UdpSocket socket(options.replyPort);
    std::vector<AnnounceResult> results =
        announce(socket, to, options.operand, options.marker, options.acknowledgement,
                 std::chrono::seconds(options.timeoutSeconds));
    int status = 0;
    for (const AnnounceResult& result : results) {
      out << result.student.text() << (result.acknowledged ? " acknowledged\n" : " no answer\n");
      if (!result.acknowledged) status = 1;
    }
    return status;
  });
}

int runStartExam(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return guarded("start-exam", err, [&] {
    ClassroomOptions options = parse(arguments, false);
    // The students compare the duration with their minute count written in decimal: only a
    // plain number of at most three digits can ever match.
    int minutes = number(options.operand, "start-exam", 1, 999);
    std::vector<Endpoint> to = students(options);
    UdpSocket socket(options.replyPort);
    startExam(socket, to, minutes);
    for (const Endpoint& student : to)
      out << student.text() << " exam of " << minutes << " minutes started\n";
    return 0;
  });
}

}  // namespace

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"send-exam", "FILE", "send the exam requirements FILE to every student as sim.txt",
       runSendExam},
      {"announce", "SERVER", "announce the teacher's server, where homework is submitted",
       runAnnounce},
      {"start-exam", "MINUTES", "start a timed exam; at its end every student's work is submitted",
       runStartExam},
      {"rescore", "FOLDER", "score every submitted file of FOLDER again", rescoreCommand},
      {"make-exam", "TOPOLOGY", "write the requirements for the network of a topology file",
       makeExamCommand},
  };
  return table;
}

const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : subcommands()) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

void printHelp(std::ostream& out) {
  out << "usage: lanmora-teacher SUBCOMMAND [OPTIONS]\n"
         "The teacher's side of the Lanmora classroom, for classrooms without a classroom\n"
         "program.\n\nSubcommands:\n";
  for (const Subcommand& subcommand : subcommands()) {
    std::string head = "  " + std::string(subcommand.name) + " " + std::string(subcommand.synopsis);
    if (head.size() < 24) head.resize(24, ' ');
    out << head << " " << subcommand.summary << "\n";
  }
  out << "\n" << kRescoreUsage << kMakeExamUsage;
  out << "\nOptions of send-exam, announce and start-exam:\n"
         "  --to ADDRESS[,ADDRESS...]  the students' machines (IPv4, ADDRESS:PORT for another\n"
         "                             port)\n"
         "  --to-file LIST             the students' machines, one or more a line, # comments\n"
         "  --port PORT                the port the students listen on (default 7079)\n"
         "  --reply-port PORT          the port their answers come back to (default 7071)\n"
         "  --timeout SECONDS          how long to wait for a student's answer (default 5)\n"
         "  --marker TEXT, --ack TEXT  (announce) the announcement marker and the answer the\n"
         "                             students' settings expect\n"
         "\nsend-exam reports for each student whether the transfer finished or timed out; a\n"
         "student that timed out keeps what it received. announce reports who acknowledged.\n"
         "The exit status is 0 when every student answered, 1 when some did not, 2 for bad\n"
         "arguments.\n"
         "\nA classroom session (the teacher's machine 'teacher-pc' shares the folder qvt$,\n"
         "class.txt lists the students' machines):\n"
         "  lanmora-teacher announce teacher-pc --to-file class.txt\n"
         "  lanmora-teacher send-exam exam.txt --to-file class.txt\n"
         "  lanmora-teacher start-exam 90 --to-file class.txt\n"
         "The students see the server in their window caption, show the exam with\n"
         "\"显示作业内容\" and submit with \"作业提交到教师机\"; after 90 minutes every program\n"
         "submits by itself. The files arrive in qvt$ as NAME.txt.\n";
}

}  // namespace lanmora::teacher
