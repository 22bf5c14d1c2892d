// Folder navigation: the three lists kept in step, the file count and the folder mode.

#include <QCheckBox>
#include <QDir>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "core/text/join_path.h"
#include "form1/form1.h"

namespace tavorel {

void Form1::Drive1_Change() {
    if (CommandRunning()) return;
    // A drive that is not ready leaves everything on the previous folder, without a word.
    if (!Dir1->setPathToDrive(Drive1->drive())) return;
    WriteFileCount();
    SelectFirstFile();
}

void Form1::Dir1_Change() {
    if (CommandRunning()) return;
    File1->setFolder(Dir1->path());
    SelectFirstFile();
    WriteFileCount();
}

void Form1::Dir1_Click() {
    if (CommandRunning()) return;
    SelectFirstFile();
    WriteFileCount();
}

void Form1::File1_PathChange() {
    if (CommandRunning()) return;
    ShowCreationSettable();
    SelectFirstFile();
    WriteFileCount();
    if (File1->selectedFileName().isEmpty()) {
        ClearPathAndSummaries();
        Check1->setChecked(false);
    }
}

void Form1::Check1_Click() {
    if (CommandRunning() || !Check1->isChecked()) return;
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
// and the file's name as the system listed it, as every command builds the path:
// "C:\Users\ana/notes.txt".
std::string Form1::ShownFolder() const {
    return SystemPath(QDir::toNativeSeparators(Dir1->path()));
}

std::string Form1::SelectedFilePath() const {
    const ListedFile* selected = File1->selectedFile();
    return JoinPath(ShownFolder(), selected != nullptr ? selected->name : std::string());
}

void Form1::ShowCreationSettable() {
    const std::string folder = SystemPath(QDir::toNativeSeparators(File1->folder()));
    creationSettable_ = services_.fileSystem.CanSetCreationTime(folder) != CreationTimeSupport::No;
    const QString tip = creationSettable_ ? QString() : QString::fromUtf8(texts::kTipCreationKept);
    for (TextBox* box : {txtDateCreation, txtHeureCreation}) {
        box->setReadOnly(!creationSettable_);
        box->setToolTip(tip);
        // Greyed as a disabled box would be, yet still read by a screen reader and showing its
        // tool tip, which a disabled box does not.
        QPalette greyed;
        if (!creationSettable_) {
            greyed = box->parentWidget()->palette();
            greyed.setColor(QPalette::Text, greyed.color(QPalette::Disabled, QPalette::Text));
            greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
        }
        box->setPalette(greyed);
    }
}

}  // namespace tavorel
