// The elements of the workspace: every picture, label and box of the main window's client area,
// with its design place, in the layout order by which saved layouts identify it (the key "0" to
// "155" of section "device"). All of them exist from start-up; adding and deleting only show
// and hide them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora {

enum class ElementKind {
  Router,        // router picture ROA..ROF
  Switch,        // switch picture SWA..SWF
  Host,          // host picture PCA..PCH, itself the host's single cabling point
  Cloud,         // the Internet cloud PCI, cabled like a host
  Port,          // port picture of a router or switch, named by its port reference
  NameLabel,     // LRA.., LSA.., LPA..: black Arial, 11 pixels high
  AddressLabel,  // LPAi..LPHi: maroon, the host's address
  TftpCaption,   // "TFTP" above host A, olive Arial
  CloudLabel,    // lpi, lpii, carried with the cloud
  Banner,        // the product banner Label1: yellow bold on aqua, font size 55
  Blank,         // ROG: no image and no role, it only holds its place in the layout order
  Annotation,    // Edit0..EditF: borderless single-line text boxes
  ToolBar,
  StatusBar,
};

// The colours an annotation steps through with the colour button, in that order.
enum class AnnotationColour {
  MoneyGreen,      // RGB 192, 220, 192: the design colour
  InfoBackground,  // the system tooltip-background colour
  Menu,            // the system menu colour
  Silver,          // RGB 192, 192, 192
  SkyBlue,         // RGB 166, 202, 240
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

struct Element {
  std::string name;  // component name: device tag, port reference, label or box name
  ElementKind kind = ElementKind::Blank;
  std::string device;  // device tag of a picture, port or label ("" for the others)
  Rect rect;
  bool visible = false;
  bool enabled = true;  // the aux port pictures never react to the mouse
  std::string caption;  // labels and the banner
  std::string text;     // annotations: what the person typed
  AnnotationColour colour = AnnotationColour::MoneyGreen;
};

namespace workspace_layout {

// The client area of the 800×600 main window.
inline constexpr int kClientWidth = 792;
inline constexpr int kClientHeight = 546;
inline constexpr int kToolBarHeight = 28;
inline constexpr int kStatusBarHeight = 19;
inline constexpr std::size_t kElementCount = 156;

// Places an element at (left, top), moved as little as needed to lie wholly on the workspace
// (an element larger than the workspace keeps its left or top edge on it): a drag past an edge
// stops there, and a loaded place far outside comes back inside.
inline void placeOnWorkspace(Element& element, std::int64_t left, std::int64_t top) {
  auto bound = [](std::int64_t value, int size, int extent) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::max(0, extent - size)));
  };
  element.rect.left = bound(left, element.rect.width, kClientWidth);
  element.rect.top = bound(top, element.rect.height, kClientHeight);
}
inline void keepOnWorkspace(Element& element) {
  placeOnWorkspace(element, element.rect.left, element.rect.top);
}

inline constexpr std::string_view kBanner = "Label1";
inline constexpr std::string_view kBlank = "ROG";
inline constexpr std::string_view kTftpCaption = "TFTP";
inline constexpr std::string_view kToolBar = "ToolBar1";
inline constexpr std::string_view kStatusBar = "StatusBar1";

// The sixteen annotations in their own order (adding takes the first hidden one).
inline constexpr std::array<std::string_view, 16> kAnnotations = {
    "Edit0", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
    "Edit8", "Edit9", "EditA", "EditB", "EditC", "EditD", "EditE", "EditF"};
inline constexpr int kAnnotationWidth = 70;

// A port picture's place on its device picture, and the area of the device picture whose press
// removes the port's cable (bounds included; the picture's height bounds an open "y ≥" range).
struct PortPlace {
  std::string_view interfaceTag;
  int left;
  int top;
  int width;
  int height;
  int pressLeft;
  int pressRight;
  int pressTop;
  int pressBottom;
};
inline constexpr int kOpen = std::numeric_limits<int>::max();

// Router ports in the order of the device's interface list.
inline constexpr std::array<PortPlace, 6> kRouterPorts = {{
    {"f0", 41, 21, 20, 14, 42, 60, 22, kOpen},
    {"f1", 84, 21, 20, 14, 85, 103, 22, kOpen},
    {"s0", 59, 5, 37, 12, 60, 95, 6, 16},
    {"s1", 123, 5, 37, 12, 124, 159, 6, 16},
    {"aux", 143, 21, 20, 14, 144, 162, 22, kOpen},
    {"console", 164, 21, 20, 14, 165, 183, 22, kOpen},
}};
// Switch port fN lies 21 pixels right of port fN-1.
PortPlace switchPort(int number);
// The ports of a router or switch picture, in the order of the device's interface list.
std::vector<PortPlace> portsOf(std::string_view tag);

// A cable's anchor point, from the top-left corner of its cabling point: the centre of a port
// picture, the middle of a host, low on the cloud.
struct Offset {
  int dx;
  int dy;
};
inline constexpr Offset kHostAnchor{16, 16};
inline constexpr Offset kCloudAnchor{61, 61};
inline constexpr Offset kSerialPortAnchor{18, 6};  // a 37×12 picture
inline constexpr Offset kPortAnchor{10, 7};        // a 20×14 picture
Offset portAnchor(std::string_view interfaceTag);

// Where a device picture stands at design time, with its name label's caption.
struct DevicePlace {
  std::string_view tag;
  int left;
  int top;
  std::string_view caption;
};
// Routers B to F have two blanks before the letter, router A one.
inline constexpr std::array<DevicePlace, 6> kRouterPlaces = {{
    {"ROA", 104, 48, "Router A"},
    {"ROB", 104, 112, "Router  B"},
    {"ROC", 104, 176, "Router  C"},
    {"ROD", 104, 240, "Router  D"},
    {"ROE", 104, 304, "Router  E"},
    {"ROF", 104, 368, "Router  F"},
}};
inline constexpr std::array<DevicePlace, 6> kSwitchPlaces = {{
    {"SWA", 360, 69, "Switch A"},
    {"SWB", 360, 125, "Switch B"},
    {"SWC", 360, 181, "Switch C"},
    {"SWD", 360, 245, "Switch D"},
    {"SWE", 360, 301, "Switch E"},
    {"SWF", 360, 357, "Switch F"},
}};
inline constexpr std::array<DevicePlace, 8> kHostPlaces = {{
    {"PCA", 600, 192, "Host A"},
    {"PCB", 600, 256, "Host B"},
    {"PCC", 600, 320, "Host C"},
    {"PCD", 600, 384, "Host D"},
    {"PCE", 656, 192, "Host E"},
    {"PCF", 656, 256, "Host F"},
    {"PCG", 656, 320, "Host G"},
    {"PCH", 656, 384, "Host H"},
}};

// Label names of a device: LRA, LSB, LPC; the host address label LPCi.
std::string nameLabelOf(std::string_view tag);
std::string addressLabelOf(std::string_view host);

// An element that follows a dragged device, at an offset from the device's new top-left corner.
struct Companion {
  std::string name;
  int dx;
  int dy;
};
// Companions of a device picture (none for annotations and other elements).
std::vector<Companion> companionsOf(std::string_view tag);

// Every element as the window is designed, in layout order.
std::vector<Element> designElements();

// Width of a label sized to its caption (Arial at 11 pixels averages 6 pixels a character).
int labelWidth(std::string_view caption);

}  // namespace workspace_layout
}  // namespace lanmora
