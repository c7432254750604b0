// The copy to a server's share through libsmbclient, where the system does not open shares by
// path. The file is written under a name of its own and renamed over the submission's name
// once it is complete: the server's rename replaces the older file, which never has to be
// deleted or truncated first (a server refuses to truncate a file another session made).
#include <fcntl.h>
#include <libsmbclient.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/app_texts.h"
#include "app/share_copy.h"
#include "core/platform.h"

namespace lanmora::app {

namespace {

struct Credentials {
  std::string user;
  std::string password;
};

void copyText(char* into, int length, const std::string& text) {
  if (length <= 0) return;
  std::strncpy(into, text.c_str(), static_cast<std::size_t>(length) - 1);
  into[length - 1] = '\0';
}

void authenticate(SMBCCTX* context, const char* /*server*/, const char* /*share*/,
                  char* /*workgroup*/, int /*workgroupLength*/, char* user, int userLength,
                  char* password, int passwordLength) {
  auto* credentials = static_cast<Credentials*>(smbc_getOptionUserData(context));
  // No user in the settings: guest access.
  copyText(user, userLength, credentials->user.empty() ? "guest" : credentials->user);
  copyText(password, passwordLength, credentials->password);
}

struct ContextDeleter {
  void operator()(SMBCCTX* context) const { smbc_free_context(context, 1); }
};
using Context = std::unique_ptr<SMBCCTX, ContextDeleter>;

// How long one request may wait for the server. A request that times out costs about as much
// again to close the file and the connection, so a third of the copy's limit keeps the whole
// copy near its limit; without a limit a request waits 10 seconds.
int requestTimeout(std::chrono::milliseconds limit) {
  if (limit.count() <= 0) return 10000;
  return static_cast<int>(std::max<long long>(1000, limit.count() / 3));
}

constexpr std::size_t kChunk = 64 * 1024;

class SmbCopy {
 public:
  SmbCopy(const ShareTarget& target, const CopyDeadline& deadline)
      : target_(target), deadline_(deadline), credentials_{target.user, target.password} {}

  std::string run(std::string_view bytes) {
    context_.reset(smbc_new_context());
    if (!context_) return std::string(app_texts::kSmbClientFailed);
    SMBCCTX* context = context_.get();
    smbc_setOptionUserData(context, &credentials_);
    smbc_setFunctionAuthDataWithContext(context, authenticate);
    smbc_setPort(context, static_cast<std::uint16_t>(target_.port));
    smbc_setTimeout(context, requestTimeout(deadline_.limit()));
    smbc_setOptionUseKerberos(context, 0);
    smbc_setOptionFallbackAfterKerberos(context, 1);
    if (smbc_init_context(context) == nullptr) {
      return std::string(app_texts::kSmbClientFailed) + ": " + std::strerror(errno);
    }
    std::string temporary;
    SMBCFILE* remote = createTemporary(temporary);
    if (remote == nullptr) return failure(std::strerror(errno));
    std::string problem = write(remote, bytes);
    if (smbc_getFunctionClose(context)(context, remote) != 0 && problem.empty()) {
      problem = std::strerror(errno);
    }
    if (problem.empty() && deadline_.passed()) problem = deadline_.missed();
    if (problem.empty() &&
        smbc_getFunctionRename(context)(context, address(temporary).c_str(), context,
                                        address(target_.fileName).c_str()) != 0) {
      problem = std::strerror(errno);
    }
    if (problem.empty()) return "";
    smbc_getFunctionUnlink(context)(context, address(temporary).c_str());
    return failure(problem);
  }

 private:
  std::string address(const std::string& fileName) const {
    return smbAddress(target_.server, kShareName, fileName);
  }

  // What the student is told: the place as it reads, and why.
  std::string failure(const std::string& why) const {
    return "smb://" + target_.server + "/" + std::string(kShareName) + "/" + target_.fileName +
           ": " + why;
  }

  // The file the copy writes, made anew under the first name that is free.
  SMBCFILE* createTemporary(std::string& name) {
    SMBCCTX* context = context_.get();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      name = pathToUtf8(temporaryNameBeside(pathFromUtf8(target_.fileName), attempt));
      SMBCFILE* remote = smbc_getFunctionOpen(context)(context, address(name).c_str(),
                                                       O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (remote != nullptr || errno != EEXIST) return remote;
    }
    errno = EEXIST;
    return nullptr;
  }

  std::string write(SMBCFILE* remote, std::string_view bytes) {
    SMBCCTX* context = context_.get();
    std::size_t done = 0;
    while (done < bytes.size()) {
      if (deadline_.passed()) return deadline_.missed();
      std::size_t chunk = std::min(kChunk, bytes.size() - done);
      ssize_t written = smbc_getFunctionWrite(context)(context, remote, bytes.data() + done, chunk);
      if (written <= 0) return written < 0 ? std::strerror(errno) : std::strerror(EIO);
      done += static_cast<std::size_t>(written);
    }
    return "";
  }

  const ShareTarget& target_;
  const CopyDeadline& deadline_;
  Credentials credentials_;
  Context context_;
};

}  // namespace

std::string copyOverSmb(std::string_view bytes, const ShareTarget& target,
                        const CopyDeadline& deadline) {
  return SmbCopy(target, deadline).run(bytes);
}

}  // namespace lanmora::app
