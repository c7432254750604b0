// The teacher's station's own texts, in one place.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lanmora::station::texts {

// A text with "%1", "%2", … filled in.
inline std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
  // One pass over the text, and what is filled in is not read again, so a file name that itself
  // holds "%1" comes out unchanged.
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Placeholders have one digit, 1 to 9: "%10" is value 1 followed by a "0". A '%' at the end or
    // before any other character is ordinary text, as in "50%".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      // A placeholder with no value vanishes without an error: "%1/%2" with only "a" gives "a/".
      if (n < values.size()) filled += *(values.begin() + n);
      // Moves onto the digit, and the loop's own step then passes it.
      ++i;
      continue;
    }
    // Copying byte by byte keeps the Chinese whole, as no byte of a multi-byte UTF-8 character
    // equals '%'.
    filled += text[i];
  }
  return filled;
}

// A literal stands behind each of these views, so they stay valid for the whole run. showMessage
// also uses this one as the caption of its boxes.
inline constexpr std::string_view kWindowTitle = "Lanmora 教师机";

// The room's table.
inline constexpr std::string_view kColumns[] = {"姓名",     "地址", "端口", "程序",    "考题",
                                                "考试时间", "提交", "成绩", "最后应答"};
inline constexpr std::string_view kNotAsked = "尚未询问";
inline constexpr std::string_view kNoAnswer = "无应答";
// The bracket opened here is closed by kLastSeenEnd, so the two have to be changed together.
inline constexpr std::string_view kLastSeen = "无应答（最后应答 ";
inline constexpr std::string_view kLastSeenEnd = "）";
inline constexpr std::string_view kUnreadable = "无法识别的应答";
inline constexpr std::string_view kOldProgram = "旧版程序：已应答，未核对";
inline constexpr std::string_view kAnswering = "应答";
inline constexpr std::string_view kAnnouncing = "正在宣布服务器…";
inline constexpr std::string_view kStarting = "正在开始考试…";
inline constexpr std::string_view kAnnounceFailed = "宣布服务器失败：";
inline constexpr std::string_view kStartFailed = "开始考试失败：";
inline constexpr std::string_view kAnnounced = "已宣布服务器";
inline constexpr std::string_view kStarted = "考试已开始";

inline constexpr std::string_view kPreparing = "正在准备传送";
inline constexpr std::string_view kSending = "传送中 ";
inline constexpr std::string_view kChecking = "正在核对";
inline constexpr std::string_view kSendFailed = "发送失败：";
inline constexpr std::string_view kReceivingHeader = "正在接收（等待开头）";
// Another pair: with 3 between this and kReceivingPartsEnd it reads "正在接收（还差 3 份）".
inline constexpr std::string_view kReceivingParts = "正在接收（还差 ";
inline constexpr std::string_view kReceivingPartsEnd = " 份）";
inline constexpr std::string_view kNoExam = "未收到";
inline constexpr std::string_view kVerified = "已收到并核对";
inline constexpr std::string_view kDifferent = "考题不同";
// With 512 between this and kReceivedEnd it reads "已收到（512 字节）"; the space after the number
// belongs to the text.
inline constexpr std::string_view kReceived = "已收到（";
inline constexpr std::string_view kReceivedEnd = " 字节）";

inline constexpr std::string_view kNotStarted = "未开始";
inline constexpr std::string_view kMinutes = " 分";
inline constexpr std::string_view kEnded = "（已结束）";

inline constexpr std::string_view kSubmitting = "正在提交…";
inline constexpr std::string_view kRescoredTotal = "，重算 ";
inline constexpr std::string_view kSubmitFailed = "提交失败：";

// The results of the library's work, as the table writes them.
inline constexpr std::string_view kResultDelivered = "已送达并核对";
inline constexpr std::string_view kResultWrongContent = "内容不符";
inline constexpr std::string_view kResultStillReceiving = "仍在接收";
inline constexpr std::string_view kResultAnnouncementNotTaken = "没有接受服务器";
inline constexpr std::string_view kResultNameNotTaken = "没有接受名单中的姓名";
inline constexpr std::string_view kResultNotStarted = "考试没有开始";
inline constexpr std::string_view kResultExamOver = "考试时间已过";

// The count line: "38 名学生：36 已收到考题，2 无应答".
inline constexpr std::string_view kStudents = " 名学生";
// Stands once after the number of students, with kCountsSeparator between the counts that follow.
// Each count's text begins with a space because its number comes before it.
inline constexpr std::string_view kCountsBegin = "：";
inline constexpr std::string_view kCountsSeparator = "，";
inline constexpr std::string_view kCountReceived = " 已收到考题";
inline constexpr std::string_view kCountReceiving = " 正在接收考题";
inline constexpr std::string_view kCountMissing = " 未收到考题";
inline constexpr std::string_view kCountSubmitted = " 已提交";
inline constexpr std::string_view kCountUnreadable = " 无法识别的应答";
inline constexpr std::string_view kCountNoAnswer = " 无应答";
inline constexpr std::string_view kCountNotAsked = " 尚未询问";

