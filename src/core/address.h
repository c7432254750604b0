// Address arithmetic on dotted-decimal text. Addresses and masks are stored as text, and the
// interpreters and the engine compare networks by comparing the texts these helpers produce,
// so their leniencies are part of the behaviour: keep them exactly.
#pragma once

#include <string>
#include <string_view>

namespace lanmora {

class Store;
class Terminal;

// `kl`: the text after the first blank, trimmed; a text without a blank comes back whole
// (trimmed).
std::string kl(std::string_view text);
// The text with its first word dropped `count` times, as `kl` drops one: the arguments of a
// command line ("sysname R1" -> "R1"). A text with no blank left stays as it is.
std::string dropWords(std::string_view text, int count = 1);

// The last blank-separated word: `kl` applied until no blank is left.
std::string lastWord(std::string_view text);

// `js`: one to three decimal digits.
bool js(std::string_view text);
inline bool isUpToThreeDigits(std::string_view text) {
  return js(text);
}

// Decimal value of a text the way the classic string-to-integer conversion reads it (leading
// blanks, an optional sign); throws InvalidIntegerError otherwise.
int toInteger(std::string_view text);

// Classful mask of an address from its first octet ("255.0.0.0", "255.255.0.0",
// "255.255.255.0"); throws InvalidIntegerError when the first octet is no number.
std::string classfulMask(std::string_view address);

// Network address of "address mask" (or of an address alone, with its classful mask); empty
// when the text cannot form one. Throws InvalidIntegerError for a lone address whose first
// octet is no number.
std::string netid(std::string_view text);

// Whether the address part of an address command line is acceptable.
bool ckip(std::string_view line);

// "address prefix-length" -> "address dotted-mask"; other texts come back unchanged.
std::string ckmk(std::string_view text);

// Whether `value` may be stored on interface `interfaceTag` of `router`: false when it is
// malformed or lies in the network of another interface of the router; the reason is written
// to `console`.
bool ipip(const Store& store, std::string_view router, Terminal& console, std::string_view value,
          std::string_view interfaceTag);

}  // namespace lanmora
