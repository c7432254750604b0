// The configuration store: the only door to an INI file ("sim.ini" and the files in its
// format). The file is parsed once into memory and kept in step with it: reads are served from
// the image, every write replaces the file at once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lanmora {

struct CaseInsensitiveHash {
  using is_transparent = void;
  // Not noexcept on purpose: the standard library then keeps each key's hash in its node, so a
  // lookup does not hash every key of the bucket again.
  std::size_t operator()(std::string_view text) const;
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

class Store {
 public:
  // Values longer than this are cut on reading, as the classic profile functions do.
  static constexpr std::size_t kReadLimit = 2047;

  // Opens the store on `file`; a missing file reads as an empty store.
  explicit Store(std::filesystem::path file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // A store on no file, holding `bytes` read as a file in the store's format: for looking at
  // a file before it replaces the store. Writes stay in memory.
  struct Text {
    std::string_view bytes;
  };
  explicit Store(Text text);

  const std::filesystem::path& file() const { return file_; }

  // The stored value, or `fallback` when the key is absent. Names compare without case.
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;
  int readInteger(std::string_view section, std::string_view key, int fallback) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;

  // Creates section and key as needed. Key names and values are trimmed; an empty value is
  // kept as an empty key.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int value);
  void deleteKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);

  // Sections and their keys in file order (dumps, overviews, tests).
  std::vector<std::string> sectionNames() const;
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

  // The file's text as it is (or would be) written.
  std::string serialize() const;

  // Whole-file operations. Each goes through the store and leaves the image in step.
  void reopen(std::filesystem::path file);
  // Copies the store file to `target`; false (target untouched) when the store has no file.
  bool copyTo(const std::filesystem::path& target);
  // Copies `source` over the store file; false (store unchanged) when it cannot be read.
  bool copyFrom(const std::filesystem::path& source);
  // Replaces the store by `bytes`, a file's content in the store's format, and writes it.
  void copyFromBytes(std::string_view bytes);
  // The same with the bytes already read into `image`, a store on no file, which is left
  // empty: a file that was checked is not read a second time.
  void copyFromImage(Store& image);
  // Deletes the store file: the store reads empty and the next write recreates the file.
  void deleteFile();
  bool fileExists() const;

  // Defers the file replacement of a run of writes to the end of the outermost batch (one
  // command that writes many keys). Whole-file operations flush first.
  class Batch {
   public:
    explicit Batch(Store& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // Called once with "无法写入 FILE：REASON" when the file cannot be written. The image keeps
  // every change and the next write tries again; after a write that succeeds, a new failure
  // is told again.
  void setErrorHandler(std::function<void(const std::string&)> handler);
  // True while the image holds changes the file could not take.
  bool unwritten() const { return dirty_; }

  // Number of reads served so far (measurements only).
  std::size_t readCount() const { return reads_; }

  // Measurement only: the benchmarks' baseline of classic profile-file reading. While it is on,
  // every read opens the file and scans it for the section and the key, and every write
  // replaces the file at once even inside a batch, as the profile functions do. Off, a read
  // pays one test of a flag.
  void setReparseOnEveryRead(bool on);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_map<std::string, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual> index;
    void reindex();
  };

  void load();
  void parse(std::string_view text);
  const std::string* find(std::string_view section, std::string_view key) const;
  Section& sectionFor(std::string_view name);
  void changed();
  void flush();
  void reindexSections();
  void clearImage();

  std::filesystem::path file_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual>
      sectionIndex_;
  static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
  mutable std::size_t lastSection_ = kNoSection;  // section of the last read
  bool exists_ = false;
  bool dirty_ = false;
  int batchDepth_ = 0;
  mutable std::size_t reads_ = 0;
  std::function<void(const std::string&)> onError_;
  bool failureTold_ = false;
  // The image of a file that could not be written when the store was reopened on another
  // one; reopening on that file takes it back instead of reading the file.
  struct Unwritten {
    std::filesystem::path file;
    std::vector<Section> sections;
    bool exists = false;
  };
  std::optional<Unwritten> unwritten_;
};

}  // namespace lanmora
