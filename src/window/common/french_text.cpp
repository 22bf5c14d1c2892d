/*
 * Puts names and counts into the window's French texts.
 */
#include "common/french_text.h"

namespace tavorel {

QString Quoted(const QString& text) {
    return QStringLiteral("«\u202F") + text + QStringLiteral("\u202F»");
}

QString Number(std::uint64_t count) { return QString::fromUtf8(CountDigits(count)); }

QString Counted(const CountedText& text, long long count) {
    // Clamped before the cast, which would turn -1 into a huge count.
    const std::uint64_t counted = count < 0 ? 0 : static_cast<std::uint64_t>(count);
    return QString::fromUtf8(FormFor(text, counted)).arg(Number(counted));
}

}  // namespace tavorel
