// The [teacher] section of settings.ini: how this program meets the teacher's machine.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "core/lab.h"

namespace lanmora {

struct TeacherSettings {
  int listenPort = 7079;        // datagrams from the teacher arrive here
  int replyPort = 7071;         // and the answers go to this port of the sender
  std::string marker;           // the announcement marker, a text beginning with "http"
  std::string acknowledgement;  // the six characters that answer an announcement
  // Only datagrams from this address are heard; empty: the first sender that is heard.
  std::string teacherAddress;
  // Where submissions go: this mounted folder when set, else the share qvt$ of the announced
  // server over SMB (port, and user and password; no user means guest access).
  std::filesystem::path shareFolder;
  int sharePort = 445;
  std::string shareUser;
  std::string sharePassword;
  // How long the name box of a submission waits for the student before the submission goes
  // on with what the box holds, and how long the copy to the share may take (zero: no limit).
  std::chrono::seconds nameWait{60};
  std::chrono::seconds shareTimeout{15};
};

// The settings as the file gives them; absent or unusable values take the defaults.
TeacherSettings readTeacherSettings(const Settings& settings);

}  // namespace lanmora
