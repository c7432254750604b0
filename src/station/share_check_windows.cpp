// The share as Windows sees it: "net share qvt$" names the folder it shares.
#include <QProcess>
#include <QStringList>
#include <system_error>

#include "app/qt_text.h"
#include "core/platform.h"
#include "station/share_check.h"

namespace lanmora::station {

namespace {

std::string setUp(const std::filesystem::path& folder) {
  std::string shown = pathToUtf8(folder);
  return "请在资源管理器中右击 " + shown +
         "，选“属性”→“共享”→“高级共享”，共享名写 qvt$，权限给 Everyone“更改”；"
         "或以管理员身份执行：\n   net share qvt$=\"" +
         shown + "\" /GRANT:Everyone,CHANGE";
}

}  // namespace

std::filesystem::path defaultSambaConfig() {
  return {};
}

// Asks the system by running its net command, and blocks the caller for up to five seconds. A
// command that does not start, takes longer or ends with an error, as for a share that does not
// exist, gives nullopt.
std::optional<std::filesystem::path> sharedFolder(const std::filesystem::path&) {
  QProcess net;
  net.start(QStringLiteral("net"), {QStringLiteral("share"), app::qt(kShareName)});
  if (!net.waitForFinished(5000) || net.exitCode() != 0) return std::nullopt;
  // The share's name, then its path: the second line, whatever the system's language.
  QStringList lines = QString::fromLocal8Bit(net.readAllStandardOutput()).split('\n');
  if (lines.size() < 2) return std::nullopt;
  QString line = lines[1].trimmed();
  // The first two blanks in a row end the label: in "Path    D:\Class work" the gap is at 4 and
  // the trimmed rest is "D:\Class work", whose single blank does no harm.
  qsizetype gap = line.indexOf(QStringLiteral("  "));
  if (gap < 0) return std::nullopt;
  return app::pathFromQt(line.mid(gap).trimmed());
}

ShareCheck checkShare(const std::filesystem::path& folder, const std::filesystem::path& config) {
  ShareCheck check;
  check.sharePath = sharedFolder(config);
  std::error_code error;
  // On an error equivalent() returns false, so a share whose folder is gone is reported as one
  // that points elsewhere.
  if (check.sharePath && std::filesystem::equivalent(*check.sharePath, folder, error)) {
    check.shared = true;
    check.text = "文件夹 " + pathToUtf8(folder) + " 已共享为 qvt$，学生的作业会送到这里。";
  } else if (check.sharePath) {
    check.text = "qvt$ 共享的是 " + pathToUtf8(*check.sharePath) + "，不是 " + pathToUtf8(folder) +
                 "。请选择它作为接收作业的文件夹，或先执行 net share qvt$ /DELETE，再：\n" +
                 setUp(folder);
  } else {
    check.text = "本机没有共享 qvt$。\n" + setUp(folder);
  }
  return check;
}

}  // namespace lanmora::station
