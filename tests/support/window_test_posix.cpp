/*
 * Spells names for Qt and for the system, and switches the process's zone, with Reload last so
 * that it finds the new TZ in force.
 */
#include "window_test_posix.h"

#include <QFile>
#include <cstdlib>
#include <ctime>

#include "posix_time_zone.h"

namespace tavorel::testing {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray E(const QString& path) { return QFile::encodeName(path); }

void UseZone(const char* zone, PosixTimeZone& timeZone) {
    setenv("TZ", zone, 1);
    tzset();
    timeZone.Reload();
}

}  // namespace tavorel::testing
