// The diagram of an experiment, drawn by the workspace's own painting from the experiment's
// topology file: the file is loaded into a workspace model of its own, as "装入文件" loads it,
// and the part of the workspace that holds the network is painted and fitted into a size.
#pragma once

#include <QPixmap>
#include <QSize>

namespace lanmora::app {

// The picture is no larger than `fit` and never drawn larger than the workspace shows it.
QPixmap experimentDiagram(int number, QSize fit, qreal pixelRatio);

}  // namespace lanmora::app
