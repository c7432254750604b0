// VLAN membership of the switch ports, kept twice: per switch (the switch's "vlan" list and one
// member list per VLAN id in its section) and for all switches together (the same keys in the
// section "vlan"). Each port also names its VLAN in the key of its port reference (SWAf3=10).
//
// Joining a port to a VLAN keeps every port in exactly one VLAN: the port key names it, and the
// port is listed once in the switch's member list and once in the shared member list of that
// VLAN. Lists are plain "|"-terminated texts; an item is a VLAN id, or an id with its name
// ("2 name sales").
#pragma once

#include <string>
#include <string_view>

#include "core/store.h"

namespace lanmora {

// Deletes the port key of every port SWAf1..SWFf8 that names VLAN `id`.
void delvlan(Store& store, std::string_view id);
// The shared VLAN list `list` without the items equal to `id`; it is also stored.
std::string delvlanh(Store& store, std::string_view id, std::string_view list);
// The same for switch `sw`'s own VLAN list.
std::string delvlanz(Store& store, std::string_view sw, std::string_view id, std::string_view list);
// Takes `port` out of every shared member list and deletes its port key on every switch.
void delvljk(Store& store, std::string_view port);
// Takes `port` out of switch `sw`'s member lists of every VLAN any switch has, and deletes
// its port key on every switch.
void delvljkz(Store& store, std::string_view sw, std::string_view port);

// Moves `port` of switch `sw` into VLAN `vlan` (cut at its first blank).
void joinVlan(Store& store, std::string_view sw, std::string_view port, std::string_view vlan);

// Whether a VLAN list holds `id`: an item equal to it, or for a plain id an item that names
// that VLAN ("2" is in "1|2 name sales|"; it is not in "1|12|"). An empty id counts as held,
// so that nothing is added for it.
bool vlanListed(std::string_view list, std::string_view id);

// Appends `id` + "|" to a list unless the list already holds `id`.
void addToList(Store& store, std::string_view section, std::string_view key, std::string_view id);

}  // namespace lanmora
