#include "switch/vlan_membership.h"

#include "core/device.h"
#include "core/line_cut.h"
#include "core/store_keys.h"
#include "core/text.h"

namespace lanmora {

namespace {

// The list without the items equal to `id`.
std::string withoutItem(std::string_view list, std::string_view id) {
  std::string result;
  for (const std::string& item : listItems(list)) {
    if (item != id) result += item + "|";
  }
  return result;
}

// Takes `port` out of one member list (every mention of it: a list that lost track of the
// port never keeps it twice).
void removeMember(Store& store, std::string_view section, std::string_view id,
                  std::string_view port) {
  std::string_view key = keys::vlanMembers(id);
  if (!store.hasKey(section, key)) return;
  std::string members = store.readString(section, key);
  std::string kept = replaceAll(members, std::string(port) + "|", "");
  if (kept != members) store.writeString(section, key, kept);
}

void deletePortKeyEverywhere(Store& store, std::string_view port) {
  for (std::string_view sw : tags::kSwitches) {
    if (store.hasKey(sw, keys::accessVlan(port))) store.deleteKey(sw, keys::accessVlan(port));
  }
}

void appendMember(Store& store, std::string_view section, std::string_view id,
                  std::string_view port) {
  std::string_view key = keys::vlanMembers(id);
  store.writeString(section, key, store.readString(section, key) + std::string(port) + "|");
}

}  // namespace

void delvlan(Store& store, std::string_view id) {
  for (std::string_view sw : tags::kSwitches) {
    for (std::string_view tag : tags::kSwitchInterfaces) {
      std::string port = portOf(sw, tag);
      std::string_view key = keys::accessVlan(port);
      if (store.hasKey(sw, key) && store.readString(sw, key) == id) store.deleteKey(sw, key);
    }
  }
}

std::string delvlanh(Store& store, std::string_view id, std::string_view list) {
  std::string kept = withoutItem(list, id);
  store.writeString(keys::kSharedSection, keys::kVlanList, kept);
  return kept;
}

std::string delvlanz(Store& store, std::string_view sw, std::string_view id,
                     std::string_view list) {
  std::string kept = withoutItem(list, id);
  store.writeString(sw, keys::kVlanList, kept);
  return kept;
}

void delvljk(Store& store, std::string_view port) {
  // A named VLAN ("2 name sales") keeps its members under its id.
  for (const std::string& item :
       listItems(store.readString(keys::kSharedSection, keys::kVlanList))) {
    removeMember(store, keys::kSharedSection, cut::firstWord(item), port);
  }
  deletePortKeyEverywhere(store, port);
}

void delvljkz(Store& store, std::string_view sw, std::string_view port) {
  for (std::string_view other : tags::kSwitches) {
    for (const std::string& item : listItems(store.readString(other, keys::kVlanList))) {
      removeMember(store, sw, cut::firstWord(item), port);
    }
    if (store.hasKey(other, keys::accessVlan(port))) store.deleteKey(other, keys::accessVlan(port));
  }
}

void joinVlan(Store& store, std::string_view sw, std::string_view port, std::string_view vlan) {
  std::string id = cut::firstWord(vlan);
  delvljk(store, port);
  // The VLAN joined need not be in the lists walked above (the shared list rarely holds VLAN 1,
  // and "vlan 0" is not listed where "10" is): a port joining its own VLAN again is still
  // listed once.
  removeMember(store, keys::kSharedSection, id, port);
  appendMember(store, keys::kSharedSection, id, port);
  store.writeString(sw, keys::accessVlan(port), id);
  delvljkz(store, sw, port);
  removeMember(store, sw, id, port);
  appendMember(store, sw, id, port);
  store.writeString(sw, keys::accessVlan(port), id);
}

bool vlanListed(std::string_view list, std::string_view id) {
  if (id.empty()) return true;  // nothing to add
  bool plain = !contains(id, " ");
  for (const std::string& item : listItems(list)) {
    if (item == id || (plain && cut::firstWord(item) == id)) return true;
  }
  return false;
}

void addToList(Store& store, std::string_view section, std::string_view key, std::string_view id) {
  std::string list = store.readString(section, key);
  if (!vlanListed(list, id)) store.writeString(section, key, list + std::string(id) + "|");
}

}  // namespace lanmora
