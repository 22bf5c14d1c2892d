#include "common/french_text.h"

namespace tavorel {

QString Quoted(const QString& text) {
    return QStringLiteral("«\u202F") + text + QStringLiteral("\u202F»");
}

QString Counted(const CountedText& text, long long count) {
    return QString::fromUtf8(FormFor(text, count < 0 ? 0 : static_cast<std::uint64_t>(count)))
        .arg(count);
}

}  // namespace tavorel
