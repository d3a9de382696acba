#include "GuardedCall.h"

#include <QString>
#include <exception>

#include "dialogs/MessageDialogs.h"

void runGuarded(QWidget *owner, const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &error) {
        showErrorBox(owner, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(owner, QStringLiteral("Unknown exception."));
    }
}
