// The words of the classroom protocol between the teacher's machine and the students' programs,
// and the defaults of its settings. Both sides read them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// ---- This project's additions ------------------------------------------------------------
// Every datagram of ours begins with the prefix. A student takes such a datagram for what it
// says even in the middle of a transfer, so a teacher never sends a data part beginning so.
inline constexpr std::string_view kPrefix = "lanmora:";

// "lanmora:status" or "lanmora:status TOKEN": the student answers with its state, at the reply
// port of the sender. The token (1 to 32 of A-Z a-z 0-9 _ -) comes back in the answer, so that
// the asker can tell the answer to this question from a late one.
inline constexpr std::string_view kStatusQuery = "lanmora:status";
inline constexpr std::size_t kMaxQueryToken = 32;
// "lanmora:name NAME": the student's name from the teacher's roster (UTF-8); no answer.
inline constexpr std::string_view kRosterName = "lanmora:name";

// The answer: one line "lanmora:state KEY=VALUE KEY=VALUE …" of at most 2,048 bytes.
inline constexpr std::string_view kStateAnswer = "lanmora:state";
inline constexpr int kStateVersion = 1;
inline constexpr std::size_t kMaxStateAnswer = 2048;

// The answer's keys. A reader ignores keys it does not know and takes a missing one as unknown.
namespace state {
inline constexpr std::string_view kVersion = "version";      // 1
inline constexpr std::string_view kQuery = "query";          // the query's token, or empty
inline constexpr std::string_view kExam = "exam";            // "none" or SIZE:CRC of sim.txt
inline constexpr std::string_view kTransfer = "transfer";    // none, header, parts
inline constexpr std::string_view kExpected = "expected";    // parts still expected
inline constexpr std::string_view kClock = "clock";          // the exam clock, M:S
inline constexpr std::string_view kDuration = "duration";    // as "kstime" gave it, or empty
inline constexpr std::string_view kEnded = "ended";          // yes once the exam time was up
inline constexpr std::string_view kServer = "server";        // the announced server, or empty
inline constexpr std::string_view kRoster = "roster";        // the roster name, or empty
inline constexpr std::string_view kSubmitted = "submitted";  // none, running, ok, failed
inline constexpr std::string_view kSubmittedName = "submitted-name";  // NAME.txt on the share
inline constexpr std::string_view kSubmittedAt = "submitted-at";      // YYYY-MM-DDTHH:MM:SS, local
inline constexpr std::string_view kReason = "reason";    // why the last submission failed
inline constexpr std::string_view kIgnored = "ignored";  // datagrams ignored so far

inline constexpr std::string_view kNone = "none";
inline constexpr std::string_view kHeader = "header";  // transfer: after "sendfile"
inline constexpr std::string_view kParts = "parts";    // transfer: receiving the data parts
inline constexpr std::string_view kYes = "yes";
inline constexpr std::string_view kNo = "no";
inline constexpr std::string_view kRunning = "running";  // submitted: name box open or copying
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kFailed = "failed";
}  // namespace state

// True for a token a status query may carry.
bool isQueryToken(std::string_view token);
// The status query with `token` (none when empty).
std::string statusQuery(std::string_view token = {});
// For a status query: its token, empty when it has none (or something that is no token);
// nullopt for any other text.
std::optional<std::string> queryTokenOf(std::string_view text);

// A value in an answer: every byte below 0x21, 0x7f, "%" and "=" as %XX (upper-case hex
// digits); every other byte, UTF-8 included, as it is.
std::string encodeStateValue(std::string_view value);
// The value back; a "%" without two hex digits after it stays as it is.
std::string decodeStateValue(std::string_view encoded);

using StateFields = std::vector<std::pair<std::string_view, std::string>>;
// "lanmora:state" and the fields, each value encoded.
std::string formatStateAnswer(const StateFields& fields);
// The fields of an answer, values decoded; nullopt when its first token is not "lanmora:state"
// or it has no version.
std::optional<std::map<std::string, std::string, std::less<>>> parseStateAnswer(
    std::string_view answer);

// CRC-32 of IEEE 802.3 (the one of zlib's crc32), continued from `crc`.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);
// "SIZE:CRC" of an exam file's content: its size in bytes, then its CRC-32 as 8 lower-case hex
// digits, as the student's answer gives it for sim.txt.
std::string examFingerprint(std::string_view content);

}  // namespace lanmora::protocol