// Messages.
inline constexpr std::string_view kCannotReadRoster = "无法读取名单 %1。";
// The limit is written into the text and not filled in, so it has to be kept equal to the one
// applied.
inline constexpr std::string_view kRosterTooLarge = "%1 大于 1 MiB，不是名单。";
inline constexpr std::string_view kRosterEmpty = "名单 %1 中没有学生，名单没有改变。";
// The values go in the order file, line number, reason. fill() matches them by position, so
// another order gives a wrong sentence and no error.
inline constexpr std::string_view kRosterLine = "名单 %1 第 %2 行：%3";
inline constexpr std::string_view kCannotWrite = "无法写入 %1：%2";
inline constexpr std::string_view kBadStudent = "“%1”不是一名学生（地址[:端口] 姓名）：%2";
inline constexpr std::string_view kListedTwice = "%1 已在名单中。";
inline constexpr std::string_view kBadName = "姓名“%1”不能作为共享中的文件名：%2";
inline constexpr std::string_view kBadAddress = "“%1”不是 IPv4 地址。";
inline constexpr std::string_view kBadPort = "“%1”不是 1 到 65535 之间的端口。";
inline constexpr std::string_view kBadRange =
    "“%1”不是地址段（例如 192.168.3.11-192.168.3.50）：%2";
inline constexpr std::string_view kScanned = "地址段中有 %1 台机器的程序应答，名单新增 %2 名学生。";

inline constexpr std::string_view kExamUnreadable = "无法读取考题文件 %1。";
inline constexpr std::string_view kExamEmpty = "考题文件 %1 是空的，没有可发送的考题。";
inline constexpr std::string_view kExamTooLarge = "考题文件 %1 大于学生的程序接收的 1 MiB。";
inline constexpr std::string_view kExamPoints =
    "考题文件 %1 第 %2 行的分值“%3”不是整数，学生的程序无法计分。";
inline constexpr std::string_view kExamPointsTotal =
    "考题文件 %1 到第 %2 行为止的分值之和超出了整数的范围，学生的程序无法计分。";
inline constexpr std::string_view kExamUncuttable =
    "考题文件 %1 无法分成学生的程序能正确接收的数据包。";
inline constexpr std::string_view kCannotMakeExam = "无法由 %1 生成考题：%2";
inline constexpr std::string_view kNoExamChosen = "请先选择考题文件。";
inline constexpr std::string_view kNoStudents = "没有要发送的学生。";
inline constexpr std::string_view kNoneFailed = "没有发送失败的学生。";
inline constexpr std::string_view kBadServer =
    "“%1”不能作为服务器名：须是主机名或 IPv4 地址，且不含 http。";
// The same bounds are set on the input box in StationWindow::startExam.
inline constexpr std::string_view kBadMinutes = "考试时间须是 1 到 999 分钟。";
inline constexpr std::string_view kNoNetwork = "无法在端口 %1 接收学生的应答：%2";
// No full stop at the end, here and in the next two, so kSomeFailed can follow. That text counts
// its values from %1 again, so it must be filled on its own before being joined on.
inline constexpr std::string_view kSendDone = "考题已送达 %1 名学生，共 %2 名";
inline constexpr std::string_view kAnnounceDone = "服务器已宣布给 %1 名学生，共 %2 名";
inline constexpr std::string_view kStartDone = "考试已在 %1 名学生的机器上开始，共 %2 名";
inline constexpr std::string_view kSomeFailed = "；%1 名失败";
inline constexpr std::string_view kNoShareFolder = "请先选择接收作业的文件夹。";
inline constexpr std::string_view kNoSubmissions = "%1 中没有学生的作业。";
inline constexpr std::string_view kBadRequirements = "考题的分值无法相加：%1";
inline constexpr std::string_view kRescored = "已重新计分 %1 份作业。";

// The status bar and the labels above the table.
inline constexpr std::string_view kShareWatched = "接收作业的文件夹：%1（%2 个文件）";
inline constexpr std::string_view kShareMissing = "接收作业的文件夹 %1 不存在，等它出现后继续监视";
inline constexpr std::string_view kShareNone = "尚未选择接收作业的文件夹";
// showExam fills in the file's name without its folder, the lines it counted and the size of the
// content.
inline constexpr std::string_view kExamChosen = "考题：%1（%2 项要求，共 %3 字节）";
inline constexpr std::string_view kExamNone = "尚未选择考题";
// The value is minutes and seconds, so 65 seconds read "考试剩余 1:05".
inline constexpr std::string_view kCountdown = "考试剩余 %1";
inline constexpr std::string_view kCountdownOver = "考试时间到";
inline constexpr std::string_view kListening = "学生的应答送到本机端口 %1";

}  // namespace lanmora::station::texts
