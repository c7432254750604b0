// The words of the classroom protocol between the teacher's machine and the students' programs,
// and the defaults of its settings. Both sides read them from here.
#pragma once

#include <cstddef>
#include <string_view>

namespace lanmora::protocol {

inline constexpr std::string_view kSendFile = "sendfile";  // a transfer of sim.txt begins
inline constexpr std::string_view kSendEnd = "sendfend";   // the transfer ends here
inline constexpr std::string_view kSendNext = "sendnext";  // the student wants the next part
inline constexpr std::string_view kExamStart = "kstime";   // "kstime:MINUTES" starts an exam
// Where the minutes stand in an exam start: three characters from the eighth on.
inline constexpr std::size_t kExamMinutesAt = 7;
inline constexpr std::size_t kExamMinutesLength = 3;

// A student reads at most this many bytes of a datagram.
inline constexpr std::size_t kDatagramBuffer = 2048;

inline constexpr int kDefaultListenPort = 7079;  // the students listen here
inline constexpr int kDefaultReplyPort = 7071;   // and answer the teacher here
// The server announcement is the server's name followed by the marker; the student answers
// with the six-character acknowledgement.
inline constexpr std::string_view kDefaultMarker = "http://lanmora/teacher";
inline constexpr std::string_view kDefaultAcknowledgement = "srvack";

}  // namespace lanmora::protocol
