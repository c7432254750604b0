// Cables: two clicks make one, a press on a cabled port's spot removes it, the drawing pass
// paints them. Cables exist only as cable keys in the store, one at each end; the end chosen
// first carries the first-end mark, and only that end draws.
#include <optional>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "workspace/texts.h"
#include "workspace/values.h"
#include "workspace/workspace.h"

namespace lanmora {

using namespace workspace_layout;

namespace {

constexpr int kDrawingDelayMs = 50;
constexpr int kRouteDelayMs = 100;

// A cabling point with the names of its keys.
struct CablingPoint {
  std::string port;
  std::string device;
  std::string cable;
  std::string x;
  std::string y;
  explicit CablingPoint(std::string reference)
      : port(std::move(reference)),
        device(deviceOf(port)),
        cable(keys::cable(port)),
        x(keys::anchorX(port)),
        y(keys::anchorY(port)) {}
};

// Every cabling point in the order the drawing pass visits them: later lines lie over earlier
// ones.
const std::vector<CablingPoint>& cablingPoints() {
  static const std::vector<CablingPoint> points = [] {
    std::vector<CablingPoint> all;
    for (std::string_view router : tags::kRouters) {
      for (std::string_view port : tags::kRouterInterfaces)
        all.emplace_back(portOf(router, port));
    }
    for (std::string_view sw : tags::kSwitches) {
      for (std::string_view port : tags::kSwitchInterfaces)
        all.emplace_back(portOf(sw, port));
    }
    for (std::string_view host : tags::kHosts)
      all.emplace_back(std::string(host));
    all.emplace_back(std::string(tags::kCloud));
    return all;
  }();
  return points;
}

std::optional<int> anchorValue(const Store& store, std::string_view device, std::string_view key) {
  std::string text = store.readString(device, key);
  // An anchor spoilt by hand in a loaded file leaves its cable undrawn, like a missing one;
  // the other cables and the route computation go on.
  return text.empty() ? std::nullopt : workspace_values::integerOf(text);
}

}  // namespace

void Workspace::clickCablingPoint(std::string_view name) {
  Element* sender = lookup(name);
  if (sender == nullptr || !sender->enabled) return;
  Offset anchor;
  switch (sender->kind) {
    case ElementKind::Port:
      anchor = portAnchor(interfaceOf(sender->name));
      break;
    case ElementKind::Host:
      anchor = kHostAnchor;
      break;
    case ElementKind::Cloud:
      anchor = kCloudAnchor;
      break;
    default:
      return;
  }
  const std::string port = sender->name;
  const std::string device(deviceOf(port));
  Store& store = lab_.store();
  Store::Batch batch(store);

  // A router or switch port looks taken from the first click on: its picture hides.
  if (sender->kind == ElementKind::Port) sender->visible = false;
  // The anchor follows the point wherever it stands now, whatever the click goes on to do.
  store.writeInteger(device, keys::anchorX(port), sender->rect.left + anchor.dx);
  store.writeInteger(device, keys::anchorY(port), sender->rect.top + anchor.dy);

  // A host is never the first end; the cloud may be.
  if (sender->kind == ElementKind::Host && pendingEnd_.empty()) return;
  if (pendingEnd_.empty()) {
    pendingEnd_ = port;
    return;
  }
  if (equalsIgnoreCase(deviceOf(pendingEnd_), device)) {
    if (equalsIgnoreCase(pendingEnd_, port)) return;
    lab_.shell().message(workspace_texts::kSelfJoin);
    if (sender->kind == ElementKind::Port) sender->visible = true;
    return;
  }
  // Neither end is tested for a cable it already has: a host cabled again keeps the old far
  // end's key, and both lines are drawn.
  store.writeString(device, keys::cable(port), pendingEnd_);
  store.writeString(deviceOf(pendingEnd_), keys::cable(pendingEnd_), port + "f");
  requestRedraw();
  pendingEnd_.clear();
}

void Workspace::otherjk(std::string_view value) {
  if (value.empty()) return;
  std::string port = stripFirstEndMark(value);
  lab_.store().deleteKey(deviceOf(port), keys::cable(port));
  // Router and switch ports show as free again; a host or the cloud has nothing to show.
  DeviceKind kind = kindOf(port);
  Element* picture = lookup(port);
  if ((kind == DeviceKind::Router || kind == DeviceKind::Switch) && picture != nullptr &&
      picture->kind == ElementKind::Port) {
    picture->visible = true;
  }
}

void Workspace::removeCableAt(const Element& device, int x, int y) {
  for (const PortPlace& place : portsOf(device.name)) {
    if (x < place.pressLeft || x > place.pressRight || y < place.pressTop ||
        y > place.pressBottom) {
      continue;
    }
    std::string port = portOf(device.name, place.interfaceTag);
    Store& store = lab_.store();
    pendingEnd_.clear();
    farEnd_ = store.readString(device.name, keys::cable(port));
    store.writeString(device.name, keys::cable(port), "");
    if (device.kind == ElementKind::Switch) store.deleteKey(device.name, keys::cable(port));
    show(port);
    return;
  }
}

void Workspace::requestRedraw() {
  repaint();
  lab_.timers().start(TimerId::Drawing, kDrawingDelayMs);
}

void Workspace::drawingTimerFired() {
  lab_.timers().stop(TimerId::Drawing);
  drawline();
  hideBanner();
}

void Workspace::drawline() {
  const Store& store = lab_.store();
  lines_.clear();
  for (const CablingPoint& point : cablingPoints()) {
    std::string value = store.readString(point.device, point.cable);
    if (value.empty() || !hasFirstEndMark(value)) continue;
    std::string far = stripFirstEndMark(value);
    std::optional<int> x1 = anchorValue(store, point.device, point.x);
    std::optional<int> y1 = anchorValue(store, point.device, point.y);
    std::optional<int> x2 = anchorValue(store, deviceOf(far), keys::anchorX(far));
    std::optional<int> y2 = anchorValue(store, deviceOf(far), keys::anchorY(far));
    if (!x1 || !y1 || !x2 || !y2) continue;
    lines_.push_back(CableLine{*x1, *y1, *x2, *y2});
  }
  // The pictures of the hosts and the cloud are painted again over the line ends; a view does
  // the same by painting them after the lines.
  lab_.timers().start(TimerId::Routes, kRouteDelayMs);
}

void Workspace::clickWorkspace() {
  pendingEnd_.clear();
  requestRedraw();
  focus_ = std::string(kStatusBar);
}

}  // namespace lanmora
