#pragma once

// The real services of the system Tavorel runs on. One source file per system makes them,
// chosen by the build.

#include <memory>
#include <string>

#include "core/history/history.h"
#include "core/regional/regional.h"
#include "core/services/capture_date_reader.h"
#include "core/services/window_services.h"
#include "core/time/clock.h"
#include "core/time/time_zone.h"

class QWidget;

namespace tavorel {

// Declared only: system_services.cpp, which destroys it, includes the interface, so that a
// change to the interface rebuilds no unit that only starts the program.
class FileSystem;

struct SystemServices {
    SystemServices();
    SystemServices(SystemServices&&) noexcept;
    SystemServices& operator=(SystemServices&&) noexcept;
    ~SystemServices();

    std::unique_ptr<TimeZone> timeZone;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<FileSystem> fileSystem;
    std::unique_ptr<Regional> regional;
    std::unique_ptr<Sound> sound;
    // The dates photos and films record of themselves, for the rules that put them back.
    std::unique_ptr<CaptureDateReader> captureDates;
    // The history of changes, the user's own on disk (user_history_*.cpp).
    std::unique_ptr<History> history;
};

[[nodiscard]] std::unique_ptr<History> MakeUserHistory();

// What the system's Qt platform is given unless the user chose otherwise; call before the
// QApplication exists.
void SetPlatformDefaults();

[[nodiscard]] SystemServices MakeSystemServices();
// Loads the sound player now, rather than at the first sound, and says where it came from: the
// module's path, or empty where none loads or the system plays the sounds itself. For the start
// report.
[[nodiscard]] std::string LoadSoundPlayer(const SystemServices& services);
// Loads the photo and film date reader now, rather than at the first date read, and says where it
// came from: its module's path, or empty where none loads or the program has it built in. For
// the start report.
[[nodiscard]] std::string LoadCaptureDateReader(const SystemServices& services);
// Whether the user may maximise or resize the window, as the system's own frame of it says (its
// styles on Windows, the size limits and buttons Qt asks of the desktop on Linux). For the start
// report.
[[nodiscard]] bool WindowCanBeResized(QWidget& window);
// The desktop's Properties sheet, opened over `window`.
[[nodiscard]] std::unique_ptr<PropertiesSheet> MakePropertiesSheet(QWidget* window,
                                                                   const SystemServices& services);

}  // namespace tavorel
