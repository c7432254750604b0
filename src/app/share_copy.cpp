#include "app/share_copy.h"

#include <system_error>

#include "core/files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <libsmbclient.h>

#include <cerrno>
#include <cstring>
#include <memory>
#endif

namespace lanmora::app {

namespace {

std::string copyIntoFolder(const std::filesystem::path& file, const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_directory(target.parent_path(), error)) {
    return "文件夹 " + target.parent_path().string() + " 不存在";
  }
  if (!copyFileAtomically(file, target)) return "不能写入 " + target.string();
  return "";
}

#ifndef _WIN32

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

std::string copyOverSmb(const std::filesystem::path& file, const ShareTarget& target) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return "不能读取 " + file.string();
  Credentials credentials{target.user, target.password};
  std::unique_ptr<SMBCCTX, ContextDeleter> context(smbc_new_context());
  if (!context) return "SMB 客户端无法启动";
  smbc_setOptionUserData(context.get(), &credentials);
  smbc_setFunctionAuthDataWithContext(context.get(), authenticate);
  smbc_setPort(context.get(), static_cast<std::uint16_t>(target.port));
  smbc_setTimeout(context.get(), 10000);
  smbc_setOptionUseKerberos(context.get(), 0);
  smbc_setOptionFallbackAfterKerberos(context.get(), 1);
  if (smbc_init_context(context.get()) == nullptr) {
    return std::string("SMB 客户端无法启动: ") + std::strerror(errno);
  }
  std::string url =
      "smb://" + target.server + "/" + std::string(kShareName) + "/" + target.fileName;
  // An older file of the same name goes first: the server refuses to truncate a file another
  // session created.
  smbc_getFunctionUnlink(context.get())(context.get(), url.c_str());
  SMBCFILE* remote = smbc_getFunctionOpen(context.get())(context.get(), url.c_str(),
                                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (remote == nullptr) return url + ": " + std::strerror(errno);
  std::size_t done = 0;
  std::string error;
  while (done < bytes->size()) {
    ssize_t written = smbc_getFunctionWrite(context.get())(
        context.get(), remote, bytes->data() + done, bytes->size() - done);
    if (written <= 0) {
      error = url + ": " + std::strerror(errno);
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (smbc_getFunctionClose(context.get())(context.get(), remote) != 0 && error.empty()) {
    error = url + ": " + std::strerror(errno);
  }
  return error;
}

#endif

}  // namespace

std::string copyToShare(const std::filesystem::path& file, const ShareTarget& target) {
  if (!target.folder.empty()) return copyIntoFolder(file, target.folder / target.fileName);
#ifdef _WIN32
  return copyIntoFolder(
      file, std::filesystem::path("\\\\" + target.server + "\\" + std::string(kShareName) + "\\" +
                                  target.fileName));
#else
  return copyOverSmb(file, target);
#endif
}

}  // namespace lanmora::app
