// « Historique des modifications… »: the dialog over the window, whose « Défaire… » is the
// window's own undo of the change chosen.

#include <QApplication>

#include "common/text_box.h"
#include "form1/form1.h"
#include "history/history_dialog.h"
#include "history/history_keeper.h"

namespace tavorel {

void Form1::HistoryShortcut_Activated() {
    // In a text box, Ctrl+H is left to the box.
    if (dynamic_cast<TextBox*>(QApplication::focusWidget()) != nullptr) return;
    mnuHistorique_Click();
}

void Form1::mnuHistorique_Click() {
    if (CommandRunning()) return;
    HistoryDialog dialog(
        {history_->history(), services_.regional, services_.timeZone, history_->onDisk()}, this);
    historyDialog_ = &dialog;
    dialog.undo = [this](ChangeId change, bool newest) { UndoChange(change, newest); };
    dialog.exec();
}

}  // namespace tavorel
