// Topology files: the layout goes into the store as two extra sections, and a topology file is
// then a copy of the store; every file that is to become a store is opened here first. Also the
// last-operation snapshot, the exit and the two resets.
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/device.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/platform.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "workspace/texts.h"
#include "workspace/topology_file.h"
#include "workspace/values.h"
#include "workspace/workspace.h"

namespace lanmora {

using namespace workspace_layout;
using workspace_values::integerOf;

namespace {

using keys::kAnnotationSection;
using keys::kComputerSection;
using keys::kLayoutSection;
// Written under the local machine's identity when a file from another machine is loaded here;
// it is never read back.
constexpr std::string_view kForeignFileMarker = "12345";
constexpr std::string_view kExperimentsFolder = "sy";
constexpr int kMissingAnnotationWidth = 1;

// The keys clear configuration deletes for every port of a router or switch, besides the
// port's own key (a switch port's access VLAN) and its interface's state.
constexpr std::array<std::string (*)(std::string_view), 6> kPortKeys = {
    keys::address,      keys::firstSubAddress, keys::secondSubAddress,
    keys::firstSubVlan, keys::secondSubVlan,   keys::trunk};
// The device keys it deletes. The old names of the system name and the super passwords are
// the ones the command always deleted; the consoles keep them under the new names, so those
// are deleted too: whoever clears the configuration expects the system name and the passwords
// gone with it.
constexpr std::array<std::string_view, 16> kDeviceKeys = {keys::kRoutingNetworks,
                                                          keys::kIpRouting,
                                                          keys::kStaticRoutes,
                                                          keys::kComputedRoutes,
                                                          keys::kRip,
                                                          keys::kManagementVlan,
                                                          keys::kOldHostname,
                                                          keys::kOldSuperPassword,
                                                          keys::kOldSecondSuperPassword,
                                                          keys::kBootPassword,
                                                          keys::kVtyLogin,
                                                          keys::kVtyPassword,
                                                          keys::kConsolePassword,
                                                          keys::kHostname,
                                                          keys::kSuperPassword,
                                                          keys::kSecondSuperPassword};

// A layout value: left and top joined by ",", then "*" when the element is shown.
struct Place {
  int left = 0;
  int top = 0;
  bool visible = false;
};

std::optional<Place> placeOf(std::string_view value) {
  Place place;
  place.visible = endsWith(value, "*");
  if (place.visible) value.remove_suffix(1);
  std::optional<int> left = contains(value, ",") ? integerOf(before(value, ",")) : std::nullopt;
  std::optional<int> top = integerOf(after(value, ","));
  if (!left || !top) return std::nullopt;
  place.left = *left;
  place.top = *top;
  return place;
}

// An annotation width as the store reads integers: optional "+", then decimal digits.
bool isWidth(std::string_view value) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  int width = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), width);
  return !value.empty() && error == std::errc() && end == value.data() + value.size();
}

// True when the decoded text reads as a file in the store's format: at least one section,
// and every line blank, a comment, a section header or a key with "=", with no control
// character in it.
bool isStoreText(std::string_view text) {
  bool inSection = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r') return false;
    }
    // No control characters are left but tabs and CRs: the blanks trimmed are those.
    std::size_t first = line.find_first_not_of(" \t\r");
    std::string_view trimmed = first == std::string_view::npos
                                   ? std::string_view{}
                                   : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    if (trimmed.empty() || trimmed.front() == ';') continue;
    if (trimmed.front() == '[') {
      if (!contains(trimmed, "]")) return false;
      inSection = true;
      continue;
    }
    if (!inSection || !contains(trimmed, "=")) return false;
  }
  return inSection;
}

// Replaces the store by a topology file, or tells why it cannot and changes nothing.
bool replaceStoreBy(Lab& lab, const std::filesystem::path& file) {
  OpenedTopologyFile opened = openTopologyFile(file);
  if (!opened.usable()) {
    lab.shell().message(opened.message(file));
    return false;
  }
  lab.store().copyFromImage(*opened.store);
  return true;
}

}  // namespace

std::string OpenedTopologyFile::reason() const {
  return detail.empty() ? refusal : refusal + "：" + detail;
}

std::string OpenedTopologyFile::message(const std::filesystem::path& file) const {
  std::string text = refusal + std::string(workspace_texts::kNotLoaded) + pathToUtf8(file);
  return detail.empty() ? text : text + "\n" + detail;
}

