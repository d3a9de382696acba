#pragma once

#include <QFont>

// Makes a Tahoma-compatible face known to the application where the system
// has none of its own. Where it is missing the fonts below fall back to a
// close sans-serif.
void registerTahomaFace();

// The window's font: Tahoma, 11 pixels, regular.
QFont windowFont();
// The tag count: Tahoma, bold, 180 pixels.
QFont tagCountFont();
