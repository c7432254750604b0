/*
 * Takes command lines apart and does address arithmetic on text. The word helpers peel arguments
 * off a line, and `netid` masks an address octet by octet and prints the result back as text.
 * `ipip` relies on that form: two addresses share a network when their `netid` strings are equal.
 * Octets go through numbers on the way, so "010" and "10" both come out as "10". `js` has to
 * accept a text before `octetValue` reads it.
 */
#include "core/address.h"

#include <array>
#include <charconv>
#include <climits>

#include "core/core_texts.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/store.h"
#include "core/store_keys.h"
#include "core/terminal.h"
#include "core/text.h"

namespace lanmora {

// A blank in front counts as the first one: " ip address" gives "ip address", with no word lost.
std::string kl(std::string_view text) {
  std::size_t blank = text.find(' ');
  return trim(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

std::string dropWords(std::string_view text, int count) {
  std::string rest(text);
  for (int i = 0; i < count; ++i)
    rest = kl(rest);
  return rest;
}

std::string lastWord(std::string_view text) {
  std::string word(text);
  // The loop ends because each `kl` removes at least the first blank.
  while (contains(word, " "))
    word = kl(word);
  return word;
}

// The length limit also keeps later conversions in range: the largest value is 999.
bool js(std::string_view text) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int toInteger(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ')
    digits.remove_prefix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Wider than the result, so that -2147483648 can be negated and checked before it is narrowed.
  long long value = 0;
  // One sign only, the digits right after it: "--60" and "+ 5" are no numbers.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
    throw InvalidIntegerError(std::string(text));
  }
  // The conversion stops at the first character that is no digit, so `end` must be the end of the
  // text: "12a" and "12 " both throw. `error` catches numbers too long even for the wide type.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw InvalidIntegerError(std::string(text));
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) throw InvalidIntegerError(std::string(text));
  return static_cast<int>(value);
}

std::string classfulMask(std::string_view address) {
  std::size_t dot = address.find('.');
  int first =
      toInteger(dot == std::string_view::npos ? std::string_view{} : address.substr(0, dot));
  if (first < 127) return "255.0.0.0";
  if (first < 192) return "255.255.0.0";
  return "255.255.255.0";
}

namespace {

// Takes the text before the next "." off `text` (with the "."); without a "." the part is
// empty and the text stays as it is.
std::string_view takeOctet(std::string_view& text) {
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view part = text.substr(0, dot);
  text.remove_prefix(dot + 1);
  return part;
}

// Does not report bad digits, so callers check the text with `js` first.
int octetValue(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace

std::string netid(std::string_view text) {
  if (text.empty() || contains(text, "all") || !contains(text, ".")) return {};
  std::string address;
  std::string mask;
  std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) {
    address = std::string(text.substr(0, blank));
    mask = kl(text);
    // Words after the mask are dropped, so they do not end up in its last octet.
    std::size_t maskBlank = mask.find(' ');
    if (maskBlank != std::string::npos) mask.erase(maskBlank);
  } else {
    address = std::string(text);
    mask = classfulMask(text);
  }
  std::string_view a = address;
  std::string_view m = mask;
  std::string result;
  // Three rounds take the octets that end in a dot; the fourth octet of each text is what remains
  // in `a` and `m`.
  for (int position = 0; position < 3; ++position) {
    std::string_view addressPart = takeOctet(a);
    std::string_view maskPart = takeOctet(m);
    if (js(addressPart) && js(maskPart)) {
      result += std::to_string(octetValue(addressPart) & octetValue(maskPart));
      result += '.';
    }
  }
  if (!a.empty() && !m.empty() && js(a) && js(m)) {
    return result + std::to_string(octetValue(a) & octetValue(m));
  }
  return {};
}

bool ckip(std::string_view line) {
  std::string rest = kl(kl(line));
  std::size_t eth = rest.find("eth0");
  // Skips "eth0" and the character after it; the bound keeps `substr` from throwing when the line
  // ends there.
  if (eth != std::string::npos) rest = rest.substr(std::min(rest.size(), eth + 5));
  int pieces = 0;
  for (std::size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
    std::string piece = rest.substr(0, dot);
    rest.erase(0, dot + 1);
    ++pieces;
    std::size_t blank = piece.find(' ');
    if (blank != std::string::npos) piece.erase(blank);
    if (!js(piece) || octetValue(piece) > 255) return false;
  }
  // One dotted address has three dots, an address with a dotted mask has six.
  return pieces == 3 || pieces == 6;
}

std::string ckmk(std::string_view text) {
  static constexpr std::array<std::string_view, 24> kMasks = {
      "255.255.255.255", "255.255.255.254", "255.255.255.252", "255.255.255.248", "255.255.255.240",
      "255.255.255.224", "255.255.255.192", "255.255.255.128", "255.255.255.0",   "255.255.254.0",
      "255.255.252.0",   "255.255.248.0",   "255.255.240.0",   "255.255.224.0",   "255.255.192.0",
      "255.255.128.0",   "255.255.0.0",     "255.254.0.0",     "255.252.0.0",     "255.248.0.0",
      "255.240.0.0",     "255.224.0.0",     "255.192.0.0",     "255.128.0.0"};
  std::size_t blank = text.find(' ');
  std::string address(blank == std::string_view::npos ? std::string_view{} : text.substr(0, blank));
  std::string rest = kl(text);
  // A dot after the first blank means the mask is already dotted. A lone address also returns
  // here, since `kl` gives it back whole.
  if (contains(rest, ".")) return std::string(text);
  std::string_view mask = "255.0.0.0";
  for (int length = 32; length >= 9; --length) {
    if (rest == std::to_string(length)) mask = kMasks[static_cast<std::size_t>(32 - length)];
  }
  return address + " " + std::string(mask);
}

bool ipip(const Store& store, std::string_view router, Terminal& console, std::string_view value,
          std::string_view interfaceTag) {
  static constexpr std::array<std::string_view, 12> kTags = {
      "f0", "f0a", "f0b", "f1", "f1a", "f1b", "s0", "s0a", "s0b", "s1", "s1a", "s1b"};
  // The blank is required, so the mask must be given; `netid` therefore never falls back to a
  // classful mask for `value`.
  if (!contains(value, " ") || value.empty() || value.front() < '1' || value.front() > '9') {
    console.addLine(core_texts::kAddressInputError);
    return false;
  }
  std::string network = netid(value);
  for (std::string_view tag : kTags) {
    // The interface's own old address is no conflict, so it can be given another one in the same
    // network.
    if (tag == interfaceTag) continue;
    std::string stored = store.readString(router, keys::address(portOf(router, tag)), "");
    if (netid(stored) == network) {
      // The tag is spelled out for the message: "f0a" becomes "f0/0a".
      console.addLine(std::string(core_texts::kOverlapsStart) + std::string(value) +
                      std::string(core_texts::kOverlaps) + std::string(1, tag[0]) + "0/" +
                      std::string(tag.substr(1)));
      console.addLine("");
      return false;
    }
  }
  return true;
}

}  // namespace lanmora
