// The elements, the add menu, the host address labels, annotations and the View menu.
#include "workspace/workspace.h"

#include <stdexcept>

#include "core/device.h"
#include "core/store_keys.h"
#include "core/text.h"
#include "workspace/texts.h"

namespace lanmora {

using namespace workspace_layout;

// The index maps each name to a position in elements_, not to a pointer, so elements_ must keep
// its order and size from here on. Names that differ only in letter case share one entry, and
// emplace would keep the first.
Workspace::Workspace(Lab& lab) : lab_(lab), overview_(lab), elements_(designElements()) {
  for (std::size_t i = 0; i < elements_.size(); ++i)
    index_.emplace(elements_[i].name, i);
}

const Element* Workspace::find(std::string_view name) const {
  auto found = index_.find(name);
  return found == index_.end() ? nullptr : &elements_[found->second];
}

Element* Workspace::lookup(std::string_view name) {
  auto found = index_.find(name);
  return found == index_.end() ? nullptr : &elements_[found->second];
}

// For names that must exist: an unknown one throws here, while show and hide pass over it
// silently.
Element& Workspace::at(std::string_view name) {
  Element* element = lookup(name);
  if (element == nullptr) throw std::logic_error("no workspace element " + std::string(name));
  return *element;
}

void Workspace::show(std::string_view name, bool visible) {
  if (Element* element = lookup(name)) element->visible = visible;
}

std::string_view Workspace::status() const {
  // The ended state is tested first because endInput also clears acceptsInput_; in the other order
  // the bar would offer a hot key that no longer works. status_ is left untouched, so its text
  // returns when input resumes.
  if (inputEnded_) return workspace_texts::kInputEnded;
  if (!acceptsInput_) return workspace_texts::kInputStopped;
  return status_;
}

bool Workspace::shown(std::string_view name) const {
  const Element* element = find(name);
  return element != nullptr && element->visible;
}

const Element* Workspace::elementAt(int x, int y) const {
  // Boxes with a window of their own (annotations, tool bar, status bar) lie above every
  // picture and label; within each group the element created later lies above.
  auto boxed = [](const Element& element) {
    return element.kind == ElementKind::Annotation || element.kind == ElementKind::ToolBar ||
           element.kind == ElementKind::StatusBar;
  };
  // The first pass takes only the boxed kinds, the second only the rest; walking backwards makes
  // the later element win within each pass. Hidden and disabled elements are skipped, so the point
  // falls through to what lies beneath.
  for (bool windowed : {true, false}) {
    for (auto element = elements_.rbegin(); element != elements_.rend(); ++element) {
      if (boxed(*element) != windowed || !element->visible || !element->enabled) continue;
      if (element->rect.contains(x, y)) return &*element;
    }
  }
  return nullptr;
}

namespace {

// A port as its device's front panel names it: E0, S1, CONSOLE on a router, E0/3 on a switch.
std::string panelName(std::string_view device, std::string_view interfaceTag) {
  std::string tag(interfaceTag);
  // On a switch "f3" becomes "E0/3". Elsewhere a leading "f" turns into "e" before the
  // upper-casing, so "f0" gives "E0" and "s1" gives "S1".
  if (kindOf(device) == DeviceKind::Switch && tag.size() >= 2 && tag[0] == 'f') {
    return "E0/" + tag.substr(1);
  }
  if (!tag.empty() && tag[0] == 'f') tag = "e" + tag.substr(1);
  for (char& c : tag)
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return tag;
}

// A port reference as the pointer names it: "ROA E0", "SWA E0/3", a host or the cloud by its tag.
std::string pointerName(std::string_view port) {
  DeviceKind kind = kindOf(port);
  if (kind != DeviceKind::Router && kind != DeviceKind::Switch) return std::string(port);
  std::string_view device = deviceOf(port);
  return std::string(device) + " " + panelName(device, interfaceOf(port));
}

}  // namespace

std::string Workspace::nameAt(int x, int y) const {
  const Element* element = elementAt(x, y);
  if (element == nullptr) return {};
  // A port picture is swapped for its device, so that visible and hidden ports are both found by
  // the same position search below.
  if (element->kind == ElementKind::Port) element = find(element->device);
  if (element == nullptr) return {};
  if (element->kind != ElementKind::Router && element->kind != ElementKind::Switch) {
    bool device = element->kind == ElementKind::Host || element->kind == ElementKind::Cloud;
    return device ? element->name : std::string();
  }
  // A cabled port's picture is hidden, and an aux port takes no pointer: the spot on the
  // device picture names it all the same.
  for (const PortPlace& place : portsOf(element->name)) {
    // Port places are offsets from the device's corner, so they follow a moved device. With the
    // device at left 100, a place at left 20 and 10 wide covers x from 120 to 129; the far edge is
    // excluded.
    int left = element->rect.left + place.left;
    int top = element->rect.top + place.top;
    if (x >= left && x < left + place.width && y >= top && y < top + place.height) {
      // A cabled port names the far end of its cable too.
      std::string port = portOf(element->name, place.interfaceTag);
      std::string name = pointerName(port);
      // The cable is looked up in the device's own section under the port's key. An empty value
      // means there is no cable, and the port is named alone.
      std::string far =
          stripFirstEndMark(lab_.store().readString(element->name, keys::cable(port)));
      return far.empty() ? name : name + " → " + pointerName(far);
    }
  }
  // The point is on the picture but on none of its ports.
  return element->name;
}

// ---- Add menu ------------------------------------------------------------------------------

void Workspace::openAddMenu() {
  hideBanner();
}

void Workspace::openFileMenu() {
  hideBanner();
}

void Workspace::showDevice(std::string_view tag) {
  show(tag);
  switch (kindOf(tag)) {
    case DeviceKind::Router:
      // The aux picture shows too but stays disabled.
      for (std::string_view port : tags::kRouterInterfaces)
        show(portOf(tag, port));
      show(nameLabelOf(tag));
      break;
    case DeviceKind::Switch:
      for (std::string_view port : tags::kSwitchInterfaces)
        show(portOf(tag, port));
      show(nameLabelOf(tag));
      break;
    case DeviceKind::Host:
      // The address label waits for "显示主机IP" or the host shell.
      show(nameLabelOf(tag));
      // The TFTP caption belongs to the first host alone and appears together with it.
      if (tag == tags::kHosts.front()) show(kTftpCaption);
      break;
    case DeviceKind::Cloud:
    case DeviceKind::None:
      break;
  }
}

template <typename Tags>
void Workspace::addFirstHidden(const Tags& candidates) {
  // At most one device is shown per call, and the order of the candidates decides which. If the
  // first and third are shown, the second is added, so a gap left by a deletion is filled before
  // later devices.
  bool added = false;
  for (std::string_view tag : candidates) {
    if (!shown(tag)) {
      showDevice(tag);
      added = true;
      break;
    }
  }
  if (!added) lab_.shell().message(workspace_texts::kAllAdded);
  hideBanner();
}

void Workspace::addRouter() {
  addFirstHidden(tags::kRouters);
}

void Workspace::addSwitch() {
  addFirstHidden(tags::kSwitches);
}

void Workspace::addLayer3Switch() {
  static constexpr std::array<std::string_view, 2> kLayer3Switches = {"SWE", "SWF"};
  addFirstHidden(kLayer3Switches);
}

void Workspace::addHost() {
  addFirstHidden(tags::kHosts);
}

void Workspace::addAll() {
  // This also shows the address labels, the annotations and the banner, which is why the banner
  // has to be hidden after the loop.
  for (Element& element : elements_)
    element.visible = true;
  hideBanner();
}

void Workspace::addCloud() {
  show(tags::kCloud);
}

void Workspace::hostip() {
  for (std::string_view host : tags::kHosts) {
    std::string value = lab_.store().readString(host, keys::address(host));
    Element& label = at(addressLabelOf(host));
    label.caption = std::string(before(value, " "));
    label.rect.width = labelWidth(label.caption);
  }
}

void Workspace::showHostAddress(std::string_view host, std::string_view address) {
  Element* label = lookup(addressLabelOf(host));
  // Tags without an address label, or that are no host, are ignored.
  if (label == nullptr || kindOf(host) != DeviceKind::Host) return;
  // An address with no blank in it is taken whole. The text comes from the caller and the store is
  // not read.
  label->caption =
      contains(address, " ") ? std::string(before(address, " ")) : std::string(address);
  label->rect.width = labelWidth(label->caption);
  label->visible = true;
}

// ---- Annotations ---------------------------------------------------------------------------

void Workspace::addAnnotation() {
  for (std::string_view name : kAnnotations) {
    if (!shown(name)) {
      // The hidden annotation keeps its earlier text and place when shown again. It becomes the
      // current one, so widening, colouring and hiding then act on it.
      show(name);
      focus_ = std::string(name);
      currentAnnotation_ = std::string(name);
      return;
    }
  }
  lab_.shell().message(workspace_texts::kAllAdded);
}

void Workspace::zoom(int delta) {
  // Only the right edge moves, as left stays fixed.
  at(currentAnnotation_).rect.width += delta;
}

void Workspace::nextAnnotationColour() {
  Element& annotation = at(currentAnnotation_);
  // The five colours form a ring, so five calls lead back to the first. savep does not write the
  // colour to the store.
  switch (annotation.colour) {
    case AnnotationColour::MoneyGreen:
      annotation.colour = AnnotationColour::InfoBackground;
      break;
    case AnnotationColour::InfoBackground:
      annotation.colour = AnnotationColour::Menu;
      break;
    case AnnotationColour::Menu:
      annotation.colour = AnnotationColour::Silver;
      break;
    case AnnotationColour::Silver:
      annotation.colour = AnnotationColour::SkyBlue;
      break;
    case AnnotationColour::SkyBlue:
      annotation.colour = AnnotationColour::MoneyGreen;
      break;
  }
}

void Workspace::hideCurrentAnnotation() {
  // Hiding comes before the search, otherwise the same annotation could be picked again.
  hide(currentAnnotation_);
  // The test runs before the decrement, so index 0 is still visited and the unsigned counter never
  // indexes past the array. When no annotation is left, focus_ and currentAnnotation_ keep naming
  // the one just hidden.
  for (std::size_t i = kAnnotations.size(); i-- > 0;) {
    if (shown(kAnnotations[i])) {
      focus_ = std::string(kAnnotations[i]);
      currentAnnotation_ = std::string(kAnnotations[i]);
      return;
    }
  }
}

void Workspace::setAnnotationText(std::string_view name, std::string_view text) {
  Element& annotation = at(name);
  // An unknown name throws in at, while an element of another kind is left unchanged.
  if (annotation.kind == ElementKind::Annotation) annotation.text = std::string(text);
}

// ---- View ----------------------------------------------------------------------------------

void Workspace::showHostAddresses() {
  for (std::string_view host : tags::kHosts) {
    // Labels of hosts not on the workspace stay hidden. The captions are not refreshed here; they
    // are those last set by hostip or showHostAddress.
    if (shown(host)) show(addressLabelOf(host));
  }
}

void Workspace::hideHostAddresses() {
  for (std::string_view host : tags::kHosts)
    hide(addressLabelOf(host));
}

void Workspace::showToolBar() {
  show(kToolBar);
}

void Workspace::hideToolBar() {
  hide(kToolBar);
}

}  // namespace lanmora
