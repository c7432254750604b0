// Texts of the desktop application's own windows, exactly as they are shown.
#pragma once

#include <string_view>

namespace lanmora::app::texts {

inline constexpr std::string_view kProductTitle = "Lanmora 3.0  —  欢迎使用 Lanmora 网络实验室！";
inline constexpr std::string_view kRightsNotice =
    "Lanmora 3.0  版权所有 © Lanmora 开发组，保留所有权利。";
inline constexpr std::string_view kBanner = "Lanmora";

inline constexpr std::string_view kBoxTitle = "Lanmora";
inline constexpr std::string_view kOpenDialogTitle = "装入文件";
inline constexpr std::string_view kSaveDialogTitle = "保存文件";

}  // namespace lanmora::app::texts
