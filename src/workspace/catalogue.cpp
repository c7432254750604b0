/*
 * Builds the starting list of workspace elements and answers geometry questions about devices:
 * where their ports lie, where cables attach and what follows a drag. designElements feeds a local
 * Builder in a fixed sequence and returns its vector, so an element's position in that list is the
 * key saved layouts rely on. Dragging later combines companionsOf, portsOf and portAnchor with a
 * picture's current place. Names join the two sides: a companion must be named exactly like the
 * element added here.
 */
#include "workspace/catalogue.h"

#include "core/device.h"
#include "core/text.h"

namespace lanmora::workspace_layout {

namespace {

constexpr int kRouterWidth = 225;
constexpr int kRouterHeight = 37;
constexpr int kSwitchWidth = 221;
constexpr int kSwitchHeight = 33;
constexpr int kHostSize = 32;
constexpr int kLabelHeight = 11;
constexpr int kAnnotationHeight = 15;
constexpr int kCharacterWidth = 6;

// Router C was created before router B, and host A after the other hosts: the window's element
// list, and with it every saved layout, keeps that order.
constexpr std::array<std::string_view, 6> kRouterLayoutOrder = {"ROA", "ROC", "ROB",
                                                                "ROD", "ROE", "ROF"};
// Sets only the order in which port pictures enter the element list. portsOf and companionsOf
// follow kRouterPorts instead, where aux is fifth rather than third.
constexpr std::array<std::string_view, 6> kRouterPortLayoutOrder = {"f0",      "f1", "aux",
                                                                    "console", "s0", "s1"};
constexpr std::array<std::string_view, 7> kHostLayoutOrder = {"PCE", "PCB", "PCF", "PCD",
                                                              "PCC", "PCG", "PCH"};
// Name labels and address labels share this order. It differs from the picture order: PCA is
// included and comes first, and PCD follows PCG instead of PCF.
constexpr std::array<std::string_view, 8> kHostLabelLayoutOrder = {"PCA", "PCE", "PCB", "PCF",
                                                                   "PCC", "PCG", "PCD", "PCH"};

// Where the host labels and the cloud labels stand at design time; the first drag puts them at
// their companion offsets instead.
constexpr int kHostNameLabelDx = 3;
constexpr int kHostNameLabelDy = 32;
constexpr int kHostAddressLabelDx = -3;
constexpr int kHostAddressLabelDy = 46;
constexpr Rect kCloud{608, 104, 113, 67};
constexpr Rect kBlankPicture{104, 416, 225, 33};
constexpr Rect kBannerPlace{176, 152, 296, 84};
constexpr int kTftpLeft = 600;
constexpr int kTftpTop = 176;
constexpr int kAnnotationLeft = 8;
constexpr int kAnnotationFirstTop = 40;
constexpr int kAnnotationSpacing = 16;

// An unknown tag yields the first place, not an error, so a wrong tag in an order table would
// stack its picture on the first device.
template <std::size_t N>
const DevicePlace& placeOf(const std::array<DevicePlace, N>& places, std::string_view tag) {
  for (const DevicePlace& place : places) {
    if (place.tag == tag) return place;
  }
  return places.front();
}

const PortPlace& routerPort(std::string_view interfaceTag) {
  for (const PortPlace& port : kRouterPorts) {
    if (port.interfaceTag == interfaceTag) return port;
  }
  return kRouterPorts.front();
}

class Builder {
 public:
  // The reference points into the vector and the next add may reallocate it, so callers must
  // finish with it first. Elements start hidden because visible defaults to false.
  Element& add(std::string_view name, ElementKind kind, std::string_view device, Rect rect) {
    Element element;
    element.name = std::string(name);
    element.kind = kind;
    element.device = std::string(device);
    element.rect = rect;
    elements_.push_back(std::move(element));
    return elements_.back();
  }
  Element& label(std::string_view name, ElementKind kind, std::string_view device, int left,
                 int top, std::string_view caption) {
    Element& element = add(name, kind, device, Rect{left, top, labelWidth(caption), kLabelHeight});
    element.caption = std::string(caption);
    return element;
  }
  void port(std::string_view device, const Rect& picture, const PortPlace& place) {
    // Port places are relative to the device picture: s0 of ROB lands at left 104 + 59 = 163 and
    // top 112 + 5 = 117.
    Element& element =
        add(portOf(device, place.interfaceTag), ElementKind::Port, device,
            Rect{picture.left + place.left, picture.top + place.top, place.width, place.height});
    // clickElement ignores disabled elements, so a click on an aux picture never reaches
    // clickCablingPoint.
    element.enabled = place.interfaceTag != "aux";
  }
  void annotation(std::string_view name) {
    // The row follows the name's index in kAnnotations, not the order of calls: EditA has index
    // 10, so its top is 40 + 16 * 10 = 200. The name must be in that table, since the search ends
    // only on a match.
    std::size_t index = 0;
    while (kAnnotations[index] != name)
      ++index;
    add(name, ElementKind::Annotation, "",
        Rect{kAnnotationLeft, kAnnotationFirstTop + kAnnotationSpacing * static_cast<int>(index),
             kAnnotationWidth, kAnnotationHeight});
  }
  void host(std::string_view tag) {
    const DevicePlace& place = placeOf(kHostPlaces, tag);
    add(tag, ElementKind::Host, tag, Rect{place.left, place.top, kHostSize, kHostSize});
  }
  std::vector<Element> take() { return std::move(elements_); }

