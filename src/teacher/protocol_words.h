// The words this project added to the classroom link, all beginning with one prefix that the
// students' programs recognise before anything else.
#pragma once

#include <string_view>

namespace lanmora::teacher::words {

inline constexpr std::string_view kPrefix = "lanmora:";
inline constexpr std::string_view kStatusQuery = "lanmora:status";
inline constexpr std::string_view kStatusAnswer = "lanmora:state";
inline constexpr std::string_view kRosterName = "lanmora:name";

}  // namespace lanmora::teacher::words
