#pragma once

// « Historique des modifications »: the changes the history keeps, newest first, with their
// date, name, folder, number of files and state; the files of the change selected, each value
// before and after; « Défaire… », which hands the change to the window's undo (the same
// question as Ctrl+Z's), and « Fermer ». The dialog reads the history and writes nothing
// itself.

#include <QDialog>
#include <functional>
#include <vector>

#include "core/history/history.h"
#include "core/regional/regional.h"
#include "core/time/time_zone.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tavorel {

struct HistoryDialogServices {
    const History& history;
    const Regional& regional;
    const TimeZone& timeZone;
    // Whether the history is kept on disk, or only until the program ends.
    bool onDisk = true;
};

class HistoryDialog : public QDialog {
  public:
    HistoryDialog(const HistoryDialogServices& services, QWidget* parent);

    // « Défaire… » on the change selected; `newest` when it is the one Ctrl+Z undoes. The
    // dialog shows the history anew afterwards.
    std::function<void(ChangeId change, bool newest)> undo;

    // Reads the history again, keeping the selection where it can.
    void Refresh();

    // The controls, for the tests.
    QTreeWidget* changes = nullptr;
    QTreeWidget* files = nullptr;
    QLabel* keeps = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* closeButton = nullptr;

  private:
    void CreateControls();
    void ShowFiles();
    void Undo_Click();
    [[nodiscard]] QString TimeText(FILETIME utc) const;

    HistoryDialogServices services_;
    std::vector<ChangeSummary> shown_;
};

}  // namespace tavorel
