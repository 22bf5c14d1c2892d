#include "dbus_properties_sheet.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStringList>

#include "file_properties_dialog.h"

namespace tavorel {

namespace {

constexpr char kService[] = "org.freedesktop.FileManager1";
constexpr char kObject[] = "/org/freedesktop/FileManager1";
constexpr char kInterface[] = "org.freedesktop.FileManager1";
constexpr char kMethod[] = "ShowItemProperties";

// A D-Bus address value: bytes other than [-0-9A-Za-z_/.\*] are written %XX.
QString EscapeAddressValue(const QString& value) {
    QString escaped;
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '/' || c == '.' ||
                           c == '\\' || c == '*';
        if (plain) {
            escaped += QLatin1Char(static_cast<char>(c));
        } else {
            escaped += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0'));
        }
    }
    return escaped;
}

}  // namespace

DbusPropertiesSheet::DbusPropertiesSheet(QWidget* window, const FileSystem& fileSystem,
                                         const TimeZone& timeZone, const Regional& regional)
    : window_(window), fileSystem_(fileSystem), timeZone_(timeZone), regional_(regional) {}

DbusPropertiesSheet::DbusPropertiesSheet(QWidget* window, const FileSystem& fileSystem,
                                         const TimeZone& timeZone, const Regional& regional,
                                         QDBusConnection bus)
    : window_(window),
      fileSystem_(fileSystem),
      timeZone_(timeZone),
      regional_(regional),
      bus_(std::move(bus)) {}

QDBusConnection DbusPropertiesSheet::DesktopSessionBus() {
    QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + QStringLiteral("/bus");
        if (!runtime.isEmpty() && QFileInfo::exists(socket)) {
            address = QStringLiteral("unix:path=") + EscapeAddressValue(socket);
        }
    }
    if (address.isEmpty()) return QDBusConnection(QString());
    // Named after the address so that a changed environment gets a connection of its own.
    return QDBusConnection::connectToBus(address, QStringLiteral("tavorel session ") + address);
}

// From the path's own bytes: a name that is not UTF-8 (a disk from another system) read as text
// would become U+FFFD, and the file manager would show another file, or none.
QString DbusPropertiesSheet::FileUri(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

QDBusConnection& DbusPropertiesSheet::Bus() {
    if (!bus_) bus_ = DesktopSessionBus();
    return *bus_;
}

void DbusPropertiesSheet::Open(const std::string& path) {
    QDBusConnection& bus = Bus();
    if (!bus.isConnected()) {
        // Later, as an answer from the bus would be, so that both ways open alike.
        QMetaObject::invokeMethod(
            this, [this, path] { OpenOwnDialog(path); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kObject),
                                       QLatin1String(kInterface), QLatin1String(kMethod));
    // No startup id: Qt gives the program none to hand on, and the file managers then raise
    // their window themselves.
    call << QStringList{FileUri(path)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (finished->isError()) OpenOwnDialog(path);
            });
}

void DbusPropertiesSheet::OpenOwnDialog(const std::string& path) {
    // Without a window (closed meanwhile) the dialog stands alone and still deletes itself.
    auto* dialog = new FilePropertiesDialog(path, fileSystem_, timeZone_, regional_, window_);
    dialog->show();
}

}  // namespace tavorel
