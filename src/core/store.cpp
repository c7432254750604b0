/*
 * Keeps a profile file of sections and key=value lines in memory, in file order, with an index
 * from each name to its position. Loading parses the file into this image and reads are answered
 * from it. A change marks the image dirty and rewrites the whole file, at once or when the
 * outermost Batch ends. A failed write leaves the image dirty, so a later change, a copy, a reopen
 * or the destructor tries again.
 */
#include "core/store.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/core_texts.h"
#include "core/encoding.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/text.h"

namespace lanmora {

namespace {

// Profile files treat blanks and tabs around names and values as insignificant.
std::string_view trimProfile(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // Text with nothing to trim at either end is returned at once.
  if (!text.empty() && !blank(text.front()) && !blank(text.back())) return text;
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

// A line break inside a name or value would change the file's structure; it becomes a blank.
std::string singleLine(std::string_view text) {
  std::string result(trimProfile(text));
  for (char& c : result) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return result;
}

// A key holding "=" would read back as a shorter key, one beginning with "[" as a section
// header; a section name holding "]" would read back cut there. Those characters become
// blanks, as line breaks do.
std::string keyName(std::string_view key) {
  std::string result = singleLine(key);
  for (char& c : result) {
    if (c == '=') c = ' ';
  }
  // A blank behind the bracket goes too, so "[ [a" ends as "a". The temporary from substr() lives
  // until the assignment has copied the view of it.
  while (!result.empty() && result.front() == '[')
    result = trimProfile(result.substr(1));
  return result;
}

std::string sectionName(std::string_view section) {
  std::string result = singleLine(section);
  for (char& c : result) {
    if (c == ']') c = ' ';
  }
  // A "]" at either end has just become a blank, so the name is trimmed again: "lab]" ends as
  // "lab".
  return std::string(trimProfile(result));
}

// Takes the next line off `text`, trimmed.
std::string_view takeLine(std::string_view& text) {
  std::size_t end = text.find('\n');
  std::string_view line = trimProfile(text.substr(0, end));
  // Without a further line feed the rest was the last line, and the empty `text` ends the loop in
  // parse(). The carriage return of a CR LF ending goes with the trimming.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return line;
}

// The name in a section header line ("[name]").
std::string_view headerName(std::string_view line) {
  // The line must begin with "[". "[lan] x" has its "]" at 4 and gives the 3 characters "lan"; an
  // unclosed "[lan" gives "lan" as well.
  std::size_t close = line.find(']');
  return trimProfile(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
}

}  // namespace

std::size_t CaseInsensitiveHash::operator()(std::string_view text) const {
  // Eight bytes at a time with bit 5 set in every byte: upper- and lower-case letters hash
  // alike (so do a few punctuation pairs, which only costs a rare extra comparison).
  constexpr std::uint64_t kFold = 0x2020202020202020ull;
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text.data() + i, 8);
    hash = (hash ^ (chunk | kFold)) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  }
  if (i < text.size()) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, text.data() + i, text.size() - i);
    // The 1 to 7 bytes left over are folded without touching the zero padding: with 3 left the
    // shift is 40 bits and the mask 0x202020, which covers the three low bytes that memcpy fills
    // on a little-endian machine.
    hash = (hash ^ (chunk | (kFold >> (8 * (8 - (text.size() - i)))))) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  }
  return static_cast<std::size_t>(hash * 0x94D049BB133111EBull);
}

// Has to agree with the hash: two names that compare equal here must hash alike, or a lookup
// misses them.
bool CaseInsensitiveEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return equalsIgnoreCase(a, b);
}

// The index holds positions, and erasing an entry moves those behind it down by one, so it is
// rebuilt whole.
void Store::Section::reindex() {
  index.clear();
  for (std::size_t i = 0; i < entries.size(); ++i)
    index.emplace(entries[i].first, i);
}

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
  load();
}

// file_ stays empty here, so flush() writes nothing and the store lives in memory.
Store::Store(Text text) {
  parse(decodeStoredText(text.bytes));
}

Store::~Store() {
  // A last try for writes that failed before; whoever was told about them may be gone.
  onError_ = nullptr;
  if (dirty_) flush();
}

// exists_ is left as it is: load() sets it from the read, flush() after a successful write.
void Store::clearImage() {
  sections_.clear();
  sectionIndex_.clear();
  lastSection_ = kNoSection;
  dirty_ = false;
}

void Store::load() {
  clearImage();
  std::optional<std::string> bytes = readWholeFile(file_);
  // A file that cannot be read gives an empty store for which fileExists() is false.
  exists_ = bytes.has_value();
  if (bytes) parse(decodeStoredText(*bytes));
}

