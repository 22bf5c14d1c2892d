#pragma once

#include <QComboBox>
#include <QString>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

// The drive list: the machine's drives, each shown by its display text with a drive icon.
// changed() is raised when the current drive changes, by the user or through setDrive(), and is
// emitted directly: the handler has run to its end when the statement that raised it returns.
class DriveListBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // Replaces the drives without raising changed(); the current drive stays when it is still
    // there, else the first drive becomes current.
    void setDrives(const std::vector<Drive>& drives);
    [[nodiscard]] QString drive() const;  // the current drive's root, "" when there is none
    // Makes `root` the current drive, raising changed() when it was not; false when no listed
    // drive has that root (nothing changes then).
    bool setDrive(const QString& root);
    // The root of the listed drive that holds `path` (the longest root that is a prefix of it,
    // folder by folder); "" when none does.
    [[nodiscard]] QString driveOf(const QString& path) const;

  signals:
    void changed();

  private:
    [[nodiscard]] std::vector<QString> roots() const;

    bool filling_ = false;
};

}  // namespace tavorel
