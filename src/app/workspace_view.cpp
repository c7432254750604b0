#include "app/workspace_view.h"
#include "app/colours.h"
#include "app/qt_text.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <functional>
#include <optional>

#include "core/device.h"

namespace lanmora::app {

namespace {

// The frame around a cable's first end: bright on the dark device pictures and on the
// workspace, and no cable's red.
constexpr QColor kPendingFrame(255, 215, 0);

using namespace workspace_layout;

MouseButton buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

QColor colourOf(AnnotationColour colour) {
  switch (colour) {
    case AnnotationColour::InfoBackground:
      return kWorkspaceBackground;
    case AnnotationColour::Menu:
      return colours::kMenu;
    case AnnotationColour::Silver:
      return colours::kSilver;
    case AnnotationColour::SkyBlue:
      return colours::kSkyBlue;
    case AnnotationColour::MoneyGreen:
      break;
  }
  return colours::kMoneyGreen;
}

// Labels: Arial, 11 pixels high.
const QFont& labelFont() {
  static const QFont font = [] {
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    return arial;
  }();
  return font;
}

// The product banner: yellow bold on aqua, 55 points at the classic 96 dots per inch.
const QFont& bannerFont() {
  static const QFont font = [] {
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(73);
    arial.setBold(true);
    return arial;
  }();
  return font;
}

bool isSerial(const Element& port) {
  std::string_view tag = interfaceOf(port.name);
  return tag == "s0" || tag == "s1";
}

// Where an annotation's text starts: the edit box keeps a margin of its own inside ours.
constexpr int kEditMargin = 2;
constexpr int kTextIndent = 3;

// The picture that shows an element, if it is one of the pictures.
std::optional<Picture> pictureOf(const Element& element) {
  switch (element.kind) {
    case ElementKind::Router:
      return Picture::Router;
    case ElementKind::Switch:
      return Picture::Switch;
    case ElementKind::Host:
      return Picture::Host;
    case ElementKind::Cloud:
      return Picture::Cloud;
    case ElementKind::Port:
      return isSerial(element) ? Picture::SerialPort : Picture::EthernetPort;
    default:
      return std::nullopt;
  }
}

QRect rectOf(const Element& element) {
  return QRect(element.rect.left, element.rect.top, element.rect.width, element.rect.height);
}

}  // namespace

AnnotationBox::AnnotationBox(std::string name, Workspace& workspace, EventRunner run,
                             bool interactive, QWidget* parent)
    : QLineEdit(parent),
      name_(std::move(name)),
      workspace_(workspace),
      run_(std::move(run)),
      interactive_(interactive) {
  setFrame(false);
  setTextMargins(kTextIndent - kEditMargin, 0, 1, 0);
  setContextMenuPolicy(Qt::PreventContextMenu);
  QFont font = labelFont();
  font.setPixelSize(12);
  setFont(font);
  hide();
  if (interactive_) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      std::string typed = fromQt(text);
      run_([&] { workspace_.setAnnotationText(name_, typed); });
    });
  }
}

void AnnotationBox::follow(const Element& element) {
  QRect place = rectOf(element);
  place.setWidth(std::max(0, place.width()));
  if (geometry() != place) setGeometry(place);
  QString text = qt(element.text);
  if (this->text() != text) {
    setText(text);
    // Text the person did not type here shows from its start, as a fresh edit box does.
    if (!hasFocus()) setCursorPosition(0);
  }
  QColor colour = colourOf(element.colour);
  if (palette().color(QPalette::Base) != colour) {
    QPalette shades = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      shades.setColor(group, QPalette::Base, colour);
      shades.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(shades);
  }
  // A box of no width shows nothing, though the model still counts it as shown.
  bool shown = element.visible && place.width() > 0;
  if (isVisible() != shown) setVisible(shown);
}

void AnnotationBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (!interactive_) return;
  pressed_ = event->button() == Qt::LeftButton;
  QPoint at = event->position().toPoint();
  run_([&] { workspace_.pressElement(name_, buttonOf(event->button()), at.x(), at.y()); });
}

