// The store reader on any bytes: what it reads, written and read again, reads the same.
#include <cstdlib>

#include "core/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using lanmora::Store;
  Store store(Store::Text{{reinterpret_cast<const char*>(data), size}});
  std::string text = store.serialize();
  Store again(Store::Text{text});
  if (again.serialize() != text) std::abort();
  for (const std::string& section : store.sectionNames()) {
    for (const auto& [key, value] : store.entries(section)) {
      if (again.readString(section, key, "<absent>") != store.readString(section, key)) {
        std::abort();
      }
    }
  }
  return 0;
}
