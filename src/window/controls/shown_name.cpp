#include "controls/shown_name.h"

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "core/text/system_name.h"

namespace tavorel {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Nothing in it to mark: no escaped byte, no control character.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

}  // namespace

QString QtPath(std::string_view systemPath) {
    // Most names are plain ASCII, the same in every encoding: sorting a million of them
    // converts each more than once.
    if (IsAscii(systemPath)) {
        return QString::fromLatin1(systemPath.data(), static_cast<qsizetype>(systemPath.size()));
    }
    const std::u16string text = Utf16FromSystemName(systemPath);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string SystemPath(const QString& qtPath) {
    return SystemNameFromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(qtPath.utf16()),
                            static_cast<std::size_t>(qtPath.size())));
}

namespace {

// Where the system's paths are bytes; Windows' are UTF-16, which QDir keeps as they are.
template <typename Native>
QString FolderFromNative(const Native& native) {
    if constexpr (std::is_same_v<Native, std::string>) {
        return QtPath(native);
    } else {
        return QDir::currentPath();
    }
}

}  // namespace

QString CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return QDir::currentPath();
    return FolderFromNative(current.native());
}

QString ShownName(std::string_view systemName) {
    if (IsPrintableAscii(systemName)) return QtPath(systemName);
    return ShownText(QtPath(systemName));
}

QString ShownText(QString qtPath) {
    for (QChar& c : qtPath) {
        const char16_t code = c.unicode();
        if (IsEscapedByte(code)) {
            c = QChar(QChar::ReplacementCharacter);
        } else if (code < 0x20) {
            // The control pictures: U+2400 for NUL up to U+241F, U+240A « ␊ » for a newline.
            c = QChar(static_cast<char16_t>(0x2400 + code));
        } else if (code == 0x7F) {
            c = QChar(static_cast<char16_t>(0x2421));
        }
    }
    return qtPath;
}

}  // namespace tavorel
