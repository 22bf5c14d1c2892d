#pragma once

// What the Linux-only window tests read of the disk beyond disk.h: a file's whole status
// (permission bits, times to the nanosecond, size) and the folder's list of hidden names.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

namespace tavorel::testing {

[[nodiscard]] struct stat StatOf(const QString& path);
// Empty where the folder has no list.
[[nodiscard]] QByteArray HiddenListOf(const QString& folder);

}  // namespace tavorel::testing
