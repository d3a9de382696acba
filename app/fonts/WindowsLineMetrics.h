#pragma once

class QFont;

// A font's line as Windows lays it out: ascent and descent from the
// usWinAscent and usWinDescent of the font's OS/2 table, scaled to its pixel
// size. Fonts without that table fall back to Qt's own metrics.
struct WindowsLineMetrics {
    int ascent = 0;
    int descent = 0;

    int height() const { return ascent + descent; }
};

WindowsLineMetrics windowsLineMetrics(const QFont &font);
