// The attribute command and the Properties sheet.

#include <QCheckBox>
#include <QToolButton>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/file_list_box.h"
#include "core/commands/attribute_flags.h"
#include "core/commands/folder_pass.h"
#include "core/services/window_services.h"
#include "form1/form1.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"

namespace tavorel {

void Form1::ModifAttrib_Click() {
    if (CommandRunning()) return;
    const RunningCommand running(commandRunning_);
    Check2->setChecked(false);
    Check3->setChecked(false);
    bool allChanged = false;
    if (!Check1->isChecked()) {
        allChanged = ModifyOneFileAttributes();
    } else if (ConfirmWholeFolder()) {
        allChanged = ModifyFolderAttributes();
    } else {
        Check1->setChecked(false);
        return;
    }
    if (ending_) return;
    for (QCheckBox* box : {Check1, Check2, Check3, Check5, Check6}) box->setChecked(false);
    if (allChanged) PlayFeedbackSound("Ok.wav");
}

bool Form1::ModifyOneFileAttributes() {
    if (txtFichier->text().isEmpty()) {
        ShowMessage(texts::kNothingSelected);
        return false;
    }
    const auto result =
        RunCommandPass(FileShown(), AttributesChoice(), history_texts::kAttributesChange);
    if (!result) return false;
    const QString report = PassReport(*result, ChangeKind::Attributes, 1, false);
    if (!report.isEmpty()) ReportFailure(report);
    return report.isEmpty();
}

bool Form1::ModifyFolderAttributes() {
    auto result =
        RunCommandPass(ListedFiles(), AttributesChoice(), history_texts::kAttributesChange);
    if (!result || ending_) return false;
    ShowLastFile(*result);
    const QString report = PassReport(*result, ChangeKind::Attributes, result->done, true);
    if (!report.isEmpty()) ReportFailure(report);
    const std::size_t files = result->change.files.size() + result->failures.size();
    DropAnswering(std::move(result), files);
    return report.isEmpty();
}

PassWrite Form1::AttributesChoice() const {
    const AttributeFlags chosen{Check5->isChecked(), Check6->isChecked()};
    return PassWrite::Attributes(AttributeValueFromFlags(chosen));
}

void Form1::Command1_Click() {
    if (CommandRunning()) return;
    if (txtFichier->text().isEmpty()) {
        ShowMessage(texts::kNothingSelected);
    } else {
        services_.propertiesSheet.Open(currentPath_);
    }
    Command1->setFocus();
}

}  // namespace tavorel
