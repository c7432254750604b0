// Opening a topology file: the one way the program reads a file that is to become a store, for
// every caller (the File menu's load and the last operation, re-scoring, the experiment
// diagrams, the teacher's reading of submitted files). A file is refused whole, before anything
// is changed, when it is not a regular file, is larger than kTopologyFileLimit, is not in the
// store's format, or holds a layout value the load cannot convert.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace lanmora {

class Store;

// The largest file a load reads: a topology file is some tens of kilobytes.
inline constexpr std::size_t kTopologyFileLimit = 16 * 1024 * 1024;

struct OpenedTopologyFile {
  // The file read as a store on no file, when it can be loaded: for a look at its keys, or
  // to replace a store by it (Store::copyFromImage) without reading it again.
  std::shared_ptr<Store> store;
  std::string refusal;  // why it cannot ("这不是拓扑文件"); empty when it can
  std::string detail;   // the value that cannot be used ("[device] 3=x,1*"), when that is why

  bool usable() const { return refusal.empty(); }
  // The refusal as a listing shows it beside the file's name.
  std::string reason() const;
  // The refusal as the load tells it: the reason, that nothing was loaded, the file.
  std::string message(const std::filesystem::path& file) const;
};

OpenedTopologyFile openTopologyFile(const std::filesystem::path& file);

}  // namespace lanmora