void AnnotationBox::mouseMoveEvent(QMouseEvent* event) {
  // Dragging moves the box; it selects no text.
  if (!interactive_ || !pressed_) return QLineEdit::mouseMoveEvent(event);
  QPoint at = event->position().toPoint();
  run_([&] { workspace_.moveElement(name_, at.x(), at.y()); });
}

void AnnotationBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (!interactive_ || !pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  bool inside = rect().contains(event->position().toPoint());
  run_([&] {
    if (inside) workspace_.clickElement(name_);
    workspace_.releaseElement(name_);
  });
}

void AnnotationBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (!interactive_ || event->button() != Qt::LeftButton) return;
  // The second press of a double-click is a press like the first.
  pressed_ = true;
  QPoint at = event->position().toPoint();
  run_([&] { workspace_.pressElement(name_, MouseButton::Left, at.x(), at.y()); });
}

void AnnotationBox::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}

void AnnotationBox::paintEvent(QPaintEvent* event) {
  // Without the focus a box shows only its colour and text; the edit box's own painting (caret,
  // selection) is needed only while the person types into it.
  if (hasFocus()) return QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (text().isEmpty()) return;
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(rect().adjusted(kTextIndent, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

WorkspaceView::WorkspaceView(Program& program, EventRunner run, bool interactive, QWidget* parent)
    : WorkspaceView(program.workspace(), std::move(run), interactive, parent) {}

WorkspaceView::WorkspaceView(Workspace& workspace, EventRunner run, bool interactive,
                             QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      run_(std::move(run)),
      interactive_(interactive),
      pictures_(devicePixelRatioF()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

QSize WorkspaceView::sizeHint() const {
  return QSize(kClientWidth, kClientHeight);
}

void WorkspaceView::setBars(QToolBar* toolBar, QStatusBar* statusBar) {
  toolBar_ = toolBar;
  statusBar_ = statusBar;
  toolBar_->setParent(this);
  statusBar_->setParent(this);
  placeBars();
  restack();
  refresh();
}

AnnotationBox& WorkspaceView::boxFor(const std::string& name) {
  AnnotationBox*& box = annotations_[name];
  if (box == nullptr) {
    box = new AnnotationBox(name, workspace_, run_, interactive_, this);
    restack();
  }
  return *box;
}

void WorkspaceView::restack() {
  // The boxes lie one above the other in the order the window made them: the status bar, the
  // annotations Edit1 to Edit9, the tool bar, then Edit0 and EditA to EditF.
  for (const Element& element : workspace_.elements()) {
    QWidget* widget = nullptr;
    if (element.kind == ElementKind::ToolBar) widget = toolBar_;
    if (element.kind == ElementKind::StatusBar) widget = statusBar_;
    if (element.kind == ElementKind::Annotation) widget = annotation(element.name);
    if (widget != nullptr) widget->raise();
  }
}

AnnotationBox* WorkspaceView::annotation(const std::string& name) {
  auto found = annotations_.find(name);
  return found == annotations_.end() ? nullptr : found->second;
}

void WorkspaceView::placeBars() {
  // The bars keep to the top and the bottom of the client area, as wide as the window.
  if (toolBar_ != nullptr) toolBar_->setGeometry(0, 0, width(), kToolBarHeight);
  if (statusBar_ != nullptr) {
    statusBar_->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
  }
}

void WorkspaceView::resizeEvent(QResizeEvent*) {
  placeBars();
}

void WorkspaceView::refresh() {
  for (const Element& element : workspace_.elements()) {
    switch (element.kind) {
      case ElementKind::Annotation:
        // A box is made when its annotation is first shown; most workspaces have few.
        if (element.visible || annotations_.count(element.name) != 0) {
          boxFor(element.name).follow(element);
        }
        break;
      case ElementKind::ToolBar:
        if (toolBar_ != nullptr && toolBar_->isVisibleTo(this) != element.visible) {
          toolBar_->setVisible(element.visible);
        }
        break;
      case ElementKind::StatusBar:
        if (statusBar_ != nullptr && statusBar_->isVisibleTo(this) != element.visible) {
          statusBar_->setVisible(element.visible);
        }
        break;
      default:
        break;
    }
  }
  setEnabled(workspace_.acceptsInput());
  followFocus();
  // Most events (a key in a console) leave the workspace as it was: nothing to paint then.
  if (scene_.isNull() || sceneSignature() != sceneSignature_) update();
}

void WorkspaceView::followFocus() {
  const std::string& focus = workspace_.focus();
  if (focus == focusShown_) return;
  focusShown_ = focus;
  if (AnnotationBox* box = annotation(focus)) {
    box->setFocus(Qt::OtherFocusReason);
  } else if (focus == kStatusBar && statusBar_ != nullptr) {
    statusBar_->setFocus(Qt::OtherFocusReason);
  }
}

std::uint64_t WorkspaceView::sceneSignature() const {
  // Everything the painting reads, folded into one number (FNV-1a).
  std::uint64_t hash = 14695981039346656037ull;
  auto fold = [&hash](std::int64_t value) {
    hash ^= static_cast<std::uint64_t>(value);
    hash *= 1099511628211ull;
  };
  fold(width());
  fold(height());
  fold(static_cast<std::int64_t>(devicePixelRatioF() * 100));
  for (const Element& element : workspace_.elements()) {
    fold(element.visible);
    if (!element.visible) continue;
    fold(element.rect.left);
    fold(element.rect.top);
    fold(static_cast<std::int64_t>(std::hash<std::string>{}(element.caption)));
  }
  for (const CableLine& line : workspace_.lines()) {
    fold(line.x1);
    fold(line.y1);
    fold(line.x2);
    fold(line.y2);
  }
  fold(static_cast<std::int64_t>(std::hash<std::string>{}(workspace_.pendingEnd())));
  return hash;
}

bool WorkspaceView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  std::string name = workspace_.nameAt(help->pos().x(), help->pos().y());
  if (name.empty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), qt(name), this);
  }
  return true;
}

void WorkspaceView::paintEvent(QPaintEvent* event) {
  // The painted workspace is kept and painted again only when the model changed: a window
  // passing over it, or a caret blinking in an annotation, costs one copy.
  std::uint64_t signature = sceneSignature();
  qreal ratio = devicePixelRatioF();
  if (ratio != pictures_.pixelRatio()) {
    // Moved to a screen of another pixel density: the pictures are drawn again for it.
    pictures_ = Pictures(ratio);
    labels_.clear();
  }
  if (scene_.isNull() || signature != sceneSignature_) {
    if (scene_.size() != size() * ratio) {
      scene_ = QPixmap(size() * ratio);
      scene_.setDevicePixelRatio(ratio);
    }
    QPainter scene(&scene_);
    paintWorkspace(scene);
    sceneSignature_ = signature;
  }
  QPainter painter(this);
  painter.drawPixmap(
      event->rect(), scene_,
      QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

void WorkspaceView::paintWorkspace(QPainter& painter) {
  painter.fillRect(rect(), kWorkspaceBackground);
  for (const Element& element : workspace_.elements()) {
    if (element.visible) paintElement(painter, element);
  }
  // The end a cable waits at for its second click is framed: its picture is hidden as a
  // cabled port's is, and it must not look cabled.
  if (const Element* pending = workspace_.find(workspace_.pendingEnd())) {
    const Element* device = workspace_.find(pending->device);
    if (pending->kind != ElementKind::Port || (device != nullptr && device->visible)) {
      painter.setPen(QPen(kPendingFrame, 2, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rectOf(*pending).adjusted(-1, -1, 0, 0));
    }
  }
  // The cable lines of the last drawing pass lie over the pictures; the hosts and the cloud
  // are painted once more over the line ends.
  QPen cable(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(cable);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const CableLine& line : workspace_.lines()) {
    painter.drawLine(line.x1, line.y1, line.x2, line.y2);
  }
  if (workspace_.lines().empty()) return;
  for (const Element& element : workspace_.elements()) {
    if (element.visible &&
        (element.kind == ElementKind::Host || element.kind == ElementKind::Cloud)) {
      paintElement(painter, element);
    }
  }
}

void WorkspaceView::paintElement(QPainter& painter, const Element& element) {
  QRect place = rectOf(element);
  if (std::optional<Picture> picture = pictureOf(element)) {
    painter.drawPixmap(place.topLeft(), pictures_.picture(*picture));
    return;
  }
  switch (element.kind) {
    case ElementKind::NameLabel:
    case ElementKind::AddressLabel:
    case ElementKind::TftpCaption:
    case ElementKind::CloudLabel:
      if (!element.caption.empty()) painter.drawPixmap(place.topLeft(), labelPicture(element));
      break;
    case ElementKind::Banner: {
      QString caption = qt(element.caption);
      QFontMetrics metrics(bannerFont());
      QRect box(place.topLeft(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
      painter.fillRect(box, QColor(0, 255, 255));
      painter.setFont(bannerFont());
      painter.setPen(QColor(255, 255, 0));
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, caption);
      break;
    }
    default:  // the blank element paints nothing; boxes are widgets of their own
      break;
  }
}

const QPixmap& WorkspaceView::labelPicture(const Element& element) {
  // A label's caption is laid out and drawn once; painting the workspace then only copies it.
  QColor ink = element.kind == ElementKind::AddressLabel  ? QColor(128, 0, 0)
               : element.kind == ElementKind::TftpCaption ? QColor(128, 128, 0)
                                                          : QColor(Qt::black);
  QString caption = qt(element.caption);
  QString key = ink.name() + caption;
  auto found = labels_.find(key);
  if (found != labels_.end()) return found->second;
  QFontMetrics metrics(labelFont());
  qreal ratio = devicePixelRatioF();
  QSize size(metrics.horizontalAdvance(caption) + 1, metrics.height());
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(labelFont());
  painter.setPen(ink);
  painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   caption);
  painter.end();
  // Address labels change with the hosts' addresses; the cache stays small.
  if (labels_.size() > 256) labels_.clear();
  return labels_.emplace(key, picture).first->second;
}

void WorkspaceView::mousePressEvent(QMouseEvent* event) {
  if (!interactive_) return;
  QPoint at = event->position().toPoint();
  const Element* element = workspace_.elementAt(at.x(), at.y());
  pressed_ = element != nullptr && event->button() == Qt::LeftButton ? element->name : "";
  doubleClicked_ = false;
  if (element == nullptr) return;
  std::string name = element->name;
  QPoint inside = at - rectOf(*element).topLeft();
  run_([&] { workspace_.pressElement(name, buttonOf(event->button()), inside.x(), inside.y()); });
}

void WorkspaceView::mouseMoveEvent(QMouseEvent* event) {
  if (!interactive_ || pressed_.empty() || !(event->buttons() & Qt::LeftButton)) return;
  const Element* element = workspace_.find(pressed_);
  if (element == nullptr) return;
  QPoint inside = event->position().toPoint() - rectOf(*element).topLeft();
  run_([&] { workspace_.moveElement(pressed_, inside.x(), inside.y()); });
}

void WorkspaceView::mouseReleaseEvent(QMouseEvent* event) {
  if (!interactive_ || event->button() != Qt::LeftButton) return;
  QPoint at = event->position().toPoint();
  std::string name = std::exchange(pressed_, std::string());
  if (name.empty()) {
    // A click on the empty workspace: pressed and released where no element is.
    if (!doubleClicked_ && workspace_.elementAt(at.x(), at.y()) == nullptr) {
      run_([&] { workspace_.clickWorkspace(); });
    }
    return;
  }
  const Element* element = workspace_.find(name);
  // The platform's click comes first, when the release falls on the pressed element; the
  // release that ends a double-click brings none.
  bool click = element != nullptr && rectOf(*element).contains(at) && !doubleClicked_;
  run_([&] {
    if (click) workspace_.clickElement(name);
    workspace_.releaseElement(name);
  });
}

void WorkspaceView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!interactive_ || event->button() != Qt::LeftButton) return;
  QPoint at = event->position().toPoint();
  const Element* element = workspace_.elementAt(at.x(), at.y());
  doubleClicked_ = true;
  pressed_ = element != nullptr ? element->name : "";
  if (element == nullptr) return;
  std::string name = element->name;
  QPoint inside = at - rectOf(*element).topLeft();
  run_([&] { workspace_.doubleClickElement(name, inside.x(), inside.y()); });
}

}  // namespace lanmora::app
