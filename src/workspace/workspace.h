// The workspace: the main window's drawing surface as a model. It holds the 156 elements in
// layout order (name, kind, rectangle, visibility, caption), the cable lines of the last drawing
// pass, the pending cable end, the drag state and the current annotation, and it takes the
// mouse and menu events of the main window as operations. A view paints it and forwards events;
// it decides nothing.
//
// Painting order for a view: device and port pictures, labels, then the cable lines, then the
// host pictures and the cloud once more (the drawing pass repaints them over the line ends),
// with the annotations, the tool bar and the status bar above everything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lab.h"
#include "workspace/catalogue.h"
#include "workspace/overview.h"

namespace lanmora {

enum class MouseButton { Left, Right, Middle };

// One red cable line of the drawing pass (pure red, 2 pixels wide), in workspace pixels.
struct CableLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const CableLine&) const = default;
};

class Workspace {
 public:
  explicit Workspace(Lab& lab);
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // ---- Elements --------------------------------------------------------------------------
  const std::vector<Element>& elements() const { return elements_; }
  // The element of that name (any letter case), nullptr when there is none.
  const Element* find(std::string_view name) const;
  // The element a press or click at (x, y) reaches: the topmost shown element that reacts to
  // the mouse (disabled pictures let it through to what lies beneath); nullptr for the empty
  // workspace.
  const Element* elementAt(int x, int y) const;
  // The name a pointer resting at (x, y) shows: the port's ("ROA S0", "SWA E0/3"), with the far
  // end of its cable when it is cabled ("SWA E0/1 → ROA E0"), else the device's tag ("PCA");
  // empty over anything else.
  std::string nameAt(int x, int y) const;
  const std::vector<CableLine>& lines() const { return lines_; }
  const std::string& pendingEnd() const { return pendingEnd_; }
  const std::string& currentAnnotation() const { return currentAnnotation_; }
  // The element holding the keyboard focus inside the main window.
  const std::string& focus() const { return focus_; }
  ConfigurationOverview& overview() { return overview_; }

  // ---- Add menu and placement --------------------------------------------------------------
  // Opening the add menu or the File menu hides the product banner.
  void openAddMenu();
  void openFileMenu();
  void addRouter();
  void addSwitch();
  // Switches E and F are the layer-3 switches.
  void addLayer3Switch();
  void addHost();
  // Every element becomes visible, the banner excepted.
  void addAll();
  void addCloud();
  // `hostip`: host address labels take their captions from the store ("PCA ip" up to its first
  // blank).
  void hostip();
  void refreshHostAddressLabels() { hostip(); }
  // The host shell set an address: the label shows it (up to its first blank) and is shown.
  void showHostAddress(std::string_view host, std::string_view address);

  // ---- Cabling -----------------------------------------------------------------------------
  // A click on a port picture, a host or the cloud (the cabling point named by its reference).
  void clickCablingPoint(std::string_view port);
  // Releases the far end of a removed cable: its cable key goes, its port picture shows again.
  void otherjk(std::string_view port);
  // Repaints at once (every cable line goes) and starts the drawing timer.
  void requestRedraw();
  // The drawing timer fired: the drawing pass, then the banner is hidden.
  void drawingTimerFired();
  // The drawing pass: the cable lines from the cable keys; ends by starting the route timer.
  void drawline();
  // A click on the empty workspace; also run when a console or reference window closes.
  void clickWorkspace();

  // ---- Mouse on elements -------------------------------------------------------------------
  // Positions are relative to the element's top-left corner, as the platform reports them.
  // Only device pictures, the cloud and annotations react to presses, moves and releases; the
  // release of the right button never reaches them (the deletion question is up by then).
  void pressElement(std::string_view name, MouseButton button, int x, int y);
  void moveElement(std::string_view name, int x, int y);
  void releaseElement(std::string_view name);
  // The platform's click, delivered before the release when press and release fell on the
  // same element: cabling points take it.
  void clickElement(std::string_view name);
  // The second press of a double-click on a device picture (delivered in place of the press),
  // then the device's console opens. The release follows as usual.
  void doubleClickElement(std::string_view name, int x, int y);
  // Moves an element by the pointer's travel since the press and places its companions.
  void MoveDevice(std::string_view name, int x, int y);
  // Removes a device, the cloud or an annotation from the workspace (and a device's section
  // from the store, with the far ends of its cables).
  void DelDevice(std::string_view name);

