#pragma once

#include <QColor>
#include <QPoint>
#include <QStringList>

// The colour that a window pixel must show: the source pictures of the named
// layers, bottom of the stack first, each blended over the one beneath with
// its own alpha. Window y is picture y - 10.
QColor composedPixel(const QStringList &visibleLayers, QPoint windowPoint);

// The layers the window shows at start, bottom of the stack first.
QStringList startLayers();

// True when every channel differs by at most `tolerance`.
bool sameColour(QColor actual, QColor expected, int tolerance);
