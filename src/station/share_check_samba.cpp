// The share as the Samba server sees it: its configuration file read as the server reads it
// (sections, "key = value", comments, "include =").
#include <fstream>
#include <map>
#include <system_error>

#include "core/platform.h"
#include "core/text.h"
#include "station/share_check.h"

namespace lanmora::station {

namespace {

using Section = std::map<std::string, std::string>;  // keys in lower case, blanks as one

// Brings the spellings of a key to one: lower case, with each run of blanks, tabs and underscores
// as one blank, so that "Read_Only" and "read  only" are both found as "read only".
std::string normalKey(std::string_view key) {
  std::string normal;
  for (char c : trim(key)) {
    if (c == ' ' || c == '\t' || c == '_') {
      if (!normal.empty() && normal.back() != ' ') normal += ' ';
    } else {
      normal += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  return normal;
}

// The sections of a configuration file and of the files it includes.
void readConfig(const std::filesystem::path& file, std::map<std::string, Section>& sections,
                std::string& current, int depth, bool& read) {
  std::ifstream in(file);
  if (!in) return;
  // Only the main file counts here; an include that cannot be opened is passed over without a
  // word.
  if (depth == 0) read = true;
  std::string line;
  std::string continued;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line ending in "\" goes on in the next one.
    if (!line.empty() && line.back() == '\\') {
      continued += line.substr(0, line.size() - 1);
      continue;
    }
    line = continued + line;
    continued.clear();
    std::string text = trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    if (text.front() == '[' && text.back() == ']') {
      current = asciiLowerCopy(trim(text.substr(1, text.size() - 2)));
      // Makes the section even when no key follows, so that checkShare() can tell an empty [qvt$]
      // from a missing one.
      sections[current];
      continue;
    }
    std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    std::string key = normalKey(text.substr(0, equals));
    std::string value = trim(text.substr(equals + 1));
    // An included file is read as if its text stood here: it shares `current`, so a section it
    // opens goes on after the include line. The depth limit ends a file that includes itself; at
    // depth 4 the line is stored as a plain key.
    if (key == "include" && depth < 4) {
      readConfig(pathFromUtf8(value), sections, current, depth + 1, read);
      continue;
    }
    sections[current][key] = value;
  }
}

struct Config {
  bool read = false;
  std::map<std::string, Section> sections;
};

Config readSambaConfig(const std::filesystem::path& file) {
  Config config;
  // Lines before the first section header belong to the global section.
  std::string current = "global";
  readConfig(file, config.sections, current, 0, config.read);
  return config;
}

// The first of `keys` that the section holds decides, in the order of the call and not of the
// file. Any value but yes, true or 1 counts as no; nullopt means that none is set, and the caller
// supplies the default.
std::optional<bool> yesNo(const Section& section, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    auto found = section.find(std::string(key));
    if (found == section.end()) continue;
    std::string value = asciiLowerCopy(found->second);
    return value == "yes" || value == "true" || value == "1";
  }
  return std::nullopt;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  // equivalent() cannot confirm folders that do not exist, so the written paths are compared as
  // well: "/srv/./in" matches "/srv/in".
  return a.lexically_normal() == b.lexically_normal();
}

std::string setUp(const std::filesystem::path& folder, const std::filesystem::path& config) {
  std::string shown = pathToUtf8(folder);
  return "请以管理员身份在 " + pathToUtf8(config) +
         " 的末尾加入：\n\n"
         "[qvt$]\n"
         "   path = " +
         shown +
         "\n"
         "   read only = no\n"
         "   guest ok = yes\n"
         "   browseable = no\n\n"
         "然后执行：\n"
         "   sudo chmod 1777 " +
         shown +
         "\n"
         "   sudo systemctl restart smbd\n"
         "（qvt$ 以 $ 结尾，在网络邻居中不显示；学生的程序把作业复制到 \\\\教师机\\qvt$。）";
}

}  // namespace

std::filesystem::path defaultSambaConfig() {
  return "/etc/samba/smb.conf";
}

std::optional<std::filesystem::path> sharedFolder(const std::filesystem::path& config) {
  Config read = readSambaConfig(config);
  auto share = read.sections.find(std::string(kShareName));
  if (share == read.sections.end()) return std::nullopt;
  auto path = share->second.find("path");
  if (path == share->second.end() || path->second.empty()) return std::nullopt;
  return pathFromUtf8(path->second);
}

ShareCheck checkShare(const std::filesystem::path& folder, const std::filesystem::path& config) {
  ShareCheck check;
  Config read = readSambaConfig(config);
  std::string shown = pathToUtf8(folder);
  if (!read.read) {
    check.text = "无法读取 Samba 的配置 " + pathToUtf8(config) +
                 "：本机也许没有安装 Samba（sudo apt-get install samba）。\n\n" +
                 setUp(folder, config);
    return check;
  }
  auto share = read.sections.find(std::string(kShareName));
  if (share == read.sections.end()) {
    check.text =
        "Samba 的配置 " + pathToUtf8(config) + " 中没有共享 qvt$。\n\n" + setUp(folder, config);
    return check;
  }
  const Section& section = share->second;
  check.sharePath = sharedFolder(config);
  if (!check.sharePath || !sameFolder(*check.sharePath, folder)) {
    std::string other =
        check.sharePath ? pathToUtf8(*check.sharePath) : std::string("（没有 path）");
    check.text = "qvt$ 共享的是 " + other + "，不是 " + shown + "。\n请选择 " + other +
                 " 作为接收作业的文件夹，或把 " + pathToUtf8(config) + " 中 [qvt$] 的 path 改为 " +
                 shown + "，然后执行 sudo systemctl restart smbd。";
    return check;
  }
  // Set for now; a read-only or disabled share takes it back below, while the guest and permission
  // notes only add text.
  check.shared = true;
  check.text = "文件夹 " + shown + " 已由 Samba 共享为 qvt$，学生的作业会送到这里。";
  // Either way of granting it is enough: a yes to one of the writable keys or a no to "read only".
  // With none of them set this is false || !true, so the share counts as read-only.
  bool writable = yesNo(section, {"writable", "writeable", "write ok"}).value_or(false) ||
                  !yesNo(section, {"read only"}).value_or(true);
  if (!writable) {
    check.shared = false;
    check.text += "\n但 qvt$ 是只读的，学生无法提交：请在 [qvt$] 中写 read only = no。";
  }
  if (!yesNo(section, {"guest ok", "public"}).value_or(false)) {
    check.text +=
        "\n注意：qvt$ 不允许来宾访问（guest ok = no），学生的程序须在 settings.ini 的 [teacher] "
        "中写明 share user 和 share password。";
  }
  // Skipped when "force user" is set, because files are then not written as nobody. Mode 0755
  // lacks the write bit for others and brings the note; 1777 has it.
  std::error_code error;
  auto permissions = std::filesystem::status(folder, error).permissions();
  if (!error && section.find("force user") == section.end() &&
      (permissions & std::filesystem::perms::others_write) == std::filesystem::perms::none) {
    check.text +=
        "\n注意：来宾以 nobody 写入，这个文件夹却只有它的主人能写：sudo chmod 1777 " + shown + "。";
  }
  // Either section can switch the share off. operator[] may add an empty global section, but
  // references into a std::map survive an insertion, so `section` stays valid.
  if (!yesNo(read.sections["global"], {"available"}).value_or(true) ||
      !yesNo(section, {"available"}).value_or(true)) {
    check.shared = false;
    check.text += "\n但 qvt$ 已停用（available = no）。";
  }
  return check;
}

}  // namespace lanmora::station
