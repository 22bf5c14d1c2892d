#pragma once

// Tavorel's own properties dialog, shown where the desktop has no file manager to show its own.
// It reads the file once, when it opens: times and attributes through the same FileSystem,
// TimeZone and Regional as the main window, so that both show a file alike; owner, group,
// permissions and size through QFileInfo. Modeless; deletes itself when closed.

#include <QDialog>
#include <QString>

class QVBoxLayout;

#include "core/regional/regional.h"
#include "core/services/file_system_values.h"
#include "core/time/time_zone.h"

namespace tavorel {

class FileSystem;

class FilePropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    // path is the system's own bytes (a Linux name that is not UTF-8, a Windows name's WTF-8).
    FilePropertiesDialog(const std::string& path, const FileSystem& fileSystem,
                         const TimeZone& timeZone, const Regional& regional, QWidget* parent);

  private:
    void BuildProperties(const QString& path, const FileTimes& times, int attributes,
                         const FileDetails& details);
    void BuildFailure(const QString& path, FileFailure failure);
    void AddCloseButton(QVBoxLayout* layout);

    const TimeZone& timeZone_;
    const Regional& regional_;
};

// The local date and time of a UTC file time, as the main window shows a time stamp:
// short date, a blank, long time. Empty where the time lies outside the calendar's range.
[[nodiscard]] std::string LocalTimeText(FILETIME utc, const TimeZone& timeZone,
                                        const Regional& regional);

}  // namespace tavorel
