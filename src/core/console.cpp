#include "core/console.h"

namespace lanmora {

void editText(Terminal& screen, const Key& key) {
  if (key.ctrl || key.alt) return;
  if (key.code == vk::kEnter) {
    screen.newLine();
  } else if (key.code == vk::kBackspace) {
    screen.backspace();
  } else if (!key.text.empty()) {
    screen.write(key.text);
  }
}

}  // namespace lanmora
