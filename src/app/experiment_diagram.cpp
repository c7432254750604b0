#include "app/experiment_diagram.h"

#include <QPainter>
#include <algorithm>
#include <fstream>

#include "app/workspace_view.h"
#include "core/lab.h"
#include "core/temporary_folder.h"
#include "reference/experiments.h"
#include "workspace/topology_file.h"
#include "workspace/workspace.h"

namespace lanmora::app {

namespace {

// Space left around the network.
constexpr int kMargin = 8;

bool partOfTheNetwork(const Element& element) {
  switch (element.kind) {
    case ElementKind::Router:
    case ElementKind::Switch:
    case ElementKind::Host:
    case ElementKind::Cloud:
    case ElementKind::Port:
    case ElementKind::NameLabel:
    case ElementKind::CloudLabel:
      return true;
    default:
      return false;
  }
}

}  // namespace

QPixmap experimentDiagram(int number, QSize fit, qreal pixelRatio) {
  // A program of its own, in a folder of its own, so that nothing of the student's work is
  // touched.
  TemporaryFolder folder("lanmora-diagram");
  HeadlessShell shell;  // loading a topology file asks nothing a diagram could show
  Lab lab({folder.path(), &shell});
  std::filesystem::path file = folder.path() / reference::experimentFileName(number);
  {
    std::string_view topology = reference::experimentTopology(number);
    std::ofstream out(file, std::ios::binary);
    out.write(topology.data(), static_cast<std::streamsize>(topology.size()));
  }
  Workspace workspace(lab);
  if (OpenedTopologyFile opened = openTopologyFile(file); opened.usable()) {
    lab.store().copyFromImage(*opened.store);
    lab.dispatch([&] { workspace.loadp(); });
    workspace.drawline();
  }

  // The pictures, ports and names of the devices; the bars and the notes lie elsewhere.
  QRect network;
  for (const Element& element : workspace.elements()) {
    if (element.visible && partOfTheNetwork(element)) {
      network |=
          QRect(element.rect.left, element.rect.top, element.rect.width, element.rect.height);
    }
  }
  if (network.isEmpty()) return QPixmap();
  network.adjust(-kMargin, -kMargin, kMargin, kMargin);

  WorkspaceView view(
      workspace, [](const Action& action) { action(); }, false);
  view.resize(workspace_layout::kClientWidth, workspace_layout::kClientHeight);
  qreal scale =
      std::min({1.0, qreal(fit.width()) / network.width(), qreal(fit.height()) / network.height()});
  QSize size(qRound(network.width() * scale), qRound(network.height() * scale));
  QPixmap picture(size * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  picture.fill(kWorkspaceBackground);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  painter.translate(-network.topLeft());
  view.paintWorkspace(painter);
  return picture;
}

}  // namespace lanmora::app
