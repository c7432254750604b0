#include "app/share_copy.h"

#include <optional>
#include <system_error>

#include "app/app_texts.h"
#include "core/files.h"
#include "core/platform.h"

namespace lanmora::app {

namespace {

// A folder on this machine (a mounted share, or the server's share by path): the platform's
// atomic replace writes beside the submission and renames over it. The limit is looked at
// before the copy starts; a system call that hangs on an unreachable server cannot be cut
// short from here (the submission runs the copy away from the window's thread).
std::string copyIntoFolder(std::string_view bytes, const std::filesystem::path& folder,
                           const std::string& fileName, const CopyDeadline& deadline) {
  std::filesystem::path target = folder / pathFromUtf8(fileName);
  std::string shown = pathToUtf8(target) + ": ";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return pathToUtf8(folder) + ": " + std::string(app_texts::kShareFolderMissing);
  }
  if (deadline.passed()) return shown + deadline.missed();
  std::string failure;
  if (!replaceFileAtomically(target, bytes, failure)) return shown + failure;
  return "";
}

}  // namespace

CopyDeadline::CopyDeadline(std::chrono::milliseconds limit)
    : limit_(limit), end_(std::chrono::steady_clock::now() + limit) {}

bool CopyDeadline::passed() const {
  return limit_.count() > 0 && std::chrono::steady_clock::now() >= end_;
}

std::string CopyDeadline::missed() const {
  long long seconds = (limit_.count() + 999) / 1000;
  return std::string(app_texts::kShareTimedOut) + std::to_string(seconds) +
         std::string(app_texts::kShareTimedOutEnd);
}

std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target) {
  CopyDeadline deadline(target.timeout);
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return std::string(app_texts::kShareSourceUnreadable) + pathToUtf8(file);
  if (!target.folder.empty())
    return copyIntoFolder(*bytes, target.folder, target.fileName, deadline);
  if (std::optional<std::filesystem::path> share = serverShareFolder(target.server, kShareName)) {
    return copyIntoFolder(*bytes, *share, target.fileName, deadline);
  }
  return copyOverSmb(*bytes, target, deadline);
}

std::string smbAddress(std::string_view server, std::string_view share, std::string_view fileName) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "smb://" + std::string(server) + "/" + std::string(share) + "/";
  for (char c : fileName) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                 (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    }
  }
  return address;
}

}  // namespace lanmora::app
