#include "app/workspace_view.h"
#include "app/qt_text.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/device.h"

namespace lanmora::app {

namespace {

using namespace workspace_layout;

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}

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
      return QColor(212, 208, 200);
    case AnnotationColour::Silver:
      return QColor(192, 192, 192);
    case AnnotationColour::SkyBlue:
      return QColor(166, 202, 240);
    case AnnotationColour::MoneyGreen:
      break;
  }
  return QColor(192, 220, 192);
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
  setTextMargins(1, 0, 1, 0);
  setContextMenuPolicy(Qt::PreventContextMenu);
  QFont font = labelFont();
  font.setPixelSize(12);
  setFont(font);
  hide();
  if (interactive_) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      std::string typed = text.toStdString();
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

WorkspaceView::WorkspaceView(Program& program, EventRunner run, bool interactive, QWidget* parent)
    : QWidget(parent),
      program_(program),
      workspace_(program.workspace()),
      run_(std::move(run)),
      interactive_(interactive),
      pictures_(devicePixelRatioF()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMinimumSize(kClientWidth, kClientHeight);
  for (std::string_view name : kAnnotations) {
    std::string key(name);
    annotations_[key] = new AnnotationBox(key, workspace_, run_, interactive_, this);
  }
}

void WorkspaceView::setBars(QToolBar* toolBar, QStatusBar* statusBar) {
  toolBar_ = toolBar;
  statusBar_ = statusBar;
  toolBar_->setParent(this);
  statusBar_->setParent(this);
  placeBars();
  refresh();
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
        annotations_.at(element.name)->follow(element);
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
  if (toolBar_ != nullptr) toolBar_->raise();
  if (statusBar_ != nullptr) statusBar_->raise();
  setEnabled(workspace_.acceptsInput());
  followFocus();
  update();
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

void WorkspaceView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintWorkspace(painter);
}

void WorkspaceView::paintWorkspace(QPainter& painter) {
  painter.fillRect(rect(), kWorkspaceBackground);
  for (const Element& element : workspace_.elements()) {
    if (element.visible) paintElement(painter, element);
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
  switch (element.kind) {
    case ElementKind::Router:
      painter.drawPixmap(place.topLeft(), pictures_.picture(Picture::Router));
      break;
    case ElementKind::Switch:
      painter.drawPixmap(place.topLeft(), pictures_.picture(Picture::Switch));
      break;
    case ElementKind::Host:
      painter.drawPixmap(place.topLeft(), pictures_.picture(Picture::Host));
      break;
    case ElementKind::Cloud:
      painter.drawPixmap(place.topLeft(), pictures_.picture(Picture::Cloud));
      break;
    case ElementKind::Port:
      painter.drawPixmap(
          place.topLeft(),
          pictures_.picture(isSerial(element) ? Picture::SerialPort : Picture::EthernetPort));
      break;
    case ElementKind::NameLabel:
    case ElementKind::AddressLabel:
    case ElementKind::TftpCaption:
    case ElementKind::CloudLabel: {
      QColor ink = element.kind == ElementKind::AddressLabel  ? QColor(128, 0, 0)
                   : element.kind == ElementKind::TftpCaption ? QColor(128, 128, 0)
                                                              : QColor(Qt::black);
      painter.setFont(labelFont());
      painter.setPen(ink);
      // A label is as wide as its caption.
      QRect box(place.topLeft(),
                QSize(QFontMetrics(labelFont()).horizontalAdvance(qt(element.caption)) + 1,
                      place.height()));
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qt(element.caption));
      break;
    }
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
