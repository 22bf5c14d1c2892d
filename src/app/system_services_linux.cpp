#include <QWidget>

#include "lazy_capture_date_reader.h"
#include "lazy_sound.h"
#include "posix_clock.h"
#include "posix_file_system.h"
#include "posix_time_zone.h"
#include "properties/dbus_properties_sheet.h"
#include "qt_regional.h"
#include "system_services.h"

namespace tavorel {

// The platform (xcb, wayland) is the desktop's choice.
void SetPlatformDefaults() {}

SystemServices MakeSystemServices() {
    SystemServices services;
    services.timeZone = std::make_unique<PosixTimeZone>();
    services.clock = std::make_unique<PosixClock>(*services.timeZone);
    services.fileSystem = std::make_unique<PosixFileSystem>();
    services.regional = std::make_unique<QtRegional>();
    services.sound = std::make_unique<LazySound>();
    services.captureDates = std::make_unique<LazyCaptureDateReader>();
    services.history = MakeUserHistory();
    return services;
}

// Qt asks the desktop for a window of one size (its smallest and largest the same) and names no
// maximise button; the desktop draws its frame from that.
bool WindowCanBeResized(QWidget& window) {
    return window.minimumSize() != window.maximumSize() ||
           window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

std::string LoadSoundPlayer(const SystemServices& services) {
    // MakeSystemServices above made it a LazySound.
    return static_cast<LazySound&>(*services.sound).LoadPlayer().toStdString();
}

std::string LoadCaptureDateReader(const SystemServices& services) {
    // MakeSystemServices above made it a LazyCaptureDateReader.
    return static_cast<LazyCaptureDateReader&>(*services.captureDates).LoadReader().toStdString();
}

std::unique_ptr<PropertiesSheet> MakePropertiesSheet(QWidget* window,
                                                     const SystemServices& services) {
    return std::make_unique<DbusPropertiesSheet>(window, *services.fileSystem, *services.timeZone,
                                                 *services.regional);
}

}  // namespace tavorel
