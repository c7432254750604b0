/*
 * Renders the current router's routing table as display lines, reading addresses, cables and route
 * lists from the store. Rows come in a fixed order: directly connected networks, then static
 * routes, then learnt ones, after a title and column header and before a closing blank line. Each
 * row is built inside a callback, so that one unreadable address costs its own row and not the
 * whole table. For a route item, the next hop is resolved to a port, and the cable at that port
 * tells which interface the route leaves by.
 */
#include "engine/routing_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "core/address.h"
#include "core/device.h"
#include "core/errors.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "engine/lookup.h"
#include "engine/ports.h"
#include "engine/texts.h"

namespace lanmora {

namespace {

// Pairs an interface with the fixed text that follows the destination column in its row. The array
// order below is the display order.
struct DirectRow {
  std::string_view interfaceTag;
  std::string_view tail;
};
constexpr std::array<DirectRow, 4> kDirectRows = {{{"f0", engine_texts::kDirectF0},
                                                   {"f1", engine_texts::kDirectF1},
                                                   {"s0", engine_texts::kDirectS0},
                                                   {"s1", engine_texts::kDirectS1}}};

// The interface column for the port a route leaves by.
std::string interfaceColumn(std::string_view port) {
  // The far end of a next hop's cable may be a switch port, which has no router interface to name.
  if (!isRouterPort(port)) return std::string(engine_texts::kConnectError);
  std::string_view name =
      charAt(port, 3) == 's' ? engine_texts::kSerialInterface : engine_texts::kEthernetInterface;
  std::string column(name);
  // The character after the interface letter is its number, so a port ending in "s0" gives the
  // serial name followed by 0.
  if (port.size() > 4) column += port[4];
  return column;
}

std::string destinationColumn(std::string_view text) {
  return std::string(engine_texts::kRowIndent) + netid(text) + netmk(text);
}

// A static route is shown even when it cannot be used: the next hop column then holds the reason
// instead of the address. The interface column stays empty if nobody has the next hop address.
std::string staticRow(Lab& lab, const std::string& item) {
  const Store& store = lab.store();
  std::string nextHop = word(item, 3);
  std::string nextHopPort = searchjk(lab, nextHop);
  std::string interface;
  if (nextHopPort.empty()) {
    nextHop = engine_texts::kNextHopError;
  } else {
    // Without a usable cable end, the interface column falls back to the next hop's own port.
    std::string leavingPort = nextHopPort;
    if (!isUp(store, nextHopPort)) {
      nextHop = engine_texts::kNextHopShutdown;
    } else if (std::string end = cableEnd(store, nextHopPort); !end.empty()) {
      leavingPort = end;  // normally this router's own port
    } else {
      nextHop = engine_texts::kNextHopNoConnect;
    }
    interface = interfaceColumn(leavingPort);
  }
  // The metric is worked out from the item itself, so replacing the next hop text above does not
  // affect it.
  return destinationColumn(item) + std::string(engine_texts::kStaticColumns) + metric(lab, item) +
         std::string(engine_texts::kMetricGap) + nextHop + std::string(engine_texts::kNextHopGap) +
         interface;
}

// Empty when the route's next hop leads to no cable: such a learnt route is not shown.
std::string dynamicRow(Lab& lab, const std::string& item) {
  std::string nextHop = word(item, 3);
  std::string leavingPort = cableEnd(lab.store(), searchjk(lab, nextHop));
  // An empty row is the signal on which addRow adds nothing.
  if (leavingPort.empty()) return {};
  return destinationColumn(item) + std::string(engine_texts::kDynamicColumns) + metric(lab, item) +
         std::string(engine_texts::kMetricGap) + nextHop + std::string(engine_texts::kNextHopGap) +
         interfaceColumn(leavingPort);
}

// A row whose addresses cannot be read is left out; the display never fails.
template <typename MakeRow>
void addRow(std::vector<std::string>& lines, MakeRow makeRow) {
  try {
    // The row is complete before the list is touched, so a throw leaves no partial line behind.
    std::string row = makeRow();
    if (!row.empty()) lines.push_back(std::move(row));
  } catch (const InvalidIntegerError&) {
  }
}

// The number of leading one bits of a dotted mask; nothing for a text that is no mask (not
// four numbers from 0 to 255, or ones after a zero bit).
std::optional<int> prefixLength(std::string_view mask) {
  std::uint32_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    // The last part runs to the end of the text, so a fifth part or trailing characters fail the
    // digit test.
    std::size_t dot = part < 3 ? mask.find('.') : mask.size();
    // At most three digits per part also keeps the value far from overflow.
    if (dot == std::string_view::npos || dot == 0 || dot > 3) return std::nullopt;
    unsigned value = 0;
    for (char digit : mask.substr(0, dot)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    if (value > 255) return std::nullopt;
    bits = (bits << 8) | value;
    mask.remove_prefix(part < 3 ? dot + 1 : dot);
  }
  int length = std::countl_one(bits);
  if (length < 32 && (bits << length) != 0) return std::nullopt;
  return length;
}

}  // namespace

std::string netmk(std::string_view text) {
  std::size_t blank = text.find(' ');
  std::string_view rest =
      blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
  // The mask is the word after the address (a route item has its next hop after it).
  std::string_view mask = rest.substr(0, rest.find(' '));
  std::optional<int> length = prefixLength(mask);
  if (!length) return std::string(engine_texts::kMaskUnknown);
  return "/" + std::to_string(*length);
}

// Judges distance by one step only: the route counts as direct when the next hop's router has an
// address in the destination network, and as further otherwise.
std::string metric(Lab& lab, std::string_view item) {
  std::string nextHopPort = searchjk(lab, word(item, 3));
  if (nextHopPort.empty()) return std::string(engine_texts::kMetricUnknown);
  std::string_view router = deviceOf(nextHopPort);
  std::string network = netid(item);
  for (const AddressKey& key : kAddressKeys) {
    if (netid(routerAddress(lab.store(), router, key)) == network) {
      return std::string(engine_texts::kMetricDirect);
    }
  }
  return std::string(engine_texts::kMetricFurther);
}

std::vector<std::string> shiprou(Lab& lab) {
  const Store& store = lab.store();
  const std::string& router = lab.currentRouter;
  std::vector<std::string> lines{std::string(engine_texts::kRoutingTableTitle),
                                 std::string(engine_texts::kRoutingTableColumns)};
  // Any value but "yes" ends the table here, so even connected networks are not listed.
  if (store.readString(router, keys::kIpRouting) != "yes") {
    lines.emplace_back(engine_texts::kRoutingNotSet);
    lines.emplace_back();
    return lines;
  }
  for (const DirectRow& direct : kDirectRows) {
    std::string port = portOf(router, direct.interfaceTag);
    std::string value = store.readString(router, keys::address(port));
    // A connected network needs an address, a port that is up and a cable; failing one of these
    // drops the row silently.
    if (value.empty() || !isUp(store, port) ||
        store.readString(router, keys::cable(port)).empty()) {
      continue;
    }
    addRow(lines, [&] { return destinationColumn(value) + std::string(direct.tail); });
  }
  for (const std::string& item : listItems(store.readString(router, keys::kStaticRoutes))) {
    addRow(lines, [&] { return staticRow(lab, item); });
  }
  for (const std::string& item : listItems(store.readString(router, keys::kComputedRoutes))) {
    addRow(lines, [&] { return dynamicRow(lab, item); });
  }
  lines.emplace_back();
  return lines;
}

}  // namespace lanmora
