#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The reader emulator as a child process, driven line by line through its
// standard input and output while the caller's event loop keeps running.
class EmulatorDriver {
  public:
    explicit EmulatorDriver(const QStringList &arguments);
    ~EmulatorDriver();

    // The pseudo-terminal it plays the reader on; empty if it never said. With
    // TAVIK_VENDOR_COM_LINK and TAVIK_VENDOR_COM_PORT set (with-vendor-dll),
    // the COM port ("COM7") whose link is pointed at that pseudo-terminal.
    QString port() const { return port_; }
    // Sends one command and waits for its answer; true on "ok". A "port PATH"
    // line before the answer (after "plug") becomes the new port.
    bool command(const QString &line);

  private:
    QString nextLine();
    void takePort(const QString &path);

    QProcess process_;
    QString port_;
};
