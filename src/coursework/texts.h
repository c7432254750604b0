// The texts the coursework shows, exactly as the program has always shown them.
#pragma once

#include <string_view>

namespace lanmora::coursework_texts {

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

}  // namespace lanmora::coursework_texts
