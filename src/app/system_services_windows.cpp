#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include "media_capture_date_reader.h"
#include "properties/file_properties_dialog.h"
#include "system_services.h"
#include "win32_clock.h"
#include "win32_file_system.h"
#include "win32_properties_sheet.h"
#include "win32_regional.h"
#include "win32_sound.h"
#include "win32_time_zone.h"

// Last: its macros (MessageBox, DrawText, ...) must not rename the names above.
#include <windows.h>

namespace tavorel {

// Qt's GDI text spaces the letters of the window's small font unevenly (Wine shows it at once);
// FreeType, which Qt carries, draws the same smooth text as on Linux.
void SetPlatformDefaults() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
}

SystemServices MakeSystemServices() {
    SystemServices services;
    services.timeZone = std::make_unique<Win32TimeZone>();
    services.clock = std::make_unique<Win32Clock>();
    services.fileSystem = std::make_unique<Win32FileSystem>();
    services.regional = std::make_unique<Win32Regional>();
    services.sound = std::make_unique<Win32Sound>();
    services.captureDates = std::make_unique<MediaCaptureDateReader>();
    services.history = MakeUserHistory();
    return services;
}

// The system plays the sounds itself; there is nothing to load.
std::string LoadSoundPlayer(const SystemServices&) { return {}; }

// Linked into the program, with its DLLs beside it.
std::string LoadCaptureDateReader(const SystemServices&) { return {}; }

bool WindowCanBeResized(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    return (style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) != 0;
}

std::unique_ptr<PropertiesSheet> MakePropertiesSheet(QWidget* window,
                                                     const SystemServices& services) {
    // Where the shell has no sheet to show (under Wine), Tavorel's own dialog shows the file, as
    // on a Linux desktop without a file manager; without a window (closed meanwhile) the dialog
    // stands alone and still deletes itself.
    auto ownDialog = [owner = QPointer<QWidget>(window), &services](const std::string& path) {
        auto* dialog = new FilePropertiesDialog(path, *services.fileSystem, *services.timeZone,
                                                *services.regional, owner);
        dialog->show();
    };
    return std::make_unique<Win32PropertiesSheet>(reinterpret_cast<void*>(window->winId()),
                                                  std::move(ownDialog));
}

}  // namespace tavorel
