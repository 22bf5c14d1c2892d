// The attribute command and the Properties sheet.

#include <QCheckBox>
#include <QToolButton>

#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "core/attribute_flags.h"
#include "core/last_change.h"
#include "core/number_reading.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"
#include "long_pass.h"
#include "text_box.h"

namespace tavorel {

void Form1::ModifAttrib_Click() {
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
    const QString path = txtFichier->text();
    if (path.isEmpty()) {
        ShowMessage(texts::kNothingSelected);
        return false;
    }
    ChangeRecorder change(fileSystem_, ChangeKind::Attributes);
    change.Before(path.toStdString());
    const FileFailure failure = ApplyAttributes();
    KeepLastChange(change.Finish());
    const QString report = AttributesWritingMessage(path, failure);
    if (!report.isEmpty()) ReportFailure(report);
    return failure == FileFailure::None;
}

bool Form1::ModifyFolderAttributes() {
    const long long lastIndex = ReadLeadingNumber(Text3->text().toStdString()) - 1;
    const FolderFailures failures = ApplyFolderAttributes(lastIndex);
    if (ending_) return false;
    if (!failures.empty()) ReportFailure(failures.Message(static_cast<int>(lastIndex + 1)));
    return failures.empty();
}

FolderFailures Form1::ApplyFolderAttributes(long long lastIndex) {
    FolderFailures failures;
    ChangeRecorder change(fileSystem_, ChangeKind::Attributes);
    LongPass pass(passProgress, static_cast<int>(lastIndex + 1));
    fileSystem_.BeginBatch();
    for (long long index = 0; index <= lastIndex && !ending_; ++index) {
        if (!File1->setSelectedIndex(static_cast<int>(index))) break;
        txtFichier->setText(SelectedFilePath());
        change.Before(txtFichier->text().toStdString(), StateOf(txtFichier->text()));
        const FileFailure failure = ApplyAttributes();
        if (failure != FileFailure::None) failures.Add(txtFichier->text(), failure);
        pass.Step(static_cast<int>(index + 1));
    }
    // What the files hold is read while the batch still knows their hidden names, which spares
    // a reading of the folder's list for each file.
    LastChange done = change.Finish();
    // The folder's list of hidden names is written once, now: if it cannot be, the hidden
    // choice reached none of the files.
    const PathFailure listFailure = fileSystem_.EndBatch();
    if (!listFailure.ok()) {
        failures.Add(QString::fromStdString(listFailure.path), listFailure.failure);
        done = change.Finish();
    }
    KeepLastChange(std::move(done));
    return failures;
}

FileFailure Form1::ApplyAttributes() {
    const int value = AttributeValueFromFlags(Check5->isChecked(), Check6->isChecked());
    return fileSystem_.WriteAttributes(txtFichier->text().toStdString(), value);
}

void Form1::Command1_Click() {
    propertiesPath_ = txtFichier->text();
    if (propertiesPath_.isEmpty()) {
        ShowMessage(texts::kNothingSelected);
    } else {
        services_.propertiesSheet.Open(propertiesPath_.toStdString());
    }
    Command1->setFocus();
}

}  // namespace tavorel
