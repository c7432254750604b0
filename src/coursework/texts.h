// The texts the coursework shows, exactly as the program has always shown them.
#pragma once

#include <string_view>

namespace lanmora::coursework_texts {

// The homework window without an exam file to show.
inline constexpr std::string_view kNoExamFile = "文件不存在!";

// The submission to the teacher's machine.
inline constexpr std::string_view kNotAllowed = "禁止提交，如果是移机提交，请找管理员!";
inline constexpr std::string_view kNoServer =
    "Kovix.exe 没有启动，不能提交!\n"
    "请教师先通告教师机（例如用 lanmora-teacher announce），再提交。";
inline constexpr std::string_view kNameCaption = "  提交作业";
inline constexpr std::string_view kNamePrompt = "请输入姓名：     ";
inline constexpr std::string_view kSubmitted = "作业文件已提交到服务器!";
inline constexpr std::string_view kCopyFailed = "作业文件提交失败：";
inline constexpr std::string_view kBadServer = "教师机名称不是主机名或 IPv4 地址，不能提交: ";
inline constexpr std::string_view kBadName = "作业没有提交，姓名不能用作文件名: ";
// Why a name cannot be the file's name on the teacher's share (after kBadName).
inline constexpr std::string_view kNameEmpty = "不能为空";
inline constexpr std::string_view kNameNotText = "含有不是文字的字节";
inline constexpr std::string_view kNameWithSlash = "不能含有 / 或 \\";
inline constexpr std::string_view kNameWithDots = "不能含有 ..";
inline constexpr std::string_view kNameWithColon = "不能含有 :";
inline constexpr std::string_view kNameWithControl = "不能含有控制字符";
inline constexpr std::string_view kNameWithReserved = "不能含有 < > \" | ? *";
inline constexpr std::string_view kNameWithDirectionMark = "不能含有改变文字方向的控制字符";
inline constexpr std::string_view kNameWithTrailingDot = "不能以点或空格结尾";
inline constexpr std::string_view kNameIsDevice =
    "不能是设备名 (CON、PRN、AUX、NUL、COM1、LPT1 等)";
inline constexpr std::string_view kNameTooLong = "太长（最多 200 字节，一个汉字 3 字节）";

// The classroom link and the exam clock.
inline constexpr std::string_view kExamStart = "确定后考试开始";
inline constexpr std::string_view kExamOver = " 考试时间到！";
// What the status bar says the classroom does.
inline constexpr std::string_view kExamArrived = "已收到考试要求 sim.txt";
inline constexpr std::string_view kSubmitting = "正在提交作业…";
// The exam clock in the status bar: "     working time: M:S", then the duration when an exam
// was started: "          考试规定时间: D 分".
inline constexpr std::string_view kWorkingTime = "     working time: ";
inline constexpr std::string_view kExamDurationBefore = "          考试规定时间: ";
inline constexpr std::string_view kExamDurationAfter = " 分";
// After the clock: how many datagrams other machines sent, and the link's notice.
inline constexpr std::string_view kIgnoredDatagrams = "     其他机器的数据已忽略: ";
inline constexpr std::string_view kStatusGap = "     ";
// A [teacher] teacher address that is no IPv4 address (a host name, say): nothing is heard.
inline constexpr std::string_view kTeacherAddressUnusable = "设置 teacher address=";
inline constexpr std::string_view kTeacherAddressUnusableEnd =
    " 不是 IPv4 地址，收不到教师机的数据";

// No counted file in the students folder.
inline constexpr std::string_view kNoSubmissions = "没有考生提交的文件（汉字真实姓名）！";
// The combined summary without name.txt.
inline constexpr std::string_view kNoNameList =
    "当前目录和d:\\students都没有 name.txt 文件 !　无法合并！";
// The share dialog.
inline constexpr std::string_view kShareCaption = "确定概念题和实验题的比例:";
inline constexpr std::string_view kSharePrompt = "实验题占百分比为:";
inline constexpr std::string_view kShareInitial = "50";
// The report's header and rule lines.
inline constexpr std::string_view kSimulationHeader = " 序 号    姓 名    成 绩     计算机标识";
inline constexpr std::string_view kSimulationRule =
    "-------------------------------------------------------";
inline constexpr std::string_view kCombinedHeader = " 序 号     姓 名     理论  实验  成绩";
inline constexpr std::string_view kCombinedRule =
    "-------------------------------------------------";
// Ends the combined header when name0.txt exists.
inline constexpr std::string_view kMidtermHeader = "   期中   总评";
// The band line and the count line after the ranked lines.
inline constexpr std::string_view kBandAbove90 = ">90:";
inline constexpr std::string_view kBand80 = "人，80~89:";
inline constexpr std::string_view kBand70 = "人，70~79:";
inline constexpr std::string_view kBand60 = "人，60~69:";
inline constexpr std::string_view kBandBelow60 = "人，<60:";
inline constexpr std::string_view kBandEnd = "人";
inline constexpr std::string_view kCount = "考试人数:";
inline constexpr std::string_view kAverage = "    总平均分数:";
// The title band of the printed report.
inline constexpr std::string_view kReportTitle = "测验成绩统计";

// The re-scoring table: its columns and the marks of a submission that needs a look.
inline constexpr std::string_view kRescoreColumns[] = {"名次",     "姓名", "提交总分", "重算总分",
                                                       "机器标识", "地址", "标记"};
inline constexpr std::string_view kTotalChanged = "提交总分与重算不符";
inline constexpr std::string_view kNoIdentity = "没有机器标识";
inline constexpr std::string_view kNoAddress = "没有地址";
inline constexpr std::string_view kSameIdentity = "机器标识与 ";
inline constexpr std::string_view kSameAddress = "地址与 ";
inline constexpr std::string_view kSameEnd = " 相同";
inline constexpr std::string_view kMarkSeparator = "；";
inline constexpr std::string_view kNameSeparator = "、";
// A submission whose self-test could not compute a total (a points value of the exam that is no
// whole number): never a total of 0. Written "未计分（REASON）".
inline constexpr std::string_view kUnscored = "未计分";
// A file of the students folder that is not read (too large, not a store file): "未读取（REASON）".
inline constexpr std::string_view kNotRead = "未读取";
inline constexpr std::string_view kReasonOpen = "（";
inline constexpr std::string_view kReasonClose = "）";
// A summary stops at a total that is no whole number, naming the file.
inline constexpr std::string_view kBadTotalIn = "成绩不是整数，无法汇总：";
// A file the teacher's side reads that is no submission: its section "成绩" has no total and
// no reason why there is none.
inline constexpr std::string_view kNoTotalInFile = "文件中没有成绩（[成绩] sum）";
// The summaries' headers when they rank by the totals scored again (the stored ones beside).
inline constexpr std::string_view kRescoredSimulationHeader =
    " 序 号    姓 名    成 绩   提交     计算机标识";
inline constexpr std::string_view kRescoredCombinedHeader =
    " 序 号     姓 名     理论  实验  提交  成绩";
// The comment lines of an exam written from a network (no ";" in them: they are not scored).
inline constexpr std::string_view kExamHeading = "要求:";
inline constexpr std::string_view kExamPingsFrom = "从 ";
inline constexpr std::string_view kExamPingsEnd = " ping 各地址:";
inline constexpr std::string_view kExamConfiguration = "配置:";

}  // namespace lanmora::coursework_texts
