#pragma once

#include <QWidget>

#include "artwork/DecodedPicture.h"

// A picture control: shows one decoded display picture, unscaled, blended
// over what lies beneath it. It paints only the picture's pieces, and
// its mask tells the window that nothing else of it ever needs repainting.
class PictureLayer : public QWidget {
  public:
    PictureLayer(DecodedPicture picture, const QRect &geometry, QWidget *parent);

    const DecodedPicture &picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    DecodedPicture picture_;
};