void Store::parse(std::string_view text) {
  Section* current = nullptr;
  while (!text.empty()) {
    std::string_view line = takeLine(text);
    if (line.empty()) continue;
    if (line.front() == '[') {
      std::string_view name = headerName(line);
      // A repeated header goes on filling the section already there. After a header without a
      // name, lines are dropped until the next named one. `current` is set anew from each call
      // because adding a section may move the others in memory.
      current = name.empty() ? nullptr : &sectionFor(name);
      continue;
    }
    std::size_t equals = line.find('=');
    // Lines before the first header or without "=" are not kept, so the next rewrite of the file
    // leaves them out. Only the first "=" separates: "a=b=c" is key "a" with value "b=c".
    if (current == nullptr || equals == std::string_view::npos) continue;
    std::string_view key = trimProfile(line.substr(0, equals));
    if (key.empty() || current->index.count(key) != 0) continue;  // the first one is read
    current->entries.emplace_back(std::string(key),
                                  std::string(trimProfile(line.substr(equals + 1))));
    current->index.emplace(current->entries.back().first, current->entries.size() - 1);
  }
}

// The pointer leads into the image and holds only until the store changes, so a caller must copy
// the value or finish with it first.
const std::string* Store::find(std::string_view section, std::string_view key) const {
  ++reads_;
  section = trimProfile(section);
  // Readers mostly ask for several keys of one device in a row.
  if (lastSection_ >= sections_.size() ||
      !equalsIgnoreCase(sections_[lastSection_].name, section)) {
    auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) return nullptr;
    lastSection_ = s->second;
  }
  const Section& found = sections_[lastSection_];
  auto k = found.index.find(trimProfile(key));
  if (k == found.index.end()) return nullptr;
  return &found.entries[k->second].second;
}

std::string Store::readString(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  const std::string* value = find(section, key);
  if (value == nullptr) return std::string(fallback);
  if (value->size() <= kReadLimit) return *value;
  // Only the answer is cut; the image keeps the whole value, and serialize() writes it in full.
  return cutCharacters(*value, kReadLimit);
}

int Store::readInteger(std::string_view section, std::string_view key, int fallback) const {
  const std::string* value = find(section, key);
  if (value == nullptr) return fallback;
  std::string_view text = *value;
  // from_chars accepts a leading "-" but not a "+", so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The whole value must be a number that fits an int: "+12" reads as 12, while "12ab", an empty
  // value and a number out of range give the fallback.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
  return result;
}

bool Store::hasKey(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

bool Store::hasSection(std::string_view section) const {
  return sectionIndex_.count(trimProfile(section)) != 0;
}

// Finds the section or appends an empty one. The reference holds only until a section is added or
// removed; the name must come trimmed, as it is stored unchanged.
Store::Section& Store::sectionFor(std::string_view name) {
  auto s = sectionIndex_.find(name);
  if (s != sectionIndex_.end()) return sections_[s->second];
  sections_.push_back(Section{std::string(name), {}, {}});
  sectionIndex_.emplace(sections_.back().name, sections_.size() - 1);
  return sections_.back();
}

void Store::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::string sectionText = sectionName(section);
  std::string keyText = keyName(key);
  // A name with nothing left after the cleaning, such as "]" for a section, is ignored without a
  // report.
  if (sectionText.empty() || keyText.empty()) return;
  Section& target = sectionFor(sectionText);
  std::string text = singleLine(value);
  auto k = target.index.find(keyText);
  if (k != target.index.end()) {
    // An unchanged value costs no file write, unless there is no file yet: then the write goes on
    // and creates it.
    if (target.entries[k->second].second == text && exists_) return;
    target.entries[k->second].second = std::move(text);
  } else {
    target.entries.emplace_back(std::move(keyText), std::move(text));
    // keyText has been moved from by now, so the name is taken from the stored entry.
    target.index.emplace(target.entries.back().first, target.entries.size() - 1);
  }
  changed();
}

void Store::writeInteger(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void Store::deleteKey(std::string_view section, std::string_view key) {
  auto s = sectionIndex_.find(trimProfile(section));
  if (s == sectionIndex_.end()) return;
  Section& target = sections_[s->second];
  auto k = target.index.find(trimProfile(key));
  if (k == target.index.end()) return;
  target.entries.erase(target.entries.begin() + static_cast<std::ptrdiff_t>(k->second));
  // The section stays even when its last key is gone, and its header is still written.
  target.reindex();
  changed();
}

void Store::eraseSection(std::string_view section) {
  auto s = sectionIndex_.find(trimProfile(section));
  if (s == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(s->second));
  // The sections behind the erased one have moved down, so the stored positions must not be used
  // before this.
  reindexSections();
  changed();
}

void Store::reindexSections() {
  lastSection_ = kNoSection;
  sectionIndex_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i)
    sectionIndex_.emplace(sections_[i].name, i);
}

