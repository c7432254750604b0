// Texts the workspace shows, exactly as the program has always shown them (the ideographic
// spaces around "添加完毕！" and the mixed full-width and ASCII punctuation included).
#pragma once

#include <string_view>

namespace lanmora::workspace_texts {

// Add menu and annotations: nothing of the asked kind is left hidden.
inline constexpr std::string_view kAllAdded = "　添加完毕！　";
// The second end of a cable lies on the device of the first.
inline constexpr std::string_view kSelfJoin = "接法不对！不能与自己相接!";
// Right press on a device, the cloud or an annotation.
inline constexpr std::string_view kDeleteQuestion = "删掉该设备吗?";
// The console screen a deleted device starts again from; a host's is its tag and the end.
inline constexpr std::string_view kDeletedRouter = "router>";
inline constexpr std::string_view kDeletedSwitch = "switch>";
inline constexpr std::string_view kDeletedHostEnd = " login: ";
inline constexpr std::string_view kClearViewQuestion = "真的要清空网络结构图吗？";
inline constexpr std::string_view kClearConfigurationQuestion = "要删除配置文件吗？";
// A topology file first saved on another machine was loaded.
inline constexpr std::string_view kFromOtherMachine =
    "从别的机器拷贝的，不能作为考试提交! 可以做练习用。";

// Failures of the whole-file operations; the person must know that the work is not where
// they think it is.
inline constexpr std::string_view kSaveFailed = "文件保存失败，请换一个位置再保存：";
// The program keeps its own files (the store, the saved configuration, the snapshot, the
// settings, the lock) in its folder; a topology file must not replace one of them.
inline constexpr std::string_view kSaveOverProgramFile =
    "这是程序自己使用的文件，不能保存到这里，请换一个文件名：";
// Why a file cannot be opened as a topology file. A load refuses it before anything of the
// current work changes and says "REASON，没有装入：PATH"; a listing names the reason beside it.
inline constexpr std::string_view kUnreadableFile = "文件无法读取";
inline constexpr std::string_view kNotATopologyFile = "这不是拓扑文件";
inline constexpr std::string_view kTooLargeFile = "文件太大（超过 16 MB），不是拓扑文件";
inline constexpr std::string_view kBadValueInFile = "文件中有不能使用的值";
inline constexpr std::string_view kNotLoaded = "，没有装入：";
inline constexpr std::string_view kSnapshotFailed =
    "上次操作的记录没能保存，下次无法取回上次操作。";

// Topology files: the name the file dialogs give them and the ending a saved file gets when
// its name has none (lab scripts end in ".lab").
inline constexpr std::string_view kTopologyFiles = "实验文件";
inline constexpr std::string_view kTopologyEnding = ".lan";
inline constexpr std::string_view kAllFiles = "所有文件";
// The status bar after a save or a load, followed by the file's path.
inline constexpr std::string_view kSavedTo = "已保存到文件：";
inline constexpr std::string_view kLoadedFrom = "已装入文件：";
// The status bar while Ctrl+Alt+P keeps the main window from taking input.
inline constexpr std::string_view kInputStopped =
    "主窗口不接受输入（已按 Ctrl+Alt+P），再按一次 Ctrl+Alt+P 恢复。";
// The status bar once the exam time is up.
inline constexpr std::string_view kInputEnded = "考试时间到，主窗口不再接受输入。";

// The configuration overview window.
inline constexpr std::string_view kOverviewCaption = "图中设备IP地址";
inline constexpr std::string_view kSourceVlan = "源VLan: ";
inline constexpr std::string_view kDestinationVlan = "  目标VLan: ";

}  // namespace lanmora::workspace_texts
