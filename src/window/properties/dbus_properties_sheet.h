#pragma once

// The Properties sheet on Linux: the desktop's file manager shows its own properties of the file
// (org.freedesktop.FileManager1.ShowItemProperties on the session bus); where none answers (no
// session bus, no file manager registered or activatable, an error in reply) Tavorel opens its
// own FilePropertiesDialog. The call is asynchronous, so Open() returns before the file manager
// has even seen it; the answer, or its absence, is handled later in the event loop.
// The session bus is found and connected at the first Open, not when the sheet is made: the
// window shows without waiting for the bus, and a program never asked for properties never
// connects.

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "core/regional/regional.h"
#include "core/services/file_system_values.h"
#include "core/services/window_services.h"
#include "core/time/time_zone.h"

namespace tavorel {

class FileSystem;

class DbusPropertiesSheet : public QObject, public PropertiesSheet {
    Q_OBJECT
  public:
    // window: the parent of Tavorel's own dialog. The services are kept by reference and must
    // outlive the sheet. Uses the user's session bus, as the environment gives it at the
    // first Open.
    DbusPropertiesSheet(QWidget* window, const FileSystem& fileSystem, const TimeZone& timeZone,
                        const Regional& regional);
    // Asks over the bus given (tests give a private one).
    DbusPropertiesSheet(QWidget* window, const FileSystem& fileSystem, const TimeZone& timeZone,
                        const Regional& regional, QDBusConnection bus);

    void Open(const std::string& path) override;

    // The session bus, found from DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus; a
    // disconnected connection where there is none. Unlike QDBusConnection::sessionBus() it never
    // falls back to D-Bus autolaunch, which would start a process.
    [[nodiscard]] static QDBusConnection DesktopSessionBus();

    // file:// URI of a path of the system's bytes, every byte outside the unreserved set
    // percent-encoded.
    [[nodiscard]] static QString FileUri(const std::string& path);

    // A file manager that has not answered by then is taken as absent. Generous, since the bus
    // may first have to start it.
    static constexpr int kAnswerTimeoutMs = 15000;

  private:
    void OpenOwnDialog(const std::string& path);
    [[nodiscard]] QDBusConnection& Bus();

    QPointer<QWidget> window_;
    const FileSystem& fileSystem_;
    const TimeZone& timeZone_;
    const Regional& regional_;
    // Empty until the first Open where the session bus is used.
    std::optional<QDBusConnection> bus_;
};

}  // namespace tavorel
