// Texts of the desktop application's own windows, exactly as they are shown.
#pragma once

#include <string_view>

namespace lanmora::app_texts {

inline constexpr std::string_view kProductTitle = "Lanmora 3.0  —  欢迎使用 Lanmora 网络实验室！";
inline constexpr std::string_view kRightsNotice =
    "Lanmora 3.0  版权所有 © Lanmora 开发组，保留所有权利。";
inline constexpr std::string_view kBanner = "Lanmora";

inline constexpr std::string_view kBoxTitle = "Lanmora";
// The console windows' context menu.
inline constexpr std::string_view kCopy = "复制(&C)";
inline constexpr std::string_view kPaste = "粘贴(&V)";
inline constexpr std::string_view kSelectAll = "全选(&A)";
// The window menu's items: each open console window, or none.
inline constexpr std::string_view kConsoleItem = " 终端";
inline constexpr std::string_view kNoConsoleOpen = "（没有打开的终端）";
// The teacher link's port is taken by another program (the port and the reason between).
inline constexpr std::string_view kTeacherPortStart = "教师机连接端口 ";
inline constexpr std::string_view kTeacherPortTaken = " 无法使用: ";
// The self-test result window and the score report's export.
inline constexpr std::string_view kSelfTestCaption = "测验得分";
inline constexpr std::string_view kExportText = "导出PDF";
inline constexpr std::string_view kExportCaption = "导出为PDF文件";
inline constexpr std::string_view kExportFailed = "PDF文件写入失败：";
inline constexpr std::string_view kOpenDialogTitle = "装入文件";
inline constexpr std::string_view kSaveDialogTitle = "保存文件";
// A copy to the teacher's share that did not come back within its time limit.
inline constexpr std::string_view kCopyTimedOut = "教师机在限定时间内没有完成复制";
// Started where no display can be opened.
inline constexpr std::string_view kNoDisplay =
    "lanmora: 找不到可用的显示器，窗口无法打开。没有显示器时，lanmora --script 在屏幕外\n"
    "(offscreen) 播放实验脚本，lanmora-lab 也不需要显示器。\n"
    "lanmora: no display was found, so no window can open. Without a display,\n"
    "lanmora --script plays a lab script offscreen, and lanmora-lab needs none.\n";

// Why a copy to the teacher's share failed (after the place it went to).
inline constexpr std::string_view kShareFolderMissing = "文件夹不存在";
inline constexpr std::string_view kShareSourceUnreadable = "不能读取要提交的文件 ";
inline constexpr std::string_view kShareTimedOut = "复制没有在 ";
inline constexpr std::string_view kShareTimedOutEnd = " 秒内完成";
inline constexpr std::string_view kSmbClientFailed = "SMB 客户端无法启动";
inline constexpr std::string_view kNoSmbClient = "这个版本的程序不能直接连接 SMB 共享";

}  // namespace lanmora::app_texts
