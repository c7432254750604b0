// Text encoding of stored files. Files written here are UTF-8; files from older classrooms
// are GBK, so reading accepts both, line by line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lanmora {

bool isValidUtf8(std::string_view bytes);

// Returns the bytes as UTF-8: a UTF-8 byte-order mark is dropped; a file that is valid UTF-8
// is kept as it is; otherwise each line that is not valid UTF-8 is decoded as GBK (undecodable
// bytes become U+FFFD), and so is a line whose UTF-8 reading gives only two-byte characters
// where its GBK reading gives Chinese ones; the others are kept as they are.
std::string decodeStoredText(std::string_view bytes);

// The UTF-8 text in GBK, for files an older classroom's programs read; nullopt when it holds a
// character GBK has no code for.
std::optional<std::string> encodeGbk(std::string_view utf8);

// Cuts UTF-8 text to at most `limit` characters without splitting a character.
std::string cutCharacters(std::string_view text, std::size_t limit);

}  // namespace lanmora