std::vector<std::string> Store::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_)
    names.push_back(section.name);
  return names;
}

std::vector<std::pair<std::string, std::string>> Store::entries(std::string_view section) const {
  auto s = sectionIndex_.find(trimProfile(section));
  if (s == sectionIndex_.end()) return {};
  return sections_[s->second].entries;
}

std::string Store::serialize() const {
  std::string text;
  for (const Section& section : sections_) {
    // A blank line separates sections, with none before the first; parse() skips it. An empty
    // store gives an empty text.
    if (!text.empty()) text += '\n';
    text += '[';
    text += section.name;
    text += "]\n";
    for (const auto& [key, value] : section.entries) {
      text += key;
      text += '=';
      text += value;
      text += '\n';
    }
  }
  return text;
}

void Store::changed() {
  dirty_ = true;
  // Inside a Batch the change is only marked; the end of the outermost one writes it.
  if (batchDepth_ == 0) flush();
}

void Store::flush() {
  if (file_.empty()) {
    dirty_ = false;  // a store on no file keeps everything in memory
    return;
  }
  std::string reason;
  if (writeFileAtomically(file_, serialize(), &reason)) {
    exists_ = true;
    dirty_ = false;
    // After a success the next failure is told again.
    failureTold_ = false;
    return;
  }
  // The image keeps the changes; the next write tries again. One failure is told once, not
  // for every key written while it lasts.
  if (onError_ && !failureTold_)
    onError_(std::string(core_texts::kCannotWrite) + pathToUtf8(file_) +
             std::string(core_texts::kCannotWriteReason) + reason);
  failureTold_ = true;
}

void Store::reopen(std::filesystem::path file) {
  if (dirty_) flush();
  // Still dirty means that the write failed: the sections are set aside under their file name
  // before the store turns to the other file.
  if (dirty_) {
    unwritten_ = Unwritten{file_, std::move(sections_), exists_};
    clearImage();
  }
  file_ = std::move(file);
  if (unwritten_ && unwritten_->file == file_) {
    // Back on a file whose changes could not be written: the image is kept, not read again.
    sections_ = std::move(unwritten_->sections);
    exists_ = unwritten_->exists;
    unwritten_.reset();
    // Only the sections were set aside, so their index is built again. The image is marked dirty
    // because the file still lacks its changes.
    reindexSections();
    dirty_ = true;
    return;
  }
  load();
}

bool Store::copyTo(const std::filesystem::path& target) {
  if (dirty_) flush();
  if (!exists_) return false;
  // The image is written, not the file's bytes, so the copy also holds changes that the store's
  // own file could not take.
  return writeFileAtomically(target, serialize());
}

bool Store::copyFrom(const std::filesystem::path& source) {
  if (dirty_) flush();
  // The source is read before the image is given up, so an unreadable one leaves the store's
  // contents as they were. True means that the source was read; a failed write of the store's own
  // file is left to flush() to report.
  std::optional<std::string> bytes = readWholeFile(source);
  if (!bytes) return false;
  copyFromBytes(*bytes);
  return true;
}

void Store::copyFromBytes(std::string_view bytes) {
  if (dirty_) flush();
  clearImage();
  parse(decodeStoredText(bytes));
  // Marked dirty first, so that the new contents stay due if this write fails. flush() is called
  // directly and does not wait for the end of a Batch.
  dirty_ = true;
  flush();
}

// Takes over the contents of `image` without parsing and leaves it empty, with nothing due to be
// written. It must be another store, as this one is cleared first.
void Store::copyFromImage(Store& image) {
  if (dirty_) flush();
  clearImage();
  sections_ = std::move(image.sections_);
  sectionIndex_ = std::move(image.sectionIndex_);
  image.clearImage();
  dirty_ = true;
  flush();
}

void Store::deleteFile() {
  removeFile(file_);
  sections_.clear();
  sectionIndex_.clear();
  lastSection_ = kNoSection;
  exists_ = false;
  // Changes still waiting are dropped, so neither the end of a Batch nor the destructor brings the
  // file back; a later write creates it anew.
  dirty_ = false;
}

bool Store::fileExists() const {
  // Tells what the last load, write or delete found, without looking at the disk.
  return exists_;
}

void Store::setErrorHandler(std::function<void(const std::string&)> handler) {
  onError_ = std::move(handler);
}

Store::Batch::Batch(Store& store) : store_(store) {
  // Batches nest by counting, and the store must outlive them.
  ++store_.batchDepth_;
}

Store::Batch::~Batch() {
  // Only the outermost batch brings the count to 0 and writes, so twenty keys changed inside it
  // cost one file write.
  if (--store_.batchDepth_ == 0 && store_.dirty_) store_.flush();
}

}  // namespace lanmora
