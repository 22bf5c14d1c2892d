/*
 * Answers questions about the layout of a date or time pattern. Split cuts the pattern into
 * fields, quoted text and other literals, and each public function walks those pieces from left to
 * right. Pieces keep their quotes until Unquoted takes them off, when the text is put into a
 * result.
 */
#include "locale_pattern.h"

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

// Needs both letters, in either case, so a lone 'a' is no match. Split asks this before it gathers
// runs of one letter, or "AP" would become two fields, 'A' and 'P'.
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
                    // A doubled quote does not end the text: 'o''clock' stays one piece.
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
            // A lone 'A' gets the same letter as "AP", so callers have one marker to look for.
            const QChar letter = c == u'A' ? QChar(u'a') : c;
            pieces.push_back({PieceKind::Field, pattern.mid(start, i - start).toString(), letter});
        } else {
            while (i < pattern.size() && pattern[i] != u'\'' && !IsPatternLetter(pattern[i])) ++i;
            pieces.push_back({PieceKind::Literal, pattern.mid(start, i - start).toString(), {}});
        }
    }
    return pieces;
}

QString Unquoted(const Piece& piece) {
    if (piece.kind != PieceKind::Quoted) return piece.raw;
    QString inner = piece.raw.mid(1);
    // An unclosed quote runs to the end of the pattern, so there may be no closing one to drop.
    if (inner.endsWith(u'\'')) inner.chop(1);
    return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
}

}  // namespace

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
            // A field outside `fields` in between means the two are not neighbours: "h:mm:ss" with
            // "hs" gives an empty string.
            if (piece.kind == PieceKind::Field) return {};
            separator += Unquoted(piece);
        }
    }
    return {};
}

QString TextAfterLastField(QStringView pattern) {
    QString text;
    for (const Piece& piece : Split(pattern)) {
        // Each field clears what was gathered, so only the text after the last one remains: "h:mm
        // 'Uhr'" gives " Uhr". A pattern without fields comes back whole, unquoted.
        text = piece.kind == PieceKind::Field ? QString() : text + Unquoted(piece);
    }
    return text;
}

QString FieldOrder(QStringView pattern) {
    QString order;
    for (const Piece& piece : Split(pattern)) {
        // The comparison minds case, which keeps 'M' and 'm' apart.
        if (piece.kind == PieceKind::Field && !order.contains(piece.letter)) order += piece.letter;
    }
    return order;
}

}  // namespace tavorel
