#include "history/change_label.h"

#include <QString>
#include <QStringList>

#include "common/french_text.h"
#include "history/history_texts.h"

namespace tavorel {
namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

// "+1 h", "-2 j 30 min": the parts that are not zero, signed once; "+0 s" for none.
QString OffsetText(const TimeOffset& offset) {
    QStringList parts;
    const std::pair<std::int64_t, const char*> units[] = {
        {offset.days, history_texts::kDays},
        {offset.hours, history_texts::kHours},
        {offset.minutes, history_texts::kMinutes},
        {offset.seconds, history_texts::kSeconds},
    };
    for (const auto& [count, unit] : units) {
        if (count != 0) parts << T(unit).arg(Number(static_cast<std::uint64_t>(count)));
    }
    if (parts.isEmpty()) parts << T(history_texts::kSeconds).arg(Number(0));
    return (offset.back ? QStringLiteral("-") : QStringLiteral("+")) + parts.join(QLatin1Char(' '));
}

}  // namespace

std::string RuleChangeLabel(const TimeRule& rule) {
    QString what;
    switch (rule.kind) {
        case RuleKind::Offset:
            what = T(history_texts::kOffsetRule).arg(OffsetText(rule.offset));
            break;
        case RuleKind::NameDate:
            what = T(history_texts::kNameRule);
            break;
        case RuleKind::OtherFile:
            what = T(history_texts::kOtherFileRule);
            break;
        case RuleKind::CaptureDate:
            what = T(history_texts::kCaptureRule);
            break;
        case RuleKind::OtherFolder:
            what = T(history_texts::kOtherFolderRule);
            break;
        case RuleKind::OwnTime:
            what = T(history_texts::kOwnTimeRule);
            break;
    }
    return T(history_texts::kRuleChange).arg(what).toStdString();
}

std::string UndoChangeLabel(const std::string& undone) {
    return T(history_texts::kUndoChange).arg(QString::fromStdString(undone)).toStdString();
}

}  // namespace tavorel
