// « Modifier selon une règle… »: opens the dialog over the folder shown; what it writes is a
// change of the history, recorded as it is written.

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <memory>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/file_list_box.h"
#include "core/regional/regional.h"
#include "core/services/capture_date_reader.h"
#include "core/services/window_services.h"
#include "core/time/time_zone.h"
#include "form1/form1.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"
#include "rules/rule_dialog.h"

namespace tavorel {

void Form1::ShowFileListMenu(QPoint at) {
    QMenu menu;
    QAction* rule = menu.addAction(QString::fromUtf8(texts::kMenuRule));
    QAction* history = menu.addAction(QString::fromUtf8(history_texts::kMenuHistory));
    QAction* chosen = menu.exec(File1->viewport()->mapToGlobal(at));
    if (chosen == rule) mnuRegle_Click();
    if (chosen == history) mnuHistorique_Click();
}

void Form1::RuleShortcut_Activated() {
    // In a text box, Ctrl+R is left to the box.
    if (dynamic_cast<TextBox*>(QApplication::focusWidget()) != nullptr) return;
    mnuRegle_Click();
}

void Form1::mnuRegle_Click() {
    // Window-modal and shown at once: the handler returns, and the dialog hands back what it
    // writes as it writes it.
    if (CommandRunning()) return;
    const std::string file = File1->selectedFile() != nullptr ? SelectedFilePath() : std::string();
    auto* dialog = new RuleDialog({services_.fileSystem, services_.timeZone, services_.regional,
                                   services_.messageBox, services_.captureDates},
                                  ShownFolder(), file, Check1->isChecked(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ruleDialog_ = dialog;
    dialog->keepWriting = [this] { return !ending_; };
    dialog->beginChange = [this](const std::string& label) -> PassJournal* {
        AwaitStartCount();
        const auto change = history_->Begin({ChangeKind::Times, label, ShownFolder(), {}});
        if (!change) return nullptr;
        ruleJournal_ = std::make_unique<HistoryJournal>(history_->history(), *change);
        return ruleJournal_.get();
    };
    dialog->goOnWithoutHistory = [this] { return history_->GoOnWithoutDisk(); };
    dialog->onWritten = [this](const LastChange&) { ShowFileAgain(); };
    dialog->open();
}

}  // namespace tavorel
