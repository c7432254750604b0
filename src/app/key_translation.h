// Qt key events as the console models receive them: Windows virtual-key codes (the consoles
// show the code in their captions and test it), the modifier state and the text the key types.
#pragma once

#include <QString>
#include <Qt>
#include <optional>
#include <vector>

#include "core/keys.h"

namespace lanmora::app {

// The key of a Qt key event; nullopt for keys the consoles never see (a key with no
// virtual-key code of its own, such as a media key).
std::optional<Key> keyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Text committed by an input method (Chinese input, dead keys): one key per character, each
// the key that types it on a US keyboard, or code 0 for characters no key types.
std::vector<Key> keysForText(const QString& text);

}  // namespace lanmora::app
