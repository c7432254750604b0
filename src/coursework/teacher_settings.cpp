/*
 * Reads the classroom link's settings from one section of the store and puts defaults in place of
 * numbers, markers and acknowledgements the link could not use. The teacher address and the
 * share's folder, user and password pass through as stored; TeacherLink checks the address itself.
 */
#include "coursework/teacher_settings.h"

#include "coursework/teacher_protocol.h"

namespace lanmora {

namespace {

constexpr std::string_view kSection = "teacher";

// Both 0 and 65536 give the fallback, which is itself returned unchecked.
int port(const Store& store, std::string_view key, int fallback) {
  int value = store.readInteger(kSection, key, fallback);
  return value > 0 && value <= 65535 ? value : fallback;
}

// A number of seconds; zero stands for no limit.
std::chrono::seconds seconds(const Store& store, std::string_view key,
                             std::chrono::seconds fallback) {
  // Only a negative number gives the fallback; 0 is kept as a setting of its own.
  int value = store.readInteger(kSection, key, static_cast<int>(fallback.count()));
  return value >= 0 ? std::chrono::seconds(value) : fallback;
}

}  // namespace

TeacherSettings readTeacherSettings(const Settings& settings) {
  const Store& store = settings.store();
  TeacherSettings result;
  result.listenPort = port(store, "listen port", protocol::kDefaultListenPort);
  result.replyPort = port(store, "reply port", protocol::kDefaultReplyPort);
  result.marker = store.readString(kSection, "announcement marker", protocol::kDefaultMarker);
  // The server name is what stands before the first "http": a marker without it would leave
  // the name and the marker run together.
  if (result.marker.rfind("http", 0) != 0) result.marker = protocol::kDefaultMarker;
  result.acknowledgement =
      store.readString(kSection, "acknowledgement", protocol::kDefaultAcknowledgement);
  // TeacherLink answers an announcement with this text alone, so an empty one would leave the
  // reply without content.
  if (result.acknowledgement.empty()) result.acknowledgement = protocol::kDefaultAcknowledgement;
  // Left empty, the first sender of a datagram TeacherLink acts on, status queries aside, becomes
  // the teacher.
  result.teacherAddress = store.readString(kSection, "teacher address", "");
  result.shareFolder = store.readString(kSection, "share folder", "");
  result.sharePort = port(store, "share port", 445);
  result.shareUser = store.readString(kSection, "share user", "");
  result.sharePassword = store.readString(kSection, "share password", "");
  // `result` still holds its initial value here, which thus serves as the fallback.
  result.nameWait = seconds(store, "name wait", result.nameWait);
  result.shareTimeout = seconds(store, "share timeout", result.shareTimeout);
  return result;
}

}  // namespace lanmora
