#include "failure_report.h"

#include "form1_texts.h"

namespace tavorel {

QString ReasonText(FileFailure failure) {
    switch (failure) {
        case FileFailure::None:
            return {};
        case FileFailure::NotFound:
            return QString::fromUtf8(texts::kReasonNotFound);
        case FileFailure::AccessDenied:
            return QString::fromUtf8(texts::kReasonAccessDenied);
        case FileFailure::ReadOnlyMedium:
            return QString::fromUtf8(texts::kReasonReadOnlyMedium);
        case FileFailure::NotSupported:
            return QString::fromUtf8(texts::kReasonNotSupported);
        case FileFailure::NameStartsWithDot:
            return QString::fromUtf8(texts::kReasonNameStartsWithDot);
        case FileFailure::Other:
            break;
    }
    return QString::fromUtf8(texts::kReasonOther);
}

QString FailureMessage(const char* what, const QString& path, FileFailure failure) {
    QString message =
        QString::fromUtf8(what) + QStringLiteral("\n« ") + path + QStringLiteral(" »");
    if (failure != FileFailure::None)
        message += QStringLiteral("\nRaison : ") + ReasonText(failure);
    return message;
}

void FolderFailures::Add(const QString& path, FileFailure failure) {
    ++count_;
    if (named_.size() < kNamed) {
        named_ << QStringLiteral("« ") + path + QStringLiteral(" » : ") + ReasonText(failure);
    }
}

QString FolderFailures::Message(int total) const {
    QStringList lines;
    if (count_ > 0) {
        // Each arg fills the lowest-numbered marker left: count_ first, then total.
        lines << QString::fromUtf8(texts::kFolderTimesFailed).arg(count_).arg(total);
        lines << named_;
        // With 8 failures, 5 are named and this line reports the other 3.
        if (count_ > named_.size()) {
            lines << QString::fromUtf8(texts::kAndOthers).arg(count_ - named_.size());
        }
    }
    if (creationKept_ > 0) {
        lines << QString::fromUtf8(texts::kFolderCreationKept).arg(creationKept_);
    }
    // With nothing recorded there are no lines, and the result is empty.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavorel
