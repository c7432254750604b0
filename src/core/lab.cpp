/*
 * Builds and holds the state of one running program. Construction takes the folder lock, opens
 * settings and store, then seeds the store and fills the transcripts, so consoles find default
 * VLANs and a first screen line at once. Afterwards the consoles reach their transcripts by device
 * tag, run actions through the dispatcher and pass login lines to a hook. Ping sources are plain
 * values that pair a console kind with one device per kind.
 */
#include "core/lab.h"

#include <stdexcept>

#include "core/core_texts.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/store_keys.h"
#include "core/text.h"

namespace lanmora {

namespace {
constexpr std::string_view kDefaultRootPassword = "tazmo";
constexpr std::string_view kDefaultRadiusKey = "pelbix";
}  // namespace

Settings::Settings(const std::filesystem::path& file) : store_(file) {}

std::string Settings::rootPassword() const {
  return store_.readString("host", "root password", kDefaultRootPassword);
}

std::string Settings::radiusKey() const {
  return store_.readString("switch", "radius key", kDefaultRadiusKey);
}

const std::string& PingSource::device() const {
  switch (console) {
    case ConsoleKind::Router:
      return router;
    case ConsoleKind::Switch:
      return switchTag;
    case ConsoleKind::Host:
      break;
  }
  return host;
}

// Works on a copy and replaces only the device of the given kind. From the defaults, asking as
// Switch with "SWB" keeps ROA and PCA, and device() then returns "SWB".
PingSource PingSource::askedFrom(ConsoleKind kind, std::string_view tag) const {
  PingSource source = *this;
  source.console = kind;
  switch (kind) {
    case ConsoleKind::Router:
      source.router = tag;
      break;
    case ConsoleKind::Switch:
      source.switchTag = tag;
      break;
    case ConsoleKind::Host:
      source.host = tag;
      break;
  }
  return source;
}

// Members are built in the order the class declares them: folder_ comes first because the lock and
// both files take their paths from it, and the lock is built before either file is opened.
Lab::Lab(LabOptions options)
    : folder_(std::move(options.folder)),
      shell_(options.shell),
      lock_(folder_),
      settings_(folder_ / kSettingsFile),
      store_(folder_ / kStoreFile) {
  if (shell_ == nullptr) throw std::invalid_argument("Lab needs a shell");
  // Set before seeding, so that errors the store reports while it is seeded reach the shell. The
  // handler keeps this, so the Lab must stay at its address.
  store_.setErrorHandler([this](const std::string& error) { shell_->message(error); });
  machineIdentity = readMachineIdentity();
  seedStore();
  resetTranscripts();
}

bool Lab::isProgramFile(const std::filesystem::path& file) const {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::weakly_canonical(folder_, error);
  std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  for (std::string_view name : {kStoreFile, kSavedFile, kSnapshotFile, kSettingsFile, kLockFile}) {
    std::filesystem::path own = folder / name;
    // Another name for the same file (a link) is the same file.
    if (std::filesystem::equivalent(target, own, error)) return true;
    // The comparison by name covers files that do not exist yet, for which equivalent gives false.
    // Case is ignored, so "SIM.INI" in the program folder counts as the store.
    if (equalsIgnoreCase(pathToUtf8(target.parent_path()), pathToUtf8(folder)) &&
        equalsIgnoreCase(pathToUtf8(target.filename()), name)) {
      return true;
    }
  }
  return false;
}

// Only InvalidIntegerError is turned into a message; other exceptions pass on to the caller.
void Lab::dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const InvalidIntegerError& error) {
    shell_->message(error.what());
  }
}

RemoteLoginReply Lab::remoteLogin(ConsoleKind kind, const std::string& line) {
  if (hooks.remoteLogin) return hooks.remoteLogin(kind, line);
  RemoteLoginReply reply;
  reply.line = std::string(core_texts::kConnectError);
  return reply;
}

void Lab::seedStore() {
  store_.deleteFile();
  Store::Batch batch(store_);
  for (std::string_view tag : tags::kSwitches) {
    store_.writeString(tag, keys::kVlanList, "1|");
    std::string members;
    // Every port is followed by "|", the last one included, the same form as the VLAN list "1|".
    for (std::string_view port : tags::kSwitchInterfaces)
      members += portOf(tag, port) + "|";
    store_.writeString(tag, keys::vlanMembers("1"), members);
  }
  store_.writeString(keys::kAnnotationSection, keys::annotationText("Edit1"), "");
}

// Assigning to an existing entry keeps its place in the map, so references from transcript() stay
// valid and show the fresh rows.
void Lab::resetTranscripts() {
  for (std::string_view tag : tags::kRouters)
    transcripts_[std::string(tag)] = Rows{"<Quidway>"};
  for (std::string_view tag : tags::kSwitches)
    transcripts_[std::string(tag)] = Rows{"<Quidway>"};
  for (std::string_view tag : tags::kHosts)
    transcripts_[std::string(tag)] = Rows{""};
}

Rows& Lab::transcript(std::string_view tag) {
  auto found = transcripts_.find(tag);
  // A tag met for the first time starts with one empty row, so the caller always gets a row list.
  if (found == transcripts_.end()) {
    found = transcripts_.emplace(std::string(tag), Rows{""}).first;
  }
  return found->second;
}

}  // namespace lanmora
