#include "switch/vlan_membership.h"

#include "core/device.h"
#include "core/line_cut.h"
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
  if (!store.hasKey(section, id)) return;
  std::string members = store.readString(section, id);
  std::string kept = replaceAll(members, std::string(port) + "|", "");
  if (kept != members) store.writeString(section, id, kept);
}

void deletePortKeyEverywhere(Store& store, std::string_view port) {
  for (std::string_view sw : tags::kSwitches) {
    if (store.hasKey(sw, port)) store.deleteKey(sw, port);
  }
}

void appendMember(Store& store, std::string_view section, std::string_view id,
                  std::string_view port) {
  store.writeString(section, id, store.readString(section, id) + std::string(port) + "|");
}

}  // namespace

void delvlan(Store& store, std::string_view id) {
  for (std::string_view sw : tags::kSwitches) {
    for (std::string_view tag : tags::kSwitchInterfaces) {
      std::string port = portOf(sw, tag);
      if (store.hasKey(sw, port) && store.readString(sw, port) == id) store.deleteKey(sw, port);
    }
  }
}

std::string delvlanh(Store& store, std::string_view id, std::string_view list) {
  std::string kept = withoutItem(list, id);
  store.writeString(kSharedVlans, kVlanList, kept);
  return kept;
}

std::string delvlanz(Store& store, std::string_view sw, std::string_view id,
                     std::string_view list) {
  std::string kept = withoutItem(list, id);
  store.writeString(sw, kVlanList, kept);
  return kept;
}

void delvljk(Store& store, std::string_view port) {
  // A named VLAN ("2 name sales") keeps its members under its id.
  for (const std::string& item : listItems(store.readString(kSharedVlans, kVlanList))) {
    removeMember(store, kSharedVlans, cut::firstWord(item), port);
  }
  deletePortKeyEverywhere(store, port);
}

void delvljkz(Store& store, std::string_view sw, std::string_view port) {
  for (std::string_view other : tags::kSwitches) {
    for (const std::string& item : listItems(store.readString(other, kVlanList))) {
      removeMember(store, sw, cut::firstWord(item), port);
    }
    if (store.hasKey(other, port)) store.deleteKey(other, port);
  }
}

void joinVlan(Store& store, std::string_view sw, std::string_view port, std::string_view vlan) {
  std::string id = cut::firstWord(vlan);
  delvljk(store, port);
  // The VLAN joined need not be in the lists walked above (the shared list rarely holds VLAN 1,
  // and "vlan 0" is not listed where "10" is): a port joining its own VLAN again is still
  // listed once.
  removeMember(store, kSharedVlans, id, port);
  appendMember(store, kSharedVlans, id, port);
  store.writeString(sw, port, id);
  delvljkz(store, sw, port);
  removeMember(store, sw, id, port);
  appendMember(store, sw, id, port);
  store.writeString(sw, port, id);
}

void addToList(Store& store, std::string_view section, std::string_view key, std::string_view id) {
  std::string list = store.readString(section, key);
  if (!contains(list, id)) store.writeString(section, key, list + std::string(id) + "|");
}

}  // namespace lanmora
