#pragma once

// The system's names and paths in the window. Inside the window a path is a QString that keeps
// every byte of the system's path (core/text/system_name.h), so that a folder or file named in
// another encoding than UTF-8 is still reached; what is shown on screen marks each byte that is
// not text with U+FFFD, the replacement mark, and each character as core/text/shown_characters.h
// says: a control character as its picture (« ␊ »), so that a name is neither cut nor laid over
// two lines, one that draws nothing or turns the text around it as its code (« <U+202E> »), so
// that no name looks like another.

#include <QString>
#include <string>
#include <string_view>

namespace tavorel {

[[nodiscard]] QString QtPath(std::string_view systemPath);
[[nodiscard]] std::string SystemPath(const QString& qtPath);

// The path as Qt's own file classes (QFileInfo) take it. Exact on Windows, whose names Qt hands
// to the system as UTF-16 (a lone surrogate included); on Linux Qt encodes a name as UTF-8 and
// cannot reach one that is not: read those through the FileSystem.
[[nodiscard]] QString QtFilePath(std::string_view systemPath);

// The process's current folder as a path of the window: QDir would decode a Linux name that is
// not UTF-8 and lose its bytes.
[[nodiscard]] QString CurrentFolder();

// As the window shows them.
[[nodiscard]] QString ShownName(std::string_view systemName);
[[nodiscard]] QString ShownText(QString qtPath);

}  // namespace tavorel
