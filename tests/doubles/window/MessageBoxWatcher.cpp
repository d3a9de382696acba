#include "tests/doubles/window/MessageBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>

namespace {

MessageBoxRecord recordOf(const QMessageBox &box) {
    MessageBoxRecord record{box.windowTitle(), box.text(), box.icon(), {}, {}};
    QList<QAbstractButton *> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (const QAbstractButton *button : buttons) {
        record.buttonsLeftToRight << button->text();
        record.anyButtonIcon |= !button->icon().isNull();
    }
    record.width = box.width();
    if (const auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        record.textIndent = text->x() - box.layout()->contentsMargins().left();
    if (const QPushButton *standing = box.defaultButton()) record.defaultButton = standing->text();
    return record;
}

QWidget *keyTarget(QMessageBox &box) {
    QWidget *focus = box.focusWidget();
    return focus ? focus : &box;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(std::function<void(QMessageBox &)> dismiss)
    : dismiss_(std::move(dismiss)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::poll);
    timer_.start();
}

void MessageBoxWatcher::poll() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == lastHandled_) return;
    lastHandled_ = box;
    records_.append(recordOf(*box));
    dismiss_(*box);
}

void pressEscape(QMessageBox &box) {
    QTest::keyClick(keyTarget(box), Qt::Key_Escape);
}

void pressEnter(QMessageBox &box) {
    QTest::keyClick(keyTarget(box), Qt::Key_Return);
}

void closeByCloseBox(QMessageBox &box) {
    box.windowHandle()->close();
}

std::function<void(QMessageBox &)> clickButton(const QString &text) {
    return [text](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == text) QTest::mouseClick(button, Qt::LeftButton);
        }
    };
}
