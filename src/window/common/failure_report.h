#pragma once

// What the user is told when files could not be changed: the reason in French, and for a
// folder-wide pass one message that counts the failures and names the first few.

#include <QString>
#include <QStringList>

#include "core/services/file_system_values.h"
#include "core/text/counted_text.h"

namespace tavorel {

[[nodiscard]] QString ReasonText(FileFailure failure);
// what, the path, then the reason, one a line.
[[nodiscard]] QString FailureMessage(const char* what, const QString& path, FileFailure failure);
[[nodiscard]] QString FailureMessage(const char* what, const QString& path, const QString& reason);
// What one file's write of its times, or of its attributes, tells the user; "" when it all
// went well.
[[nodiscard]] QString TimesWritingMessage(const QString& path, const TimesWriting& written);
[[nodiscard]] QString AttributesWritingMessage(const QString& path, FileFailure failure);

class FolderFailures {
  public:
    void Add(const QString& path, FileFailure failure);
    void Add(const QString& path, const QString& reason);
    // One file of a pass that wrote times: a failure, or a creation time the disk kept.
    void AddTimes(const QString& path, const TimesWriting& written);
    void AddCreationKept() { ++creationKept_; }
    [[nodiscard]] bool empty() const { return count_ == 0 && creationKept_ == 0; }
    [[nodiscard]] QString Message(int total) const;
    // The files alone, under `heading`, whose %1 is their number.
    [[nodiscard]] QString Listed(const CountedText& heading) const;

  private:
    static constexpr int kNamed = 5;
    int count_ = 0;
    int creationKept_ = 0;
    QStringList named_;
};

}  // namespace tavorel
