#pragma once

#include <QPushButton>

// A push button that the space bar and a plain Enter press while it has the
// focus. Enter with Shift, Ctrl or Alt goes on to the window. With the focus
// it shows its focus cue from the start, not only once the keyboard has moved
// the focus.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void initStyleOption(QStyleOptionButton *option) const override;
    void keyPressEvent(QKeyEvent *event) override;
};