 private:
  std::vector<Element> elements_;
};

}  // namespace

int labelWidth(std::string_view caption) {
  // Blanks count too: "Router  B" has 9 characters and gets 54 pixels, "Router A" gets 48.
  return kCharacterWidth * static_cast<int>(caption.size());
}

PortPlace switchPort(int number) {
  // Numbers run from 1 to 8. Port 3 has step 42, so its picture starts at 81 and its press area
  // spans 82 to 100.
  int step = 21 * (number - 1);
  return PortPlace{tags::kSwitchInterfaces[static_cast<std::size_t>(number - 1)],
                   39 + step,
                   17,
                   20,
                   14,
                   40 + step,
                   58 + step,
                   18,
                   kOpen};
}

std::vector<PortPlace> portsOf(std::string_view tag) {
  std::vector<PortPlace> ports;
  if (kindOf(tag) == DeviceKind::Router) ports.assign(kRouterPorts.begin(), kRouterPorts.end());
  if (kindOf(tag) == DeviceKind::Switch) {
    for (int number = 1; number <= 8; ++number)
      ports.push_back(switchPort(number));
  }
  return ports;
}

Offset portAnchor(std::string_view interfaceTag) {
  return startsWith(interfaceTag, "s") ? kSerialPortAnchor : kPortAnchor;
}

std::string nameLabelOf(std::string_view tag) {
  // Drops the middle letter, so ROA becomes LRA; the tag needs at least three characters.
  return std::string{'L', tag[0], tag[2]};
}

std::string addressLabelOf(std::string_view host) {
  return nameLabelOf(host) + "i";
}

std::vector<Companion> companionsOf(std::string_view tag) {
  std::vector<Companion> companions;
  switch (kindOf(tag)) {
    case DeviceKind::Router:
    case DeviceKind::Switch:
      for (const PortPlace& port : portsOf(tag)) {
        companions.push_back({portOf(tag, port.interfaceTag), port.left, port.top});
      }
      companions.push_back({nameLabelOf(tag), 0, -16});
      break;
    case DeviceKind::Host:
      companions.push_back({nameLabelOf(tag), 0, 32});
      companions.push_back({addressLabelOf(tag), -8, 46});
      // Only the first host carries the TFTP caption, and DelDevice hides it with that host.
      if (tag == tags::kHosts.front()) companions.push_back({std::string(kTftpCaption), 0, -16});
      break;
    case DeviceKind::Cloud:
      companions.push_back({"lpi", 0, 0});
      // At design time this label stands 88 right of the cloud's left edge and 8 above its top, so
      // the first drag shifts it relative to the cloud.
      companions.push_back({"lpii", 99, 0});
      break;
    case DeviceKind::None:
      break;
  }
  return companions;
}

// Routers with their ports take positions 0 to 41 and switches 42 to 95; the whole list has 156.
// Inserting or swapping an add call would shift the keys of the elements after it.
std::vector<Element> designElements() {
  Builder build;
  for (std::string_view tag : kRouterLayoutOrder) {
    const DevicePlace& place = placeOf(kRouterPlaces, tag);
    Rect picture{place.left, place.top, kRouterWidth, kRouterHeight};
    build.add(tag, ElementKind::Router, tag, picture);
    for (std::string_view port : kRouterPortLayoutOrder)
      build.port(tag, picture, routerPort(port));
  }
  for (const DevicePlace& place : kSwitchPlaces) {
    Rect picture{place.left, place.top, kSwitchWidth, kSwitchHeight};
    build.add(place.tag, ElementKind::Switch, place.tag, picture);
    for (int number = 1; number <= 8; ++number)
      build.port(place.tag, picture, switchPort(number));
  }
  for (std::string_view tag : kHostLayoutOrder)
    build.host(tag);
  // Labels follow kRouterPlaces, so LRB precedes LRC although picture ROC precedes ROB.
  for (const DevicePlace& place : kRouterPlaces) {
    build.label(nameLabelOf(place.tag), ElementKind::NameLabel, place.tag, place.left,
                place.top - 16, place.caption);
  }
  for (const DevicePlace& place : kSwitchPlaces) {
    build.label(nameLabelOf(place.tag), ElementKind::NameLabel, place.tag, place.left,
                place.top - 16, place.caption);
  }
  for (std::string_view tag : kHostLabelLayoutOrder) {
    const DevicePlace& place = placeOf(kHostPlaces, tag);
    build.label(nameLabelOf(tag), ElementKind::NameLabel, tag, place.left + kHostNameLabelDx,
                place.top + kHostNameLabelDy, place.caption);
  }
  // Host A's picture lands at position 123, after all the name labels.
  build.host(tags::kHosts.front());
  build.label(kTftpCaption, ElementKind::TftpCaption, tags::kHosts.front(), kTftpLeft, kTftpTop,
              "TFTP");
  // Caption and visibility are set before the next add, while the reference is still valid.
  Element& banner = build.add(kBanner, ElementKind::Banner, "", kBannerPlace);
  banner.caption = "Lanmora";
  banner.visible = true;
  build.add(tags::kCloud, ElementKind::Cloud, tags::kCloud, kCloud);
  for (std::string_view tag : kHostLabelLayoutOrder) {
    const DevicePlace& place = placeOf(kHostPlaces, tag);
    // The empty caption gives these labels a design width of 0.
    build.label(addressLabelOf(tag), ElementKind::AddressLabel, tag,
                place.left + kHostAddressLabelDx, place.top + kHostAddressLabelDy, "");
  }
  build.add(kBlank, ElementKind::Blank, "", kBlankPicture);
  build.label("lpi", ElementKind::CloudLabel, tags::kCloud, kCloud.left, kCloud.top - 8, "oO");
  build.label("lpii", ElementKind::CloudLabel, tags::kCloud, kCloud.left + 88, kCloud.top - 8,
              "lpii");
  build
      .add(kStatusBar, ElementKind::StatusBar, "",
           Rect{0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight})
      .visible = true;
  // Edit1 to Edit9 precede the tool bar, Edit0 follows it and EditA to EditF close the list. Edit0
  // still gets the top row, at 40.
  for (std::size_t i = 1; i < 10; ++i)
    build.annotation(kAnnotations[i]);
  build.add(kToolBar, ElementKind::ToolBar, "", Rect{0, 0, kClientWidth, kToolBarHeight}).visible =
      true;
  build.annotation(kAnnotations[0]);
  for (std::size_t i = 10; i < kAnnotations.size(); ++i)
    build.annotation(kAnnotations[i]);
  return build.take();
}

}  // namespace lanmora::workspace_layout
