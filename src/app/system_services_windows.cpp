#include <QWidget>

#include "system_services.h"
#include "win32_clock.h"
#include "win32_file_system.h"
#include "win32_properties_sheet.h"
#include "win32_regional.h"
#include "win32_sound.h"
#include "win32_time_zone.h"

namespace tavorel {

SystemServices MakeSystemServices() {
    SystemServices services;
    services.timeZone = std::make_unique<Win32TimeZone>();
    services.clock = std::make_unique<Win32Clock>();
    services.fileSystem = std::make_unique<Win32FileSystem>();
    services.regional = std::make_unique<Win32Regional>();
    services.sound = std::make_unique<Win32Sound>();
    return services;
}

// The system plays the sounds itself; there is nothing to load.
std::string LoadSoundPlayer(const SystemServices&) { return {}; }

std::unique_ptr<PropertiesSheet> MakePropertiesSheet(QWidget* window, const SystemServices&) {
    return std::make_unique<Win32PropertiesSheet>(reinterpret_cast<void*>(window->winId()));
}

}  // namespace tavorel
