#include "form1/undo_question.h"

#include "common/french_text.h"
#include "common/window_texts.h"
#include "controls/shown_name.h"
#include "core/commands/attribute_flags.h"
#include "core/text/join_path.h"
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
    return ValueLine(texts::kUndoCreation, timeText(now.creation), timeText(back.creation)) +
           QStringLiteral("\n") +
           ValueLine(texts::kUndoLastWrite, timeText(now.lastWrite), timeText(back.lastWrite)) +
           QStringLiteral("\n") +
           ValueLine(texts::kUndoLastAccess, timeText(now.lastAccess), timeText(back.lastAccess));
}

}  // namespace

QString UndoQuestion(const LastChange& change, const std::function<QString(FILETIME)>& timeText,
                     const std::optional<std::pair<QString, QString>>& older) {
    const bool times = change.kind == ChangeKind::Times;
    if (change.files.size() != 1) {
        const std::uint64_t count = change.files.size();
        QString question = older
                               ? T(times ? history_texts::kUndoTimesOfFiles
                                         : history_texts::kUndoAttributesOfFiles)
                                     .arg(older->first, older->second, Number(count))
                               : T(times ? texts::kUndoTimesOfFiles : texts::kUndoAttributesOfFiles)
                                     .arg(Number(count));
        std::vector<std::string> paths;
        paths.reserve(change.files.size());
        for (const ChangedFile& file : change.files) paths.push_back(file.path);
        const CommonFolder folder = CommonFolderOf(paths);
        if (!folder.folder.empty()) {
            question += QStringLiteral("\n") +
                        T(folder.withSubfolders ? texts::kUndoTree : texts::kUndoFolder)
                            .arg(ShownName(folder.folder));
        }
        return question;
    }
    const ChangedFile& file = change.files.front();
    const QString question =
        older ? T(times ? history_texts::kUndoTimesOfFile : history_texts::kUndoAttributesOfFile)
                    .arg(older->first, older->second)
              : T(times ? texts::kUndoTimesOfFile : texts::kUndoAttributesOfFile);
    return question + QStringLiteral("\n") + Quoted(ShownName(file.path)) + QStringLiteral("\n") +
           ValueLines(change.kind, file, timeText);
}

}  // namespace tavorel
