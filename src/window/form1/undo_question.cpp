#include "form1/undo_question.h"

#include "common/french_text.h"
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

// What the file holds now, which it must still hold, and what its write gives back.
QString ValueLines(const ChangeKind kind, const PassFile& file,
                   const std::function<QString(FILETIME)>& timeText) {
    const FileState& now = *file.mustStillHold;
    const PassWrite& back = *file.own;
    if (kind == ChangeKind::Attributes) {
        const std::uint32_t was = back.exactAttributes->value;
        return ValueLine(texts::kUndoReadOnly, YesNo(now.attributes.value, kReadOnlyAttribute),
                         YesNo(was, kReadOnlyAttribute)) +
               QStringLiteral("\n") +
               ValueLine(texts::kUndoHidden, YesNo(now.attributes.value, kHiddenAttribute),
                         YesNo(was, kHiddenAttribute));
    }
    const FileTimes& times = now.times.times;
    const auto line = [&](const char* label, FILETIME held, const std::optional<FILETIME>& put) {
        return ValueLine(label, timeText(held), timeText(put.value_or(held)));
    };
    return line(texts::kUndoCreation, times.creation, back.times.creation) + QStringLiteral("\n") +
           line(texts::kUndoLastWrite, times.lastWrite, back.times.lastWrite) +
           QStringLiteral("\n") +
           line(texts::kUndoLastAccess, times.lastAccess, back.times.lastAccess);
}

// The files that are not the undo's to write: those that an undo of the change cut short put
// back already, and those left alone because something changed them since, which the report
// then names.
QString NotTheUndosLines(const UndoPlan& plan) {
    QString lines;
    if (!plan.leftAlone.empty()) {
        lines += QStringLiteral("\n") + Counted(history_texts::kLeftAloneLine,
                                                static_cast<long long>(plan.leftAlone.size()));
    }
    if (plan.alreadyBack == 0) return lines;
    return lines + QStringLiteral("\n") +
           Counted(history_texts::kAlreadyBack, static_cast<long long>(plan.alreadyBack));
}

}  // namespace

QString UndoQuestion(const UndoPlan& plan, const std::function<QString(FILETIME)>& timeText,
                     const std::optional<std::pair<QString, QString>>& older) {
    const ChangeKind kind = plan.change.header.kind;
    const bool times = kind == ChangeKind::Times;
    if (plan.toPutBack.size() != 1) {
        const std::uint64_t count = plan.toPutBack.size();
        QString question = older
                               ? T(times ? history_texts::kUndoTimesOfFiles
                                         : history_texts::kUndoAttributesOfFiles)
                                     .arg(older->first, older->second, Number(count))
                               : T(times ? texts::kUndoTimesOfFiles : texts::kUndoAttributesOfFiles)
                                     .arg(Number(count));
        if (!plan.folder.folder.empty()) {
            question += QStringLiteral("\n") +
                        T(plan.folder.withSubfolders ? texts::kUndoTree : texts::kUndoFolder)
                            .arg(ShownName(plan.folder.folder));
        }
        return question + NotTheUndosLines(plan);
    }
    const PassFile& file = plan.toPutBack.front();
    const QString question =
        older ? T(times ? history_texts::kUndoTimesOfFile : history_texts::kUndoAttributesOfFile)
                    .arg(older->first, older->second)
              : T(times ? texts::kUndoTimesOfFile : texts::kUndoAttributesOfFile);
    return question + QStringLiteral("\n") + Quoted(ShownName(file.path)) + QStringLiteral("\n") +
           ValueLines(kind, file, timeText) + NotTheUndosLines(plan);
}

}  // namespace tavorel
