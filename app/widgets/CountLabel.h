#pragma once

#include <QLabel>

#include "app/fonts/WindowsLineMetrics.h"

// The big tag count: its text on one line, centred across the label and, by
// the font's Windows line height, down it. Drawn bold by widening the
// outlines of the font's regular face. The label covers the whole count box
// but only the band of its line ever repaints: a new count, or showing or
// hiding it, spares the pictures above and below that band.
class CountLabel : public QLabel {
    Q_OBJECT

  public:
    explicit CountLabel(QWidget *parent);

    // How much wider than the regular face's strokes the drawn strokes are, in pixels.
    qreal emboldening() const;

  protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void fitToLine();

    WindowsLineMetrics line_;
    // Where the line lies: (box height − text height) / 2 down, truncated.
    QRect band_;
};
