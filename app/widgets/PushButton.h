#pragma once

#include <QPushButton>

// A push button that the space bar and a plain Enter press while it has the
// focus. Enter with Shift, Ctrl or Alt goes on to the window.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
};