OpenedTopologyFile openTopologyFile(const std::filesystem::path& file) {
  using namespace workspace_texts;
  OpenedTopologyFile opened;
  auto refuse = [&](std::string_view why, std::string detail = {}) {
    opened.store.reset();
    opened.refusal = why;
    opened.detail = std::move(detail);
    return opened;
  };
  ChosenFile chosen = readChosenFile(file, kTopologyFileLimit);
  switch (chosen.refusal) {
    case ChosenFileRefusal::None:
      break;
    case ChosenFileRefusal::Unreadable:
      return refuse(kUnreadableFile);
    case ChosenFileRefusal::TooLarge:
      return refuse(kTooLargeFile);
    case ChosenFileRefusal::NotARegularFile:
      return refuse(kNotATopologyFile);
  }
  if (!isStoreText(decodeStoredText(chosen.bytes))) return refuse(kNotATopologyFile);
  // Every value the load converts must convert.
  auto store = std::make_shared<Store>(Store::Text{chosen.bytes});
  const Store& candidate = *store;
  auto badValue = [&](std::string_view section, const std::string& key) {
    return refuse(kBadValueInFile, "[" + std::string(section) + "] " + key + "=" +
                                       candidate.readString(section, key));
  };
  for (std::size_t i = 0; i < kElementCount; ++i) {
    std::string value = candidate.readString(kLayoutSection, keys::elementPlace(i));
    if (!value.empty() && !placeOf(value)) return badValue(kLayoutSection, keys::elementPlace(i));
  }
  for (std::string_view name : kAnnotations) {
    std::string key = keys::annotationWidth(name);
    if (candidate.hasKey(kAnnotationSection, key) &&
        !isWidth(candidate.readString(kAnnotationSection, key))) {
      return badValue(kAnnotationSection, key);
    }
  }
  opened.store = std::move(store);
  return opened;
}

void Workspace::savep() {
  Store& store = lab_.store();
  Store::Batch batch(store);
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const Element& element = elements_[i];
    store.writeString(kLayoutSection, keys::elementPlace(i),
                      std::to_string(element.rect.left) + "," + std::to_string(element.rect.top) +
                          (element.visible ? "*" : ""));
  }
  for (std::string_view name : kAnnotations) {
    store.writeString(kAnnotationSection, keys::annotationText(name), at(name).text);
  }
  for (std::string_view name : kAnnotations) {
    store.writeInteger(kAnnotationSection, keys::annotationWidth(name), at(name).rect.width);
  }
}

void Workspace::loadp() {
  const Store& store = lab_.store();
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    std::string stored = store.readString(kLayoutSection, keys::elementPlace(i));
    if (stored.empty()) continue;
    std::optional<Place> place = placeOf(stored);
    // A place that is not two integers stops the load here: the elements before it are placed,
    // this one and the rest of the load are not. (A file is checked before it is loaded; only
    // the store's own layout can get here.)
    if (!place) throw InvalidIntegerError(stored);
    Element& element = elements_[i];
    element.visible = place->visible;
    element.rect.left = place->left;
    element.rect.top = place->top;
    keepOnWorkspace(element);
  }
  for (std::string_view name : kAnnotations) {
    Element& annotation = at(name);
    annotation.text = store.readString(kAnnotationSection, keys::annotationText(name));
    annotation.rect.width = std::clamp(
        store.readInteger(kAnnotationSection, keys::annotationWidth(name), kMissingAnnotationWidth),
        0, kClientWidth);
    keepOnWorkspace(annotation);
  }
  repaint();
  show(kStatusBar);
  refreshHostAddressLabels();
  requestRedraw();
}

void Workspace::clrconfig() {
  Store& store = lab_.store();
  Store::Batch batch(store);
  auto clearDevice = [&](std::string_view tag, const auto& interfaceTags) {
    for (std::string_view interfaceTag : interfaceTags) {
      std::string port = portOf(tag, interfaceTag);
      for (auto key : kPortKeys)
        store.deleteKey(tag, key(port));
      store.deleteKey(tag, keys::accessVlan(port));
      store.deleteKey(tag, keys::shutdownState(interfaceTag));
    }
    store.deleteKey(tag, keys::address(tag));
    store.deleteKey(tag, keys::gateway(tag));
    for (std::string_view key : kDeviceKeys)
      store.deleteKey(tag, key);
  };
  for (std::string_view router : tags::kRouters)
    clearDevice(router, tags::kRouterInterfaces);
  for (std::string_view sw : tags::kSwitches)
    clearDevice(sw, tags::kSwitchInterfaces);
  for (std::string_view host : tags::kHosts) {
    store.deleteKey(host, keys::address(host));
    store.deleteKey(host, keys::gateway(host));
  }
  store.eraseSection(keys::kSharedSection);
  store.eraseSection(kLayoutSection);
}

