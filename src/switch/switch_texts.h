// What the switch console shows of its own: prompts, answers, messages and the display
// templates. The texts stand exactly as the switches have always printed them.
#pragma once

#include <array>
#include <string_view>

#include "core/console_counts.h"

namespace lanmora::switch_texts {

// Prompts and answers of the interpreter.
inline constexpr std::string_view kPasswordPrompt = "password:";
inline constexpr std::string_view kRestart = "new";  // the switch restarts
inline constexpr std::string_view kTftpPrompt = "tftp server ip address:";
inline constexpr std::string_view kClearedPrompt = "switch>";

// Lines the interpreter and the console write.
inline constexpr std::string_view kEnterSystemView =
    "Enter system view, return to user view with Ctrl+Z.";
inline constexpr std::string_view kVlanNotCreated = "the vlan is not to create.";
inline constexpr std::string_view kVlanIdError =
    "vlan id error! only vlan 1 to 9 can be used here.";
inline constexpr std::string_view kSaved =
    "Save current configuration to flash memory successfully.";
inline constexpr std::string_view kSaveFailed =
    "Save current configuration to flash memory failed.";
inline constexpr std::string_view kCurrentCleared =
    "Clear the current configuration in memory successfully.";
inline constexpr std::string_view kSavedCleared =
    "Clear the configuration in flash memory successfully.";
inline constexpr std::string_view kPasswordCleared = "the password is cleared !";
inline constexpr std::string_view kNotRecognised = "?";

// Window captions: tag + text.
inline constexpr std::string_view kTitle = " Terminal ";
inline constexpr CaptionTexts kCaption{" 击键计数fl=", "  相对计数kn=", "  键值:", "  L-h="};
inline constexpr std::string_view kCountsReset = " 绝对击键次数 fl=0 ,  相对击键次数 kn=0 ";

// The current configuration: a fixed text of 59 lines that the display copies and patches by
// line number. Line 18 gets the RADIUS key appended; line 56 always gets overwritten.
inline constexpr std::size_t kConfigurationLines = 59;
extern const std::array<std::string_view, kConfigurationLines> kConfigurationTemplate;

// The VLAN table around its rows.
extern const std::array<std::string_view, 3> kVlanTableHead;
extern const std::array<std::string_view, 8> kVlanTableTail;

inline constexpr std::string_view kVtpDomain = "VTP domain name :";
inline constexpr std::string_view kVtpMode = "VTP operate mode :";
inline constexpr std::string_view kVtpPassword = "VTP password :";
inline constexpr std::string_view kLinkAggregation = "link-aggregation: ";

}  // namespace lanmora::switch_texts
