#include "app/GuardedCall.h"

#include <QString>
#include <exception>

#include "app/dialogs/MessageDialogs.h"
#include "tester/Texts.h"

void runGuarded(QWidget *owner, const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &error) {
        showErrorBox(owner, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(owner, QString::fromUtf8(tavik::texts::UnknownException));
    }
}
