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

// The characters that draw nothing, or that turn the text around them or break it, and have no
// use in a name but to make it look like another (« facture\u202Etxt.exe » drawn « facture
// exe.txt », « pay\u200Bpal.txt » drawn as « paypal.txt »).
bool IsFormatControl(char16_t c) {
    return (c >= 0x0080 && c <= 0x009F) ||  // the C1 controls
           c == 0x00AD ||                   // soft hyphen
           c == 0x034F ||                   // combining grapheme joiner
           c == 0x061C ||                   // Arabic letter mark
           c == 0x180E ||                   // Mongolian vowel separator
           (c >= 0x200B && c <= 0x200F) ||  // zero width space, joiners, direction marks
           (c >= 0x2028 && c <= 0x202E) ||  // line and paragraph separators, embeddings
           (c >= 0x2060 && c <= 0x206F) ||  // word joiner, invisible operators, isolates
           c == 0xFEFF ||                   // zero width no-break space (byte order mark)
           (c >= 0xFFF9 && c <= 0xFFFB);    // interlinear annotation
}

// The two joiners write Persian, the Indian scripts and emoji sequences: between two
// characters of such a script (past the Latin letters and their marks) they are text.
bool IsJoinerOfItsScript(const QString& text, qsizetype at) {
    const char16_t c = text[at].unicode();
    if (c != 0x200C && c != 0x200D) return false;
    if (at == 0 || at + 1 >= text.size()) return false;
    const char16_t before = text[at - 1].unicode();
    const char16_t after = text[at + 1].unicode();
    const auto writesWithJoiners = [](char16_t n) {
        return n >= 0x0370 && !IsEscapedByte(n) && !IsFormatControl(n);
    };
    // An emoji's low half, or any character of the scripts past the Latin ones.
    const bool pairedBefore =
        IsEscapedByte(before) && at >= 2 && IsHighSurrogate(text[at - 2].unicode());
    return (writesWithJoiners(before) || pairedBefore) && writesWithJoiners(after);
}

enum class Shown { AsItIs, Replacement, Picture, Code };

Shown HowShown(const QString& text, qsizetype at) {
    const char16_t c = text[at].unicode();
    // The low half of a pair may fall among the escapes (📷 is D83D DCF7): it is text.
    if (IsEscapedByte(c)) {
        return at > 0 && IsHighSurrogate(text[at - 1].unicode()) ? Shown::AsItIs
                                                                 : Shown::Replacement;
    }
    if (c < 0x20 || c == 0x7F) return Shown::Picture;
    if (IsFormatControl(c) && !IsJoinerOfItsScript(text, at)) return Shown::Code;
    return Shown::AsItIs;
}

}  // namespace

QString ShownText(QString qtPath) {
    qsizetype first = 0;
    while (first < qtPath.size() && HowShown(qtPath, first) == Shown::AsItIs) ++first;
    if (first == qtPath.size()) return qtPath;
    QString shown = qtPath.left(first);
    for (qsizetype at = first; at < qtPath.size(); ++at) {
        const char16_t code = qtPath[at].unicode();
        switch (HowShown(qtPath, at)) {
            case Shown::AsItIs:
                shown += qtPath[at];
                break;
            case Shown::Replacement:
                shown += QChar(QChar::ReplacementCharacter);
                break;
            case Shown::Picture:
                // The control pictures: U+2400 for NUL up to U+241F, U+240A « ␊ » for a
                // newline, U+2421 « ␡ » for delete.
                shown += QChar(static_cast<char16_t>(code == 0x7F ? 0x2421 : 0x2400 + code));
                break;
            case Shown::Code:
                // No picture exists for these: their code, as Unicode writes it.
                shown += QStringLiteral("<U+%1>").arg(
                    QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
                break;
        }
    }
    return shown;
}

}  // namespace tavorel
