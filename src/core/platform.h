// The operating system behind one small interface, with one implementation for POSIX systems
// (platform_posix.cpp) and one for Windows (platform_win32.cpp); platform.cpp holds what both
// share. No other file of the program includes a header of the operating system.
//
// Texts and paths are UTF-8 everywhere in the program; a path is made from UTF-8 with
// pathFromUtf8 and shown with pathToUtf8, so folders with Chinese names work on Windows too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

// Hardware address of the first network adapter that is not the loopback, as twelve upper-case
// hexadecimal digits; empty when there is none.
std::string readMachineIdentity();

// The machine's first IPv4 address that is not a loopback one, dotted; empty when there is none.
std::string readMachineAddress();

// GBK (code page 936; GB18030 where the system has it) to UTF-8; nullopt when the bytes are not
// all GBK.
std::optional<std::string> gbkToUtf8(std::string_view bytes);

// UTF-8 to GBK; nullopt when the text is not UTF-8 or holds a character GBK lacks.
std::optional<std::string> utf8ToGbk(std::string_view text);

std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

// The program's arguments as UTF-8 (on Windows read from the wide command line, since argv is
// in the ANSI code page there).
std::vector<std::string> argumentsAsUtf8(int argc, char** argv);

// Standard output takes UTF-8 bytes as they are: no line-end translation, and a console that
// shows UTF-8.
void useUtf8StandardOutput();

// A program without a console of its own (the desktop program on Windows) that was started from
// one prints there: standard input, output and error that were not redirected go to the console
// of the program that started it. Nothing to do elsewhere.
void useParentConsole();

// True when files can be made in `folder`.
bool isWritableFolder(const std::filesystem::path& folder);

// The per-user folder for the program's files where its own folder is not writable:
// $XDG_DATA_HOME/lanmora or ~/.local/share/lanmora; %LOCALAPPDATA%\Lanmora on Windows.
std::filesystem::path userDataFolder();

// Where throwaway program folders go (re-scoring's scratch programs): a memory file system
// where the system has one, since their files need not reach the disk, else the temporary
// directory. TMPDIR, when set, decides.
std::filesystem::path scratchParent();

// The classroom's fixed folder of the students' files where the system has one (D:\students on
// Windows, when it exists); nullopt elsewhere.
std::optional<std::filesystem::path> classroomStudentsFolder();

// The share `share` of the machine `server` as a folder this system opens by path
// (\\SERVER\SHARE on Windows, built from UTF-8); nullopt where a share is reached only through
// an SMB client.
std::optional<std::filesystem::path> serverShareFolder(std::string_view server,
                                                       std::string_view share);

// Replaces `file` by `bytes` atomically: written beside it, flushed to the disk, renamed over it
// (MoveFileEx with write-through on Windows). The file beside it is always made anew and never
// opened through a link: a name that is taken is left alone and the next one is tried. On
// failure the old file is untouched, the file beside it is gone and `failure` holds the
// system's text of why.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string& failure);

// A regular file's size and time of last change, from one look at it; nullopt when there is
// none (or it is not a regular file). Two stamps that differ mean the file changed.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t changed = 0;  // in the system's own units
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStamp(const std::filesystem::path& file);

// Six random letters and digits: part of a name nobody else picks (temporary folders, the file
// beside a file being replaced).
std::string randomLetters();

// The names a replace of `file` tries for the file it writes beside it, `attempt` from 0:
// "NAME.tmp" first, then "NAME.tmp-XXXXXX" with random letters and digits.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& file, int attempt);
inline constexpr int kTemporaryNameAttempts = 100;

// The exclusive hold of a folder for one running program. On POSIX systems the folder itself is
// locked (flock), so no file saved or deleted inside it can take the lock away; on Windows the
// lock file kFolderLockFile inside it is held open without sharing.
class FolderHold {
 public:
  static constexpr std::string_view kFolderLockFile = ".lanmora.lock";
  enum class Outcome { kHeld, kHeldElsewhere, kUnusable };

  FolderHold() = default;
  ~FolderHold();
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;

  // Takes the hold; on kUnusable `reason` says why the folder cannot be used.
  Outcome take(const std::filesystem::path& folder, std::string& reason);

 private:
  std::intptr_t handle_ = -1;
};

// UDP over IPv4, for the teacher tool's side of the classroom link. A socket is a handle, -1 for
// none; what can fail says why in `failure`.
struct UdpDatagram {
  std::string bytes;
  std::string address;  // the sender, dotted
  int port = 0;
};

// A socket bound to `port` on every interface (0: a free port the system picks), its port in
// `boundPort`; -1 when there is none.
std::intptr_t openUdpSocket(int port, int& boundPort, std::string& failure);
void closeUdpSocket(std::intptr_t socket);
// Sends to a dotted IPv4 address; false when the address is none or the send fails.
bool sendUdpDatagram(std::intptr_t socket, const std::string& address, int port,
                     std::string_view bytes, std::string& failure);
// The next datagram, waiting at most `timeoutMs` milliseconds; nullopt when none came.
std::optional<UdpDatagram> receiveUdpDatagram(std::intptr_t socket, int timeoutMs);
// True for a dotted IPv4 address (four decimal numbers of 0 to 255).
bool isIpv4Address(std::string_view text);

// The rows of the terminal (a console window on Windows) that standard output shows in, where a
// program may rewrite its lines in place; 0 when standard output goes elsewhere.
int standardOutputTerminalRows();

}  // namespace lanmora
