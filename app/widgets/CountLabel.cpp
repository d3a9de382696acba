#include "app/widgets/CountLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

CountLabel::CountLabel(QWidget *parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    fitToLine();
}

// The strength of FreeType's own synthetic bold: a 24th of the em. Qt does
// not embolden text this large itself, and the bold file that Debian ships
// for the Tahoma-compatible face holds the regular outlines.
qreal CountLabel::emboldening() const {
    return font().pixelSize() / 24.0;
}

// QLabel repaints its contents rectangle on a new text, and the mask bounds
// what showing or hiding it repaints: both are the line's band.
void CountLabel::fitToLine() {
    line_ = windowsLineMetrics(font());
    band_ = QRect(0, (height() - line_.height()) / 2, width(), line_.height());
    setContentsMargins(0, band_.top(), 0, height() - band_.bottom() - 1);
    setMask(band_);
}

void CountLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) fitToLine();
    QLabel::changeEvent(event);
}

void CountLabel::resizeEvent(QResizeEvent *event) {
    fitToLine();
    QLabel::resizeEvent(event);
}

void CountLabel::paintEvent(QPaintEvent *) {
    if (text().isEmpty()) return;
    QFont regular = font();
    regular.setWeight(QFont::Normal);
    const qreal left = (width() - QFontMetricsF(regular).horizontalAdvance(text())) / 2;
    const qreal stroke = emboldening();
    QPainterPath outline;
    // The widened outline grows by half the stroke on every side: raised by
    // that much, the digits stand on the baseline as a bold face's do.
    outline.addText(QPointF(left, band_.top() + line_.ascent - stroke / 2), regular, text());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::WindowText);
    painter.fillPath(outline, colour);
    painter.strokePath(outline, QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
