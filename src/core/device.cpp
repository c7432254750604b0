#include "core/device.h"

#include "core/text.h"

namespace lanmora {

DeviceKind kindOf(std::string_view tagOrPort) {
  if (tagOrPort.size() < 3) return DeviceKind::None;
  std::string tag = asciiLowerCopy(tagOrPort.substr(0, 3));
  char letter = tag[2];
  if (startsWith(tag, "ro") && letter >= 'a' && letter <= 'f') return DeviceKind::Router;
  if (startsWith(tag, "sw") && letter >= 'a' && letter <= 'f') return DeviceKind::Switch;
  if (tag == "pci") return DeviceKind::Cloud;
  if (startsWith(tag, "pc") && letter >= 'a' && letter <= 'h') return DeviceKind::Host;
  return DeviceKind::None;
}

std::string_view deviceOf(std::string_view port) {
  return port.substr(0, 3);
}

std::string_view interfaceOf(std::string_view port) {
  return port.size() > 3 ? port.substr(3) : std::string_view{};
}

std::string portOf(std::string_view device, std::string_view interfaceTag) {
  return std::string(device) + std::string(interfaceTag);
}

bool hasFirstEndMark(std::string_view value) {
  return endsWith(value, "f");
}

std::string stripFirstEndMark(std::string_view value) {
  // Every reader drops a trailing "f": a port reference itself never ends in "f" (routers end
  // in 0, 1, x or e, switches in a digit, hosts in a capital letter).
  if (hasFirstEndMark(value)) value.remove_suffix(1);
  return std::string(value);
}

}  // namespace lanmora
