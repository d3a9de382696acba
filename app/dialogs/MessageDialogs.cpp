#include "dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString InformationCaption = QStringLiteral("Information");

void runSingleButtonBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption,
                        const QString &text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setDefaultButton(QMessageBox::Ok);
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
    box.exec();
    return box.clickedButton() == yes;
}

void showInformation(QWidget *owner, const QString &text) {
    runSingleButtonBox(owner, QMessageBox::Information, InformationCaption, text);
}

void showErrorBox(QWidget *owner, const QString &text) {
    runSingleButtonBox(owner, QMessageBox::Critical, QCoreApplication::applicationName(), text);
}
