/*
 * Finds a line's last word by reapplying `kl` until no blank remains.
 */
#include "switch/command_text.h"

#include "core/address.h"

namespace lanmora::cut {

std::string lastWord(std::string_view line) {
  std::string word(line);
  while (contains(word, " "))
    word = kl(word);
  return word;
}

}  // namespace lanmora::cut
