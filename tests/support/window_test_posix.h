#pragma once

// What the Linux window tests over real files share: names as Qt and the system spell them,
// and the process's zone changed under a running window.

#include <QByteArray>
#include <QString>

namespace tavorel {
class PosixTimeZone;
}

namespace tavorel::testing {

// A UTF-8 literal as Qt's text.
[[nodiscard]] QString U(const char* utf8);
// A path as the system's bytes.
[[nodiscard]] QByteArray E(const QString& path);
// TZ set to `zone` for the whole process, and the window's zone told to read it again.
void UseZone(const char* zone, PosixTimeZone& timeZone);

}  // namespace tavorel::testing
