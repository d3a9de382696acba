#pragma once

#include <QString>

class QWidget;

// The modal dialogs of the station. Each runs its own event loop, so timers
// of the owner keep firing while it is open.

// Caption: the application title; no icon; one "OK" button.
void showPlainMessage(QWidget *owner, const QString &text);
// Caption "Information"; information icon; "&Yes" (default) and "&No".
// Esc and the close box count as not Yes.
bool confirmYesNo(QWidget *owner, const QString &question);
// Caption "Information"; information icon; one OK button.
void showInformation(QWidget *owner, const QString &text);
// An exception that escaped a handler: caption the application title, error
// icon, one OK button.
void showErrorBox(QWidget *owner, const QString &text);
