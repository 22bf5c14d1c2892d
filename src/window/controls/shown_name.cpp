#include "controls/shown_name.h"

#include <algorithm>

#include "core/text/system_name.h"

namespace tavorel {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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

QString ShownName(std::string_view systemName) {
    // An ASCII name holds no escaped byte.
    if (IsAscii(systemName)) return QtPath(systemName);
    return ShownText(QtPath(systemName));
}

QString ShownText(QString qtPath) {
    for (QChar& c : qtPath) {
        if (IsEscapedByte(c.unicode())) c = QChar(QChar::ReplacementCharacter);
    }
    return qtPath;
}

}  // namespace tavorel
