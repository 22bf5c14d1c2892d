// The undo of a change of the history: planned from what its files hold now, confirmed,
// carried out by the core's pass as a change of its own, reported as the commands report their
// own failures (with the files left alone because something changed them since), then the file
// shown afresh.

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/failure_report.h"
#include "common/french_text.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/drop_behind.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/commands/folder_pass.h"
#include "core/history/history_undo.h"
#include "core/regional/timestamp_text.h"
#include "core/services/file_system.h"
#include "core/services/window_services.h"
#include "form1/form1.h"
#include "form1/undo_question.h"
#include "history/change_label.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"
#include "history/start_count.h"
#include "rules/rule_preview_model.h"

namespace tavorel {
namespace {

struct HistoryNews {
    std::string notice;
    std::vector<StartCount::Counted> interrupted;
};

// What the history has to say at the start, and the records of each change cut short that the
// user was not told of, whose files are then read to count what it wrote.
HistoryNews ReadHistoryNews(const History& history) {
    HistoryNews news{history.OpeningNotice(), {}};
    const std::vector<ChangeSummary> changes = history.Changes();
    for (const ChangeSummary& change : changes) {
        // Cut short, whether an undo of it stands over part of it since or not.
        if (change.ended || change.undoneBy || change.running || change.noticed) continue;
        StartCount::Counted counted{{change, std::nullopt, 0}, history.Files(change.id)};
        for (const ChangeSummary& other : changes) {
            if (change.header.undoes == other.id) counted.untold.takenBack = other;
        }
        news.interrupted.push_back(std::move(counted));
    }
    return news;
}

// How long the notice waits, where a command or a question of the window's stands, before it
// looks again.
constexpr int kNoticeRetryMs = 200;

// A report of the undo, with the files of the change that the history could not read back:
// never a success.
QString WithUnreadable(const QString& report, std::size_t unreadable) {
    if (unreadable == 0) return report;
    const QString text = QString::fromUtf8(FormFor(history_texts::kUnreadableRecords, unreadable))
                             .arg(Number(unreadable));
    return report.isEmpty() ? text : report + QStringLiteral("\n\n") + text;
}

}  // namespace

void Form1::UndoShortcut_Activated() {
    // In a text box, Ctrl+Z belongs to the box's own editing.
    if (dynamic_cast<TextBox*>(QApplication::focusWidget()) != nullptr) return;
    mnuAnnuler_Click();
}

bool Form1::CanUndoNewest() const { return NewestStanding(history_->history()).has_value(); }

void Form1::mnuAnnuler_Click() {
    if (CommandRunning()) return;
    const auto newest = NewestStanding(history_->history());
    if (newest) UndoChange(newest->id, true);
}

void Form1::UndoChange(ChangeId change, bool newest) {
    const RunningCommand running(commandRunning_);
    // A million files' records read back and checked, the undo's pass and the question's folder
    // made of them, off the window's thread, which only paints meanwhile.
    auto plan =
        AnsweringWait([&] { return PlanUndo(history_->history(), change, services_.fileSystem); });
    if (!plan) return;
    const ChangeKind kind = plan->change.header.kind;
    if (plan->toPutBack.empty()) return TellNothingToPutBack(*plan);
    if (!ConfirmUndo(*plan, newest)) return DropBehind(std::move(plan));
    const History& planned = history_->history();
    const std::size_t toPutBack = plan->toPutBack.size();
    auto result = RunCommandPass(std::move(plan->toPutBack), PassWrite::Undo(kind),
                                 UndoChangeLabel(plan->change.header.label), change,
                                 plan->change.header.folder);
    if (!result) return;
    // The change is taken back once the undo went over every file it was to put back, whether
    // it wrote any or found them all back already. An undo cut short (a stop, the program's
    // end, a history that could no longer record) leaves the change standing, partly undone:
    // undoing it again puts back the rest. The undo is marked in the history that holds the
    // change, unless that one could not be written and the undo went to memory, where the
    // change's number may name another.
    const bool wentOverAll = !result->journalFailed && result->done >= toPutBack;
    if (wentOverAll && &history_->history() == &planned) {
        history_->history().MarkUndone(change, lastBegun_);
    }
    if (ending_) return;
    ShowFileAgain();
    ReportUndo(*result, toPutBack, kind, plan->unreadable, plan->leftAlone);
    // What the undo's pass changed, a million files maybe, is freed on a thread of its own,
    // nobody waiting: the undo is done once told.
    DropBehind(std::move(result));
}

// No file to put back: each is left alone with its reason, or the change has nothing left of
// it to take back (its files are back already, or it was cut short before writing any), and it
// is taken back, so that Ctrl+Z goes on past it.
void Form1::TellNothingToPutBack(const UndoPlan& plan) {
    const ChangeKind kind = plan.change.header.kind;
    const std::size_t total = plan.leftAlone.size();
    PassResult nothing;
    nothing.failures = plan.leftAlone;
    const QString report =
        WithUnreadable(PassReport(nothing, kind, total, total != 1), plan.unreadable);
    if (!report.isEmpty()) return ReportFailure(report);
    history_->history().MarkUndone(plan.change.id,
                                   plan.change.partlyUndoneBy.value_or(kNoUndoNeeded));
    if (plan.alreadyBack == 0) {
        return ReportFailure(QString::fromUtf8(history_texts::kNothingToUndo));
    }
    (void)services_.messageBox.Show(
        Counted(history_texts::kAllBack, static_cast<long long>(plan.alreadyBack)).toStdString(),
        MessageStyle::OkOnly, "");
}

bool Form1::ConfirmUndo(const UndoPlan& plan, bool newest) {
    const auto timeText = [this](FILETIME time) {
        const TimestampTexts pieces = TimestampPieces(time);
        return QString::fromStdString(pieces.date) + QLatin1Char(' ') +
               QString::fromStdString(pieces.time);
    };
    std::optional<std::pair<QString, QString>> older;
    if (!newest) older = ChangeNameAndDate(plan.change.id);
    return services_.messageBox.Show(UndoQuestion(plan, timeText, older).toStdString(),
                                     MessageStyle::YesNoExclamation,
                                     texts::kUndoTitle) == MessageAnswer::Yes;
}

void Form1::ReportUndo(const PassResult& result, std::size_t total, ChangeKind kind,
                       std::size_t unreadable, const std::vector<PassFailure>& leftAlone) {
    QString report = WithUnreadable(PassReport(result, kind, total, total != 1), unreadable);
    if (!leftAlone.empty()) {
        FolderFailures left;
        for (const PassFailure& file : leftAlone) {
            left.Add(ShownName(file.path), ChangedSinceReason(file));
        }
        const QString told = left.Listed(history_texts::kLeftAlone);
        report = report.isEmpty() ? told : report + QStringLiteral("\n\n") + told;
    }
    if (!report.isEmpty()) return ReportFailure(report);
    PlayFeedbackSound(kind == ChangeKind::Times ? "succes.wav" : "Ok.wav");
}

std::pair<QString, QString> Form1::ChangeNameAndDate(ChangeId change) const {
    for (const ChangeSummary& summary : history_->history().Changes()) {
        if (summary.id != change) continue;
        return {QString::fromStdString(summary.header.label),
                LocalTimeText(services_.regional, services_.timeZone, summary.started)};
    }
    return {};
}

// The file selected is read again. In folder mode the boxes hold what the user prepares for
// the whole folder, and are left as they are.
void Form1::ShowFileAgain() {
    if (Check1->isChecked() || File1->selectedIndex() < 0) return;
    ShowSelectedFile();
}

void Form1::TellOfHistory() {
    History& history = history_->history();
    // Opening the history waits for the disk, and its records are read: off the window's
    // thread, which keeps painting meanwhile.
    HistoryNews news = AnsweringWait([&history] { return ReadHistoryNews(history); });
    if (!news.notice.empty()) {
        (void)services_.messageBox.Show(news.notice, MessageStyle::OkExclamation, "");
    }
    if (news.interrupted.empty() || ending_) return;
    // Counting what a change cut short wrote reads each of its files: on threads of their own,
    // the window taking the user's input meanwhile, through file systems of the count's own.
    // One that lends no second instance (a test's files in memory) is the window's own, used
    // by one thread at a time: the count is made while the window waits.
    std::unique_ptr<FileSystem> reader = services_.fileSystem.Another();
    if (!reader) {
        const FileSystem& shared = services_.fileSystem;
        std::vector<UntoldChange> untold = AnsweringWait([&news, &shared] {
            std::vector<UntoldChange> counted;
            for (StartCount::Counted& change : news.interrupted) {
                change.untold.written = WrittenFiles(change.untold.change, change.records, shared);
                counted.push_back(std::move(change.untold));
            }
            return counted;
        });
        return SayInterrupted(untold);
    }
    startCount_ =
        std::make_unique<StartCount>(std::move(news.interrupted), std::move(reader), [this] {
            QMetaObject::invokeMethod(
                this, [this] { SayStartCount(); }, Qt::QueuedConnection);
        });
}

bool Form1::HistoryNewsPending() const { return startCount_ != nullptr; }

void Form1::AwaitStartCount() {
    // The count reads the files that a write may change: the write waits for it, the window
    // answering meanwhile, so that the count tells what the files held at the start.
    if (!startCount_ || startCount_->Done()) return;
    StartCount& count = *startCount_;
    (void)AnsweringWait([&count] {
        count.Wait();
        return true;
    });
}

void Form1::SayStartCount() {
    if (!startCount_ || ending_) return;
    // Said between the user's commands, questions and waits, never over them.
    if (CommandRunning() || QApplication::activeModalWidget() != nullptr ||
        answering_wait::Waiting()) {
        QTimer::singleShot(kNoticeRetryMs, this, [this] { SayStartCount(); });
        return;
    }
    const std::vector<UntoldChange> untold = startCount_->Take();
    startCount_.reset();
    SayInterrupted(untold);
}

void Form1::SayInterrupted(const std::vector<UntoldChange>& untold) {
    History& history = history_->history();
    const std::vector<ChangeSummary> now = history.Changes();
    for (const UntoldChange& told : untold) {
        const ChangeSummary& change = told.change;
        const std::size_t written = told.written;
        const auto standing = std::find_if(
            now.begin(), now.end(),
            [&told](const ChangeSummary& other) { return other.id == told.change.id; });
        // Dropped from the history since, or told of by another window.
        if (standing == now.end() || standing->noticed) continue;
        // Undone by the user since the count began: what the notice would offer is done.
        if (standing->undoneBy || standing->partlyUndoneBy != change.partlyUndoneBy) {
            history.MarkNoticed(change.id);
            continue;
        }
        const auto nameAndDate = [this](const ChangeSummary& summary) {
            return std::pair{
                QString::fromStdString(summary.header.label),
                LocalTimeText(services_.regional, services_.timeZone, summary.started)};
        };
        const auto [name, date] = nameAndDate(change);
        const QString folder = ShownName(change.header.folder);
        QString text;
        if (written == 0) {
            text = QString::fromUtf8(history_texts::kInterruptedNothingWritten)
                       .arg(name, date, folder);
        } else if (told.takenBack) {
            const auto [takenName, takenDate] = nameAndDate(*told.takenBack);
            text = QString::fromUtf8(FormFor(history_texts::kInterruptedUndo, written))
                       .arg(takenName, takenDate, folder, Number(written));
        } else {
            text = QString::fromUtf8(FormFor(history_texts::kInterrupted, written))
                       .arg(name, date, folder, Number(written));
        }
        (void)services_.messageBox.Show(text.toStdString(), MessageStyle::OkExclamation, "");
        // The end asked meanwhile closed the box unread, and the next would not show: both are
        // said at the next start.
        if (ending_) return;
        history.MarkNoticed(change.id);
    }
}

}  // namespace tavorel
