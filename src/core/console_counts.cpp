/*
 * Measures the line being typed and builds the caption and window widening from the counts.
 * `measure` compares the screen with what it saw last time and passes only new characters to
 * `add`; after any other change it starts over. `add` records positions, from which `keystrokes`
 * and `wordCount` work out their results without scanning the line again.
 */
#include "core/console_counts.h"

#include <algorithm>

#include "core/keys.h"

namespace lanmora {

namespace {
bool isBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

void LineCounts::measure(const Terminal& screen) {
  const Rows& rows = screen.rows();
  const std::string& last = rows.back();
  // The old positions hold only if `line_` was the last row and that row has merely grown: no
  // rewrite, no new row, no shorter text. Otherwise everything is counted again.
  bool appended = onLastRow_ && screen.rewrites() == rewrites_ && rows.size() == rows_ &&
                  last.size() >= line_.size();
  rewrites_ = screen.rewrites();
  rows_ = rows.size();
  // An empty last row forces a full measurement next time.
  onLastRow_ = !last.empty();
  if (!appended) {
    restart();
    line_ = screen.lastLine();
    for (std::size_t i = 0; i < line_.size(); ++i)
      add(i);
    return;
  }
  std::size_t from = line_.size();
  line_.append(last, from, std::string::npos);
  for (std::size_t i = from; i < line_.size(); ++i)
    add(i);
}

void LineCounts::take(std::string line) {
  restart();
  // `line_` is no longer tied to the screen, so the next `measure` must not extend it.
  onLastRow_ = false;
  line_ = std::move(line);
  for (std::size_t i = 0; i < line_.size(); ++i)
    add(i);
}

void LineCounts::restart() {
  firstBracket_ = firstAngle_ = firstBlank_ = lastBlank_ = wordStart_ = kNone;
  wordEnd_ = 0;
}

void LineCounts::add(std::size_t index) {
  char c = line_[index];
  if (c == ']' && firstBracket_ == kNone) firstBracket_ = index;
  if (c == '>' && firstAngle_ == kNone) firstAngle_ = index;
  if (c == ' ') {
    if (firstBlank_ == kNone) firstBlank_ = index;
    lastBlank_ = index;
  }
  if (!isBlankOrControl(c)) {
    // In "ip add" the "a" at 3 follows the blank at 2, which lies after the word start 0, so a new
    // word starts. Blanks at the end leave both word marks alone.
    bool newWord = wordStart_ == kNone || (lastBlank_ != kNone && lastBlank_ > wordStart_);
    if (newWord) wordStart_ = index;
    wordEnd_ = index + 1;
  }
}

// "[R1]ip" has 6 bytes and its "]" at position 4, which leaves 2.
long LineCounts::keystrokes() const {
  auto position = [](std::size_t at) { return at == kNone ? 0L : static_cast<long>(at) + 1; };
  return static_cast<long>(line_.size()) - position(firstBracket_) - position(firstAngle_);
}

// "[R1]ip add" gives 10 - 7 = 3; "ip " gives 0, as no word follows the first blank.
std::size_t LineCounts::wordCount() const {
  if (firstBlank_ == kNone) return static_cast<std::size_t>(std::max(keystrokes(), 0L));
  // `lastWord`: the text after the first blank, trimmed, then word by word to the last one.
  if (wordStart_ == kNone || wordStart_ <= firstBlank_) return 0;
  return wordEnd_ - wordStart_;
}

std::string countsCaption(std::string_view device, const CaptionTexts& texts, long keystrokes,
                          std::size_t wordCount, int keyCode, long recallPlace) {
  std::string caption(device);
  caption.append(texts.keystrokes).append(std::to_string(keystrokes));
  caption.append(texts.wordCount).append(std::to_string(wordCount));
  caption.append(texts.keyCode).append(std::to_string(keyCode));
  // Without the text its number is left out too.
  if (!texts.recallPlace.empty()) {
    caption.append(texts.recallPlace).append(std::to_string(recallPlace));
  }
  return caption;
}

void widen(WindowFrame& frame, const Widening& widening, long typed, int keyCode) {
  // The steps add up: each further key past the limit widens the frame again, and nothing here
  // narrows it.
  if (typed > widening.beyond && keyCode != vk::kBackspace) {
    frame.width += widening.widthStep;
    frame.left -= widening.leftStep;
  }
}

}  // namespace lanmora
