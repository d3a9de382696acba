#pragma once

#include <QRegion>
#include <QWidget>

#include "artwork/DecodedPicture.h"

// A picture control: shows one decoded display picture, unscaled, blended
// over what lies beneath it. It paints only the picture's pieces, and
// its mask tells the window that nothing else of it ever needs repainting.
class PictureLayer : public QWidget {
    Q_OBJECT

  public:
    PictureLayer(DecodedPicture picture, const QRect &geometry, QWidget *parent);

    const DecodedPicture &picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // Takes out of `region` what opaque pieces of the shown picture controls
    // above this one cover; `region` is in this control's coordinates.
    void subtractCoveredFromAbove(QRegion &region) const;

    DecodedPicture picture_;
    // Where this picture's pieces are fully opaque, in control coordinates.
    QRegion opaque_;
};
