#pragma once

// A session bus of the test's own, so that what the test registers on it, and what it leaves
// out, is all there is: no service is activatable on it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tavorel::testing {

class PrivateBus {
  public:
    PrivateBus() {
        // A blank and an accent on the socket's path, to check that it is escaped where it
        // becomes a bus address.
        if (!folder_.isValid() || !QDir(folder_.path()).mkdir(QStringLiteral("run é"))) return;
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC"
                                  " \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/"
                                  "busconfig.dtd\">\n"
                                  "<busconfig><type>session</type>"
                                  "<listen>unix:path=%1/run%20%C3%A9/bus</listen>"
                                  "<auth>EXTERNAL</auth>"
                                  "<policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                  "</policy></busconfig>\n")
                       .arg(folder_.path())
                       .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted()) return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead()) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        if (!daemon_.waitForFinished()) daemon_.kill();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start.
    [[nodiscard]] const QString& Address() const { return address_; }
    // Where the daemon listens, as a desktop's $XDG_RUNTIME_DIR would hold it.
    [[nodiscard]] QString RuntimeFolder() const {
        return folder_.filePath(QStringLiteral("run é"));
    }
    [[nodiscard]] QString Folder() const { return folder_.path(); }

  private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

}  // namespace tavorel::testing
