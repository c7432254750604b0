// Dragging with the left button, deleting with the right one. One set of handlers serves every
// device picture, the cloud and the annotations; port pictures and labels follow their device.
#include <array>
#include <cstdint>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "workspace/texts.h"
#include "workspace/workspace.h"

namespace lanmora {

using namespace workspace_layout;

namespace {

bool draggable(ElementKind kind) {
  return kind == ElementKind::Router || kind == ElementKind::Switch || kind == ElementKind::Host ||
         kind == ElementKind::Cloud || kind == ElementKind::Annotation;
}

bool cabledDevice(ElementKind kind) {
  return kind == ElementKind::Router || kind == ElementKind::Switch;
}

// The order in which a release writes a router's anchors.
constexpr std::array<std::string_view, 6> kRouterAnchorOrder = {"s0", "s1",  "f0",
                                                                "f1", "aux", "console"};

// The cable keys a deleted router releases. The aux port is among them: a loaded file may hold
// an aux cable, and its far end must not keep a cable into a device that is gone.
constexpr std::array<std::string_view, 6> kRouterReleaseOrder = {"s0", "s1",      "f0",
                                                                 "f1", "console", "aux"};

}  // namespace

void Workspace::pressElement(std::string_view name, MouseButton button, int x, int y) {
  Element* element = lookup(name);
  if (element == nullptr || !draggable(element->kind)) return;
  Store& store = lab_.store();
  if (button == MouseButton::Left) {
    Store::Batch batch(store);
    dragX_ = x;
    dragY_ = y;
    dragging_ = true;
    farEnd_.clear();
    if (element->kind == ElementKind::Annotation) {
      // The box takes the keyboard focus from the press, as a text box does.
      currentAnnotation_ = element->name;
      focus_ = element->name;
    }
    if (cabledDevice(element->kind)) removeCableAt(*element, x, y);
    otherjk(farEnd_);
    // Computed routes go with every press; the drawing pass after the release computes them
    // again.
    for (std::string_view router : tags::kRouters)
      store.deleteKey(router, keys::kComputedRoutes);
    return;
  }
  if (button != MouseButton::Right) return;
  if (element->kind == ElementKind::Cloud) {
    // The cloud's own cable key is cleared whatever the answer.
    store.writeString(tags::kCloud, keys::cable(tags::kCloud), "");
    clickWorkspace();
  }
  if (lab_.shell().question(workspace_texts::kDeleteQuestion)) DelDevice(element->name);
}

void Workspace::moveElement(std::string_view name, int x, int y) {
  if (dragging_) MoveDevice(name, x, y);
}

void Workspace::MoveDevice(std::string_view name, int x, int y) {
  Element* element = lookup(name);
  if (element == nullptr) return;
  pendingEnd_.clear();
  // x and y are relative to the element, which moves with the pointer: the grab point stays
  // under it. The element stays on the workspace: a drag past an edge stops at it.
  placeOnWorkspace(*element, std::int64_t{element->rect.left} + x - dragX_,
                   std::int64_t{element->rect.top} + y - dragY_);
  for (const Companion& companion : companionsOf(element->name)) {
    Element& follower = at(companion.name);
    follower.rect.left = element->rect.left + companion.dx;
    follower.rect.top = element->rect.top + companion.dy;
  }
}

void Workspace::writeDeviceAnchors(const Element& device) {
  Store& store = lab_.store();
  Store::Batch batch(store);
  std::vector<PortPlace> places = portsOf(device.name);
  auto write = [&](const PortPlace& place) {
    std::string port = portOf(device.name, place.interfaceTag);
    Offset anchor = portAnchor(place.interfaceTag);
    store.writeInteger(device.name, keys::anchorX(port), device.rect.left + place.left + anchor.dx);
    store.writeInteger(device.name, keys::anchorY(port), device.rect.top + place.top + anchor.dy);
  };
  if (device.kind == ElementKind::Router) {
    for (std::string_view tag : kRouterAnchorOrder) {
      for (const PortPlace& place : places) {
        if (place.interfaceTag == tag) write(place);
      }
    }
  } else {
    for (const PortPlace& place : places)
      write(place);
  }
}

void Workspace::releaseElement(std::string_view name) {
  Element* element = lookup(name);
  if (element == nullptr || !draggable(element->kind)) return;
  dragging_ = false;
  lastReleased_ = element->name;
  // Written on every release, moved or not, cabled or not. Hosts and the cloud had theirs
  // written by the click that came before this release.
  if (cabledDevice(element->kind)) writeDeviceAnchors(*element);
  requestRedraw();
}

void Workspace::clickElement(std::string_view name) {
  const Element* element = find(name);
  if (element == nullptr || !element->enabled) return;
  if (element->kind == ElementKind::Port || element->kind == ElementKind::Host ||
      element->kind == ElementKind::Cloud) {
    clickCablingPoint(element->name);
  }
}

void Workspace::doubleClickElement(std::string_view name, int x, int y) {
  const Element* element = find(name);
  if (element == nullptr) return;
  pressElement(name, MouseButton::Left, x, y);
  // The cloud has no console.
  bool console = element->kind == ElementKind::Router || element->kind == ElementKind::Switch ||
                 element->kind == ElementKind::Host;
  if (console && lab_.hooks.openConsole) lab_.hooks.openConsole(element->name);
}

void Workspace::DelDevice(std::string_view name) {
  Element* element = lookup(name);
  if (element == nullptr) return;
  const std::string tag = element->name;
  std::vector<std::string> cablePorts;
  switch (element->kind) {
    case ElementKind::Cloud:
      // The right press already cleared the cloud's cable key; its section and any far end
      // naming it stay.
      element->visible = false;
      return;
    case ElementKind::Annotation:
      element->visible = false;
      element->text.clear();
      return;
    case ElementKind::Router:
      lab_.transcript(tag) = Rows{std::string(workspace_texts::kDeletedRouter)};
      hide(tag);
      for (std::string_view port : tags::kRouterInterfaces)
        hide(portOf(tag, port));
      hide(nameLabelOf(tag));
      for (std::string_view port : kRouterReleaseOrder)
        cablePorts.push_back(portOf(tag, port));
      break;
    case ElementKind::Switch:
      lab_.transcript(tag) = Rows{std::string(workspace_texts::kDeletedSwitch)};
      hide(tag);
      for (std::string_view port : tags::kSwitchInterfaces) {
        hide(portOf(tag, port));
        cablePorts.push_back(portOf(tag, port));
      }
      hide(nameLabelOf(tag));
      break;
    case ElementKind::Host:
      lab_.transcript(tag) = Rows{tag + std::string(workspace_texts::kDeletedHostEnd)};
      hide(tag);
      hide(nameLabelOf(tag));
      hide(addressLabelOf(tag));
      if (tag == tags::kHosts.front()) hide(kTftpCaption);
      cablePorts.push_back(tag);
      break;
    default:
      return;
  }
  // A port of the device waiting for the second click of its cable goes with it; the next
  // click would otherwise cable a device that is no longer on the workspace.
  if (!pendingEnd_.empty() && equalsIgnoreCase(deviceOf(pendingEnd_), tag)) pendingEnd_.clear();
  Store& store = lab_.store();
  Store::Batch batch(store);
  for (const std::string& port : cablePorts)
    otherjk(store.readString(tag, keys::cable(port)));
  refreshHostAddressLabels();
  // Configuration, anchors and cables alike: the device comes back empty when added again.
  store.eraseSection(tag);
  requestRedraw();
}

}  // namespace lanmora
