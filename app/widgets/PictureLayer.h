#pragma once

#include <QImage>
#include <QWidget>

#include "app/artwork/DecodedPicture.h"

// A picture control: shows one decoded display picture, unscaled, blended
// over what lies beneath it. The widget covers only the picture's bounding
// box, so showing or hiding it repaints no more than that.
class PictureLayer : public QWidget {
    Q_OBJECT

  public:
    // `control` is the picture control's place in the parent.
    PictureLayer(DecodedPicture picture, const QRect &control, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QImage pixels_;
};
