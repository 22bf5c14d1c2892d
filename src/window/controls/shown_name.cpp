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
        if (IsEscapedByte(c.unicode())) c = QChar(QChar::ReplacementCharacter);
    }
    return qtPath;
}

}  // namespace tavorel
