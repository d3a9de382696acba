#pragma once

#include <QFont>

// Makes the Tahoma-compatible faces known to the application. Where their
// files are missing the fonts below fall back to a close sans-serif.
void registerTahomaFaces();

// The window's font: Tahoma, 11 pixels, regular.
QFont windowFont();
// The tag count: Tahoma, bold, 180 pixels.
QFont tagCountFont();
