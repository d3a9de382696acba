#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

// What a message box showed when it opened.
struct MessageBoxRecord {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonsLeftToRight;
    QString defaultButton;
    bool anyButtonIcon = false;
    // The box's width, and where its text starts beside the layout's left margin.
    int width = 0;
    int textIndent = 0;
};

// Watches for modal message boxes while it lives. Each box that opens is
// recorded and then handed to `dismiss`, which runs inside the box's own event
// loop, as the operator would act on it.
class MessageBoxWatcher : public QObject {
  public:
    explicit MessageBoxWatcher(std::function<void(QMessageBox &)> dismiss);

    const QList<MessageBoxRecord> &records() const { return records_; }

  private:
    void poll();

    std::function<void(QMessageBox &)> dismiss_;
    QPointer<QMessageBox> lastHandled_;
    QList<MessageBoxRecord> records_;
    QTimer timer_;
};

// Ways to dismiss a box.
void pressEscape(QMessageBox &box);
void pressEnter(QMessageBox &box);
void closeByCloseBox(QMessageBox &box);
std::function<void(QMessageBox &)> clickButton(const QString &text);
