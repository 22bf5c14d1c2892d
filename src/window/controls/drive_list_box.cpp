/*
 * Keeps the drives in a combo box, showing the display text and storing the root as item data, by
 * which drives are looked up. Index changes reach changed() through one connection, which filling_
 * silences while setDrives rebuilds the items.
 */
#include "controls/drive_list_box.h"

#include <QStyle>

#include "controls/folder_path.h"
#include "controls/shown_name.h"

namespace tavorel {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) emit changed();
    });
}

void DriveListBox::setDrives(const std::vector<Drive>& drives) {
    // Read before clear(), which removes the item that holds it.
    const QString kept = drive();
    filling_ = true;
    clear();
    // Drive carries no kind of medium, so every drive wears the hard-disk icon.
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    int keptIndex = 0;
    for (const Drive& d : drives) {
        const QString root = QtPath(d.root);
        // count() is the index the coming item will get: with two drives already added, the third
        // is 2.
        if (root == kept) keptIndex = count();
        addItem(icon, QString::fromStdString(d.display), root);
    }
    // Still under filling_, as this too can change the index.
    if (count() > 0) setCurrentIndex(keptIndex);
    filling_ = false;
}

QString DriveListBox::drive() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

bool DriveListBox::setDrive(const QString& root) {
    const int index = findData(root);
    if (index < 0) return false;
    setCurrentIndex(index);  // raises changed() through currentIndexChanged when it differs
    return true;
}

QString DriveListBox::driveOf(const QString& path) const { return LongestRootOf(path, roots()); }

std::vector<QString> DriveListBox::roots() const {
    std::vector<QString> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) all.push_back(itemData(i).toString());
    return all;
}

}  // namespace tavorel