namespace {

std::filesystem::path experimentsFolder(const Lab& lab) {
  std::filesystem::path folder = lab.pathOf(kExperimentsFolder);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

void Workspace::saveFile() {
  // The layout goes into the live store even when the dialog is cancelled.
  savep();
  std::optional<std::filesystem::path> file =
      lab_.shell().chooseFileToSave(experimentsFolder(lab_));
  if (!file) return;
  // A name without an ending gets the topology files' own, so that the open dialog lists it.
  if (!file->has_extension()) *file += workspace_texts::kTopologyEnding;
  if (lab_.isProgramFile(*file)) {
    lab_.shell().message(std::string(workspace_texts::kSaveOverProgramFile) + pathToUtf8(*file));
    clickWorkspace();
    return;
  }
  Store& store = lab_.store();
  // The machine that first saved the work stays its machine.
  if (store.readString(kComputerSection, keys::kMachine).empty()) {
    store.writeString(kComputerSection, keys::kMachine, lab_.machineIdentity);
  }
  if (!store.copyTo(*file)) {
    lab_.shell().message(std::string(workspace_texts::kSaveFailed) + pathToUtf8(*file));
  } else {
    status_ = std::string(workspace_texts::kSavedTo) + pathToUtf8(file->filename());
  }
  clickWorkspace();
}

void Workspace::applyLoadedFile() {
  loadp();
  lab_.resetTranscripts();
  clickWorkspace();
}

void Workspace::loadFile() {
  std::optional<std::filesystem::path> file =
      lab_.shell().chooseFileToOpen(experimentsFolder(lab_));
  if (!file) return;
  Store& store = lab_.store();
  if (!replaceStoreBy(lab_, *file)) return;
  status_ = std::string(workspace_texts::kLoadedFrom) + pathToUtf8(file->filename());
  applyLoadedFile();
  std::string savedOn = store.readString(kComputerSection, keys::kMachine);
  if (!savedOn.empty() && savedOn != lab_.machineIdentity) {
    lab_.submissionAllowed = false;
    lab_.shell().message(workspace_texts::kFromOtherMachine);
    // A machine without a network adapter has no identity to name the marker by.
    if (!lab_.machineIdentity.empty()) {
      store.writeString(kComputerSection, lab_.machineIdentity, kForeignFileMarker);
    }
  }
  overview_.refreshIfShown();
}

void Workspace::lastOperation() {
  // Without a snapshot the store stays as it is; a snapshot that is not a topology file any
  // more is refused like any other file.
  std::filesystem::path snapshot = lab_.pathOf(Lab::kSnapshotFile);
  std::error_code error;
  if (std::filesystem::exists(snapshot, error) && !replaceStoreBy(lab_, snapshot)) return;
  applyLoadedFile();
  loadp();
  overview_.refreshIfShown();
}

void Workspace::keepSnapshot() {
  savep();
  Store& store = lab_.store();
  if (!store.copyTo(lab_.pathOf(Lab::kSnapshotFile))) {
    lab_.shell().message(workspace_texts::kSnapshotFailed);
  }
  store.deleteFile();
}

void Workspace::clearView() {
  if (!lab_.shell().question(workspace_texts::kClearViewQuestion)) return;
  for (Element& element : elements_)
    element.visible = false;
  // Every configuration, cable and anchor goes; the start-up seeds are not written again.
  lab_.store().deleteFile();
  show(kStatusBar);
  // Hiding and showing the main window repaints it and resets every console transcript.
  repaint();
  lab_.resetTranscripts();
  show(kToolBar);
  // A cable end chosen before the view was cleared would join a device that is gone.
  pendingEnd_.clear();
  overview_.refreshIfShown();
}

void Workspace::clearConfiguration() {
  if (!lab_.shell().question(workspace_texts::kClearConfigurationQuestion)) return;
  clrconfig();
  overview_.show();
  refreshHostAddressLabels();
}

}  // namespace lanmora
