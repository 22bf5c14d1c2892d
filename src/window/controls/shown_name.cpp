#include "controls/shown_name.h"

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "core/text/shown_characters.h"
#include "core/text/system_name.h"
#include "core/text/wtf8.h"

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
    // Character by character: QString::fromUtf16 takes a leading U+FEFF for a byte order mark
    // and drops it, and the path would lead to another name.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

std::string SystemPath(const QString& qtPath) {
    return SystemNameFromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(qtPath.utf16()),
                            static_cast<std::size_t>(qtPath.size())));
}

QString QtFilePath(std::string_view systemPath) {
#ifdef _WIN32
    if (const std::optional<std::u16string> text = Utf16FromWtf8(systemPath)) {
        return QString(reinterpret_cast<const QChar*>(text->data()),
                       static_cast<qsizetype>(text->size()));
    }
#endif
    return QString::fromUtf8(systemPath.data(), static_cast<qsizetype>(systemPath.size()));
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

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the unit, whatever lies around it, might be shown otherwise than as itself.
bool MayBeShownOtherwise(QChar unit) {
    const char16_t c = unit.unicode();
    return IsEscapedByte(c) || HowShown(c, 0, 0) != ShownAs::Itself;
}

}  // namespace

QString ShownText(QString qtPath) {
    if (std::none_of(qtPath.begin(), qtPath.end(), MayBeShownOtherwise)) return qtPath;
    // Each character and the units it takes; 0 for a byte that is not text. The low half of a
    // pair may fall among the escapes' codes (📷 is D83D DCF7): it is text.
    struct Point {
        char32_t code;
        qsizetype at;
        qsizetype units;
    };
    std::vector<Point> points;
    for (qsizetype at = 0; at < qtPath.size();) {
        const char16_t unit = qtPath[at].unicode();
        if (IsHighSurrogate(unit) && at + 1 < qtPath.size() &&
            IsLowSurrogate(qtPath[at + 1].unicode())) {
            points.push_back({QChar::surrogateToUcs4(unit, qtPath[at + 1].unicode()), at, 2});
            at += 2;
            continue;
        }
        points.push_back({IsEscapedByte(unit) ? char32_t{0} : char32_t{unit}, at, 1});
        ++at;
    }
    QString shown;
    shown.reserve(qtPath.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& point = points[i];
        if (point.code == 0) {
            shown += QChar(QChar::ReplacementCharacter);
            continue;
        }
        const char32_t before = i > 0 ? points[i - 1].code : 0;
        const char32_t after = i + 1 < points.size() ? points[i + 1].code : 0;
        switch (HowShown(point.code, before, after)) {
            case ShownAs::Itself:
                shown += QStringView(qtPath).mid(point.at, point.units);
                break;
            case ShownAs::Picture:
                shown += QChar(static_cast<char16_t>(PictureOf(point.code)));
                break;
            case ShownAs::Code:
                shown += QString::fromStdString(CodeOf(point.code));
                break;
        }
    }
    return shown;
}

}  // namespace tavorel
