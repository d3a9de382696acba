#include "app/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

const QString InformationCaption = QStringLiteral("Information");

// Room in a title bar beside its caption: the window icon, the close,
// maximise and minimise boxes and the padding, each about as wide as the bar
// is high.
constexpr int TitleBarBoxes = 5;

// The look of the station's boxes: buttons without icons, no empty icon
// column, and wide enough that the window manager shows the whole caption.
void settle(QMessageBox &box) {
    for (QAbstractButton *button : box.buttons()) button->setIcon(QIcon());
    auto *layout = qobject_cast<QGridLayout *>(box.layout());
    if (!layout) return;
    // Without an icon QMessageBox still keeps the icon's column, empty, with
    // an indent before the text: the text takes that column too.
    if (box.icon() == QMessageBox::NoIcon) {
        if (auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            layout->removeWidget(text);
            layout->addWidget(text, 0, 0, 1, layout->columnCount());
        }
    }
    const int titleBarHeight = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // Many window managers draw the caption bold.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                             TitleBarBoxes * titleBarHeight;
    // QMessageBox sizes itself from its layout, so the width goes in as a spacer.
    layout->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

void runSingleButtonBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption,
                        const QString &text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setDefaultButton(QMessageBox::Ok);
    settle(box);
    box.exec();
}

}  // namespace

void showPlainMessage(QWidget *owner, const QString &text) {
    runSingleButtonBox(owner, QMessageBox::NoIcon, QCoreApplication::applicationName(), text);
}

bool confirmYesNo(QWidget *owner, const QString &question) {
    QMessageBox box(QMessageBox::Information, InformationCaption, question, QMessageBox::NoButton,
                    owner);
    // One role for both keeps them in the order added under every platform's
    // button layout, some of which would put "No" first.
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::ActionRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::ActionRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    settle(box);
    box.exec();
    return box.clickedButton() == yes;
}

void showInformation(QWidget *owner, const QString &text) {
    runSingleButtonBox(owner, QMessageBox::Information, InformationCaption, text);
}

void showErrorBox(QWidget *owner, const QString &text) {
    runSingleButtonBox(owner, QMessageBox::Critical, QCoreApplication::applicationName(), text);
}
