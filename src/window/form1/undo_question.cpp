#include "form1/undo_question.h"

#include "common/window_texts.h"
#include "controls/shown_name.h"
#include "core/commands/attribute_flags.h"
#include "history/history_texts.h"

namespace tavorel {
namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

// "Modifié le: 14/07/2010 08:15:30  →  25/12/2007 14:30:00": now, then once undone.
QString ValueLine(const char* label, const QString& now, const QString& back) {
    return T(label) + QLatin1Char(' ') + now + QStringLiteral("  →  ") + back;
}

QString YesNo(std::uint32_t attributes, std::uint32_t flag) {
    return T((attributes & flag) != 0 ? texts::kUndoYes : texts::kUndoNo);
}

QString ValueLines(const ChangeKind kind, const ChangedFile& file,
                   const std::function<QString(FILETIME)>& timeText) {
    if (kind == ChangeKind::Attributes) {
        const std::uint32_t now = file.after.attributes.value;
        const std::uint32_t back = file.before.attributes.value;
        return ValueLine(texts::kUndoReadOnly, YesNo(now, kReadOnlyAttribute),
                         YesNo(back, kReadOnlyAttribute)) +
               QStringLiteral("\n") +
               ValueLine(texts::kUndoHidden, YesNo(now, kHiddenAttribute),
                         YesNo(back, kHiddenAttribute));
    }
    const FileTimes& now = file.after.times.times;
    const FileTimes& back = file.before.times.times;
    return ValueLine(texts::kFrame1, timeText(now.creation), timeText(back.creation)) +
           QStringLiteral("\n") +
           ValueLine(texts::kFrame3, timeText(now.lastWrite), timeText(back.lastWrite)) +
           QStringLiteral("\n") +
           ValueLine(texts::kFrame2, timeText(now.lastAccess), timeText(back.lastAccess));
}

}  // namespace

QString UndoQuestion(const LastChange& change, const std::function<QString(FILETIME)>& timeText,
                     const std::optional<std::pair<QString, QString>>& older) {
    const bool times = change.kind == ChangeKind::Times;
    if (change.files.size() != 1) {
        if (older) {
            return T(times ? history_texts::kUndoTimesOfFiles
                           : history_texts::kUndoAttributesOfFiles)
                .arg(older->first, older->second, QString::number(change.files.size()));
        }
        return T(times ? texts::kUndoTimesOfFiles : texts::kUndoAttributesOfFiles)
            .arg(change.files.size());
    }
    const ChangedFile& file = change.files.front();
    const QString question =
        older ? T(times ? history_texts::kUndoTimesOfFile : history_texts::kUndoAttributesOfFile)
                    .arg(older->first, older->second)
              : T(times ? texts::kUndoTimesOfFile : texts::kUndoAttributesOfFile);
    return question + QStringLiteral("\n« ") + ShownName(file.path) + QStringLiteral(" »\n") +
           ValueLines(change.kind, file, timeText);
}

}  // namespace tavorel
