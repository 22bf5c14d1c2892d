#include "controls/shown_name.h"

#include "core/text/system_name.h"

namespace tavorel {

QString QtPath(std::string_view systemPath) {
    const std::u16string text = Utf16FromSystemName(systemPath);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string SystemPath(const QString& qtPath) {
    return SystemNameFromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(qtPath.utf16()),
                            static_cast<std::size_t>(qtPath.size())));
}

QString ShownName(std::string_view systemName) { return ShownText(QtPath(systemName)); }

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
