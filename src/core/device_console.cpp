/*
 * Moves one shared window between the devices of a console kind: show fills the screen and ends in
 * activate, which resets caption and width, and showCounts then changes the frame as keys arrive.
 */
#include "core/device_console.h"

#include "core/store_keys.h"

namespace lanmora {

DeviceConsole::DeviceConsole(Lab& lab, const ConsoleLayout& layout) : lab_(lab), layout_(layout) {
  frame_.left = layout.left;
  frame_.top = layout.top;
  frame_.width = layout.width;
  frame_.height = layout.height;
}

void DeviceConsole::show(const Rows& rows) {
  screen_.setRows(rows);
  frame_.visible = true;
  lab_.shell().showWindow(window());
  activate();
}

void DeviceConsole::activate() {
  lab_.activeConsoleKind = layout_.kind;
  if (layout_.promptFromHostname) {
    // Read from the store at each activation, so a changed hostname reaches the prompt then;
    // without promptFromHostname the previous promptName stays.
    lab_.promptName = lab_.store().readString(device(), keys::kHostname, keys::kDefaultHostname);
  }
  frame_.caption = device() + std::string(layout_.title);
  frame_.width = layout_.width;
}

void DeviceConsole::showCounts(long keystrokes, std::size_t wordCount, int keyCode) {
  const ConsoleShared& shared = lab_.console;
  // Subtracted as signed values: mark 3 with offset 5 gives -2 instead of wrapping around.
  long recallPlace = static_cast<long>(shared.lineMark) - static_cast<long>(shared.historyOffset);
  frame_.caption =
      countsCaption(device(), layout_.caption, keystrokes, wordCount, keyCode, recallPlace);
  widen(frame_, layout_.widening, keystrokes, keyCode);
}

void DeviceConsole::close() {
  frame_.visible = false;
  lab_.shell().closeWindow(window());
  // Runs last, when the frame is already hidden; the hook may be unset.
  if (lab_.hooks.consoleClosed) lab_.hooks.consoleClosed();
}

std::string upperTag(std::string_view tag) {
  std::string result(tag);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace lanmora
