#pragma once

// Folder paths as the lists hold them: absolute, cleaned, '/' as the separator on every system
// ("/home/ana", "C:/Users"), the root keeping its trailing separator ("/", "C:/").

#include <QString>
#include <vector>

namespace tavorel {

[[nodiscard]] QString CleanFolderPath(const QString& path);

struct FolderStep {
    QString path;  // "/home"
    QString name;  // "home"; the root shows as itself ("/", "C:\")
};

// The root, then each folder down to the given cleaned path itself.
[[nodiscard]] std::vector<FolderStep> FolderChain(const QString& cleanPath);

// The root among `roots` that holds `path` with the longest match, compared folder by folder
// ("/media/usb" holds "/media/usb/a" but not "/media/usb2"); empty when none holds it.
[[nodiscard]] QString LongestRootOf(const QString& path, const std::vector<QString>& roots);

}  // namespace tavorel
