// The copy of a submission to the teacher's share: into a mounted folder when one is set, else
// into the share qvt$ of the server, by path where the system opens shares so (Windows) and
// through libsmbclient elsewhere. Every copy writes a file of its own beside the submission's
// name and renames it over that name only once it is complete, so an earlier submission stays
// whole until the new one has arrived; a copy that fails removes its file again where the
// share can still be reached.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/shell.h"

namespace lanmora::app {

inline constexpr std::string_view kShareName = "qvt$";

// An empty text when the file arrived, else why it did not. Gives up at `target.timeout`.
std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target);

// When a copy must be done by; never, for a copy without a limit.
class CopyDeadline {
 public:
  explicit CopyDeadline(std::chrono::milliseconds limit);
  bool passed() const;
  std::chrono::milliseconds limit() const { return limit_; }
  // Why a copy failed that the deadline stopped.
  std::string missed() const;

 private:
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point end_;
};

// Writes `bytes` as `target.fileName` into the share through an SMB client (smb_copy.cpp);
// the same answer as copyToShare.
std::string copyOverSmb(std::string_view bytes, const ShareTarget& target,
                        const CopyDeadline& deadline);

// The smb:// address of a file of a server's share, every byte of the file name but letters,
// digits and "-._~" written as %XX, so that the file lands under exactly that name.
std::string smbAddress(std::string_view server, std::string_view share, std::string_view fileName);

}  // namespace lanmora::app
