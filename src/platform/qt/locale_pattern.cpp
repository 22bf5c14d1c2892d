#include "locale_pattern.h"

#include <algorithm>
#include <vector>

namespace tavorel {
namespace {

enum class PieceKind { Field, Quoted, Literal };

struct Piece {
    PieceKind kind;
    QString raw;     // exactly as it stands in the pattern
    QChar letter{};  // for a field; 'a' for any AM/PM marker
};

// Only ASCII letters are fields; "時" or "ч" stand as they are.
bool IsPatternLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsAmPm(QStringView pattern, qsizetype at) {
    return at + 1 < pattern.size() && (pattern[at] == u'a' || pattern[at] == u'A') &&
           (pattern[at + 1] == u'p' || pattern[at + 1] == u'P');
}

// QLocale's pattern syntax: runs of one letter are fields, text in single quotes is literal
// ('' being a quote), anything else is literal as it stands.
std::vector<Piece> Split(QStringView pattern) {
    std::vector<Piece> pieces;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const qsizetype start = i;
        if (c == u'\'') {
            ++i;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            pieces.push_back({PieceKind::Quoted, pattern.mid(start, i - start).toString(), {}});
        } else if (IsAmPm(pattern, i)) {
            i += 2;
            pieces.push_back({PieceKind::Field, pattern.mid(start, 2).toString(), u'a'});
        } else if (IsPatternLetter(c)) {
            while (i < pattern.size() && pattern[i] == c) ++i;
            const QChar letter = c == u'A' ? QChar(u'a') : c;
            pieces.push_back({PieceKind::Field, pattern.mid(start, i - start).toString(), letter});
        } else {
            while (i < pattern.size() && pattern[i] != u'\'' && !IsPatternLetter(pattern[i])) ++i;
            pieces.push_back({PieceKind::Literal, pattern.mid(start, i - start).toString(), {}});
        }
    }
    return pieces;
}

QString Join(const std::vector<Piece>& pieces) {
    QString text;
    for (const Piece& piece : pieces) text += piece.raw;
    return text;
}

QString Unquoted(const Piece& piece) {
    if (piece.kind != PieceKind::Quoted) return piece.raw;
    QString inner = piece.raw.mid(1);
    if (inner.endsWith(u'\'')) inner.chop(1);
    return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
}

bool IsField(const Piece& piece, QChar letter) {
    return piece.kind == PieceKind::Field && piece.letter == letter;
}

QString TrimmedEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

QString TrimmedStart(QString text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace()) ++n;
    return text.mid(n);
}

void DropZone(std::vector<Piece>& pieces, std::size_t at) {
    Piece* before = at > 0 && pieces[at - 1].kind == PieceKind::Literal ? &pieces[at - 1] : nullptr;
    Piece* after = at + 1 < pieces.size() && pieces[at + 1].kind == PieceKind::Literal
                       ? &pieces[at + 1]
                       : nullptr;
    // Bracketed zones, "(t)" as some locales write it, go with their brackets.
    if (before != nullptr && after != nullptr) {
        const QString opened = TrimmedEnd(before->raw);
        const QString closed = TrimmedStart(after->raw);
        if (!opened.isEmpty() && !closed.isEmpty() &&
            ((opened.back() == u'(' && closed.front() == u')') ||
             (opened.back() == u'[' && closed.front() == u']'))) {
            before->raw = opened.left(opened.size() - 1);
            after->raw = closed.mid(1);
        }
    }
    bool blank = false;
    if (before != nullptr) {
        const QString trimmed = TrimmedEnd(before->raw);
        blank = blank || trimmed.size() != before->raw.size();
        before->raw = trimmed;
    }
    if (after != nullptr) {
        const QString trimmed = TrimmedStart(after->raw);
        blank = blank || trimmed.size() != after->raw.size();
        after->raw = trimmed;
    }
    // A zone between two parts leaves one blank between them.
    const auto hasText = [](const Piece& p) { return !p.raw.isEmpty(); };
    const auto middle = pieces.begin() + static_cast<std::ptrdiff_t>(at);
    const bool between = std::any_of(pieces.begin(), middle, hasText) &&
                         std::any_of(middle + 1, pieces.end(), hasText);
    *middle = {PieceKind::Literal, blank && between ? QStringLiteral(" ") : QString(), {}};
    std::erase_if(pieces, [](const Piece& p) { return p.raw.isEmpty(); });
}

}  // namespace

QString LongTimePatternForFiles(QStringView pattern) {
    std::vector<Piece> pieces = Split(pattern);
    for (std::size_t i = 0; i < pieces.size();) {
        if (IsField(pieces[i], u't')) {
            DropZone(pieces, i);
            i = 0;
        } else {
            ++i;
        }
    }

    bool hasSeconds = false;
    for (const Piece& piece : pieces) hasSeconds = hasSeconds || IsField(piece, u's');
    if (!hasSeconds) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!IsField(pieces[i], u'm')) continue;
            QString separator = SeparatorBetweenFields(Join(pieces),
                                                       u"hH"
                                                       u"m");
            if (separator.isEmpty()) separator = QStringLiteral(":");
            const auto after = pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            const auto seconds =
                pieces.insert(after, {PieceKind::Field, QStringLiteral("ss"), u's'});
            // Quoted again so that letters in the separator stay literal.
            QString quoted = separator;
            quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
            pieces.insert(seconds, {PieceKind::Quoted, u'\'' + quoted + u'\'', {}});
            break;
        }
    }
    return Join(pieces);
}

QString ShortDatePatternWithFullYear(QStringView pattern) {
    std::vector<Piece> pieces = Split(pattern);
    for (Piece& piece : pieces) {
        if (IsField(piece, u'y') && piece.raw.size() == 2) piece.raw = QStringLiteral("yyyy");
    }
    return Join(pieces);
}

QString SeparatorBetweenFields(QStringView pattern, QStringView fields) {
    const std::vector<Piece> pieces = Split(pattern);
    QString separator;
    bool inside = false;
    for (const Piece& piece : pieces) {
        const bool wanted = piece.kind == PieceKind::Field && fields.contains(piece.letter);
        if (wanted) {
            if (inside) return separator;
            inside = true;
        } else if (inside) {
            if (piece.kind == PieceKind::Field) return {};
            separator += Unquoted(piece);
        }
    }
    return {};
}

QString FieldOrder(QStringView pattern) {
    QString order;
    for (const Piece& piece : Split(pattern)) {
        if (piece.kind == PieceKind::Field && !order.contains(piece.letter)) order += piece.letter;
    }
    return order;
}

}  // namespace tavorel
