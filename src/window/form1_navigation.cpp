// Folder navigation: the three lists kept in step, the file count and the folder mode.

#include <QCheckBox>
#include <QDir>

#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "core/join_path.h"
#include "form1.h"
#include "text_box.h"

namespace tavorel {

void Form1::Drive1_Change() {
    // A drive that is not ready leaves everything on the previous folder, without a word.
    if (!Dir1->setPathToDrive(Drive1->drive())) return;
    WriteFileCount();
    SelectFirstFile();
}

void Form1::Dir1_Change() {
    File1->setFolder(Dir1->path());
    SelectFirstFile();
    WriteFileCount();
}

void Form1::Dir1_Click() {
    SelectFirstFile();
    WriteFileCount();
}

void Form1::File1_PathChange() {
    SelectFirstFile();
    WriteFileCount();
    if (File1->selectedFileName().isEmpty()) {
        ClearPathAndSummaries();
        Check1->setChecked(false);
    }
}

void Form1::Check1_Click() {
    if (!Check1->isChecked()) return;
    ClearPathAndSummaries();
    WriteFileCount();
}

void Form1::SelectFirstFile() {
    if (File1->count() != 0) (void)File1->setSelectedIndex(0);
}

void Form1::WriteFileCount() { Text3->setText(QString::number(File1->count())); }

void Form1::ClearPathAndSummaries() {
    txtFichier->setText(QString());
    Sadate->setText(QString());
    Text1->setText(QString());
    Text2->setText(QString());
}

// The folder as the system writes it ("C:\Users\ana" on Windows; the lists hold '/'), then '/'
// and the file's name, as every command builds the path: "C:\Users\ana/notes.txt".
QString Form1::SelectedFilePath() const {
    const QString folder = QDir::toNativeSeparators(Dir1->path());
    return QString::fromStdString(
        JoinPath(folder.toStdString(), File1->selectedFileName().toStdString()));
}

}  // namespace tavorel