  // ---- Topology files ----------------------------------------------------------------------
  // The layout ("device") and the annotations ("Edit") into the live store.
  void savep();
  // Applies the store's layout sections to the workspace. Throws InvalidIntegerError at a
  // position that is not two integers, with the elements before it already placed.
  void loadp();
  // Deletes every device's configuration keys; cables, anchors and VLAN lists stay.
  void clrconfig();
  void saveFile();
  // Loads a file chosen in the experiments folder; a shown overview is rebuilt after it.
  void loadFile();
  void lastOperation();
  // At exit: the layout into the store, the store kept as the snapshot for the next run's last
  // operation, and the store file deleted.
  void keepSnapshot();
  void clearView();
  void clearConfiguration();

  // ---- Annotations and view ----------------------------------------------------------------
  void addAnnotation();
  // The current annotation gets `delta` pixels wider (negative: narrower); no bound.
  void zoom(int delta);
  void nextAnnotationColour();
  // The tool button: hides the current annotation (its text stays) and picks the next one.
  void hideCurrentAnnotation();
  // What the person typed into a shown annotation.
  void setAnnotationText(std::string_view name, std::string_view text);
  void showHostAddresses();
  void hideHostAddresses();
  void showToolBar();
  void hideToolBar();

  // ---- Hot key -----------------------------------------------------------------------------
  // Ctrl+Alt+P: the main window stops (or starts again) accepting input; consoles stay usable.
  // While it takes none, the status bar says so and how to get it back.
  void toggleInput() {
    if (!inputEnded_) acceptsInput_ = !acceptsInput_;
  }
  // The exam time is up: no more input until the program ends, whatever the hot key says.
  void endInput() {
    acceptsInput_ = false;
    inputEnded_ = true;
  }
  bool acceptsInput() const { return acceptsInput_; }

  // ---- Status bar --------------------------------------------------------------------------
  // What the status bar says beside the rights notice: the file last saved or loaded, or that
  // the main window takes no input; empty at start.
  std::string_view status() const;

 private:
  Element& at(std::string_view name);
  Element* lookup(std::string_view name);
  void show(std::string_view name, bool visible = true);
  void hide(std::string_view name) { show(name, false); }
  bool shown(std::string_view name) const;
  void hideBanner() { hide(workspace_layout::kBanner); }
  void showDevice(std::string_view tag);
  // Adds the first hidden device of `candidates`.
  template <typename Tags>
  void addFirstHidden(const Tags& candidates);
  void repaint() { lines_.clear(); }
  // The cable removal of a press on a router or switch picture; the far end when one is hit.
  void removeCableAt(const Element& device, int x, int y);
  void writeDeviceAnchors(const Element& device);
  // The steps shared by loading a file and the last operation.
  void applyLoadedFile();

  Lab& lab_;
  ConfigurationOverview overview_;
  std::vector<Element> elements_;
  std::unordered_map<std::string, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual> index_;
  std::vector<CableLine> lines_;

  std::string pendingEnd_;  // first end of a cable being made; never stored
  // Drag state.
  int dragX_ = 0;
  int dragY_ = 0;
  bool dragging_ = false;
  std::string lastReleased_;
  std::string farEnd_;  // far end of a cable removed by the press, released after it

  std::string currentAnnotation_{workspace_layout::kAnnotations.front()};
  std::string focus_;
  bool acceptsInput_ = true;
  bool inputEnded_ = false;
  std::string status_;
};

}  // namespace lanmora
