// Topology files: the layout goes into the store as two extra sections, and a topology file is
// then a copy of the store. Also the last-operation snapshot, the exit and the two resets.
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/device.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/text.h"
#include "workspace/texts.h"
#include "workspace/values.h"
#include "workspace/workspace.h"

namespace lanmora {

using namespace workspace_layout;
using workspace_values::integerOf;

namespace {

constexpr std::string_view kLayoutSection = "device";
constexpr std::string_view kAnnotationSection = "Edit";
constexpr std::string_view kComputerSection = "computer";
constexpr std::string_view kMachineKey = "id";
// Written under the local machine's identity when a file from another machine is loaded here;
// it is never read back.
constexpr std::string_view kForeignFileMarker = "12345";
constexpr std::string_view kExperimentsFolder = "sy";
constexpr int kMissingAnnotationWidth = 1;

// "Edit0" -> "edit0", "EditA" -> "editA"; the width key adds "w".
std::string annotationKey(std::string_view annotation) {
  return "edit" + std::string(annotation.substr(4));
}

// The keys clear configuration deletes for every interface tag of a router or switch: after
// the port reference, and after the interface tag.
constexpr std::array<std::string_view, 6> kPortKeySuffixes = {" ip",   "a ip",  "b ip",
                                                              " isl1", " isl2", " trunk"};
// The device keys it deletes. "hostname", "s-spassword" and "password" are the names the
// command always deleted; the consoles keep the system name and the super passwords under
// "hostname:", "s-password:" and "password:", so those are deleted too: whoever clears the
// configuration expects the system name and the passwords gone with it.
constexpr std::array<std::string_view, 16> kDeviceKeys = {
    "network",   "ip routing", "ip route",       "route",     "rip",
    "sw-vlan",   "hostname",   "s-spassword",    "password",  "BootRom password",
    "vty-login", "vty-passwd", "console-passwd", "hostname:", "s-password:",
    "password:"};

}  // namespace

void Workspace::savep() {
  Store& store = lab_.store();
  Store::Batch batch(store);
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const Element& element = elements_[i];
    store.writeString(kLayoutSection, std::to_string(i),
                      std::to_string(element.rect.left) + "," + std::to_string(element.rect.top) +
                          (element.visible ? "*" : ""));
  }
  for (std::string_view name : kAnnotations) {
    store.writeString(kAnnotationSection, annotationKey(name), at(name).text);
  }
  for (std::string_view name : kAnnotations) {
    store.writeInteger(kAnnotationSection, annotationKey(name) + "w", at(name).rect.width);
  }
}

void Workspace::loadp() {
  const Store& store = lab_.store();
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    std::string stored = store.readString(kLayoutSection, std::to_string(i));
    if (stored.empty()) continue;
    std::string_view value = stored;
    bool visible = endsWith(value, "*");
    if (visible) value.remove_suffix(1);
    std::optional<int> left = contains(value, ",") ? integerOf(before(value, ",")) : std::nullopt;
    std::optional<int> top = integerOf(after(value, ","));
    // A place that is not two integers stops the load here: the elements before it are placed,
    // this one and the rest of the load are not.
    if (!left || !top) throw InvalidIntegerError(stored);
    Element& element = elements_[i];
    element.visible = visible;
    element.rect.left = *left;
    element.rect.top = *top;
  }
  for (std::string_view name : kAnnotations) {
    Element& annotation = at(name);
    annotation.text = store.readString(kAnnotationSection, annotationKey(name));
    annotation.rect.width =
        store.readInteger(kAnnotationSection, annotationKey(name) + "w", kMissingAnnotationWidth);
  }
  repaint();
  show(kStatusBar);
  hostip();
  requestRedraw();
}

void Workspace::clrconfig() {
  Store& store = lab_.store();
  Store::Batch batch(store);
  auto clearDevice = [&](std::string_view tag, const auto& interfaceTags) {
    for (std::string_view interfaceTag : interfaceTags) {
      std::string port = portOf(tag, interfaceTag);
      for (std::string_view suffix : kPortKeySuffixes)
        store.deleteKey(tag, port + std::string(suffix));
      store.deleteKey(tag, port);
      store.deleteKey(tag, std::string(interfaceTag) + "-shutdown");
    }
    store.deleteKey(tag, std::string(tag) + " ip");
    store.deleteKey(tag, std::string(tag) + " gw");
    for (std::string_view key : kDeviceKeys)
      store.deleteKey(tag, key);
  };
  for (std::string_view router : tags::kRouters)
    clearDevice(router, tags::kRouterInterfaces);
  for (std::string_view sw : tags::kSwitches)
    clearDevice(sw, tags::kSwitchInterfaces);
  for (std::string_view host : tags::kHosts) {
    store.deleteKey(host, std::string(host) + " ip");
    store.deleteKey(host, std::string(host) + " gw");
  }
  store.eraseSection("vlan");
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
  if (store.readString(kComputerSection, kMachineKey).empty()) {
    store.writeString(kComputerSection, kMachineKey, lab_.machineIdentity);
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
  if (!store.copyFrom(*file)) {
    lab_.shell().message(std::string(workspace_texts::kLoadFailed) + pathToUtf8(file->filename()));
    return;
  }
  status_ = std::string(workspace_texts::kLoadedFrom) + pathToUtf8(file->filename());
  applyLoadedFile();
  std::string savedOn = store.readString(kComputerSection, kMachineKey);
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
  // Without a snapshot the store stays as it is.
  lab_.store().copyFrom(lab_.pathOf(Lab::kSnapshotFile));
  applyLoadedFile();
  loadp();
  overview_.refreshIfShown();
}

void Workspace::exitProgram() {
  savep();
  Store& store = lab_.store();
  if (!store.copyTo(lab_.pathOf(Lab::kSnapshotFile))) {
    lab_.shell().message(workspace_texts::kSnapshotFailed);
  }
  store.deleteFile();
  for (WindowId window : {WindowId::RouterConsole, WindowId::SwitchConsole, WindowId::HostConsole,
                          WindowId::CommandReference, WindowId::Experiments, WindowId::Theory,
                          WindowId::UsageNotes, WindowId::UsageGuide}) {
    lab_.shell().closeWindow(window);
  }
  overview_.close();
  lab_.shell().closeWindow(WindowId::Main);
  ended_ = true;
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
  hostip();
}

}  // namespace lanmora
