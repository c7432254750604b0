/*
 * Holds the usage notes as a constant table and hands out a view of it, one entry per displayed
 * line, with empty entries as blank lines.
 */
#include "reference/texts.h"

namespace lanmora::reference {

namespace {

// Shown exactly as they stand, leading blanks included.
constexpr std::string_view kNotes[] = {
    "                     使用说明：",
    "",
    "    命令要在一行内打完，窗体可以拉大。",
    "    支持三级Switch网络,需要路由时支持两级Switch。",
    "    设置的主机名中不要含有空格。",
    "    F3键 清屏(为了方便而加)",
    "    Ctrl+P 历史命令，建议使用方向键。",
    "    Ctrl+z 回根，    建议使用end命令",
    "    Ctrl+Break 路由器进入ROM监控状态。",
    "    Ctrl+Break 交换机清除特权密码。",
    "    双击设备进入终端操作",
    "    单击设备的接口可以实现画线",
    "    单击画有线的接口可以删除连线",
    "    在指定的设备按下鼠标右键可以删除设备。",
    "    在指定的设备按下鼠标左键可以实现移动。",
    "    按Tab键，可以得到命令全称。",
    "    键入\"?\" 可以得到当前状态下的命令帮助。",
    "    Aux 口这个版本不支持用。",
    "    接收的作业名固定为当前目录sim.txt",
    "    配置文件是：sim.ini",
    "    测试时：ping PCA->PCB;5 表示 ping 通得5分，",
    "    SWAf6=2;5表示交换机SWA的f0/6在vlan 2 时得5分。",
};

}  // namespace

// The span copies nothing; it stays valid for the whole run because the array has static storage.
std::span<const std::string_view> usageNotes() {
  return kNotes;
}

}  // namespace lanmora::reference
