/*
 * Turns the outcome of changing files into the French messages the user reads. ReasonText gives a
 * failure its sentence, FailureMessage stacks the problem, the quoted path and that reason, and
 * the two writing messages pick the right heading for a single file. FolderFailures gathers
 * failures over a pass through its Add methods; Message or Listed then makes one text of them,
 * naming the first few and counting the rest.
 */
#include "common/failure_report.h"

#include "common/french_text.h"
#include "common/window_texts.h"

namespace tavorel {

QString ReasonText(FileFailure failure) {
    // There is no default label, so a compiler that warns of unhandled enumerators points here
    // when FileFailure gains one. Other leaves the switch for the general reason.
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
        case FileFailure::Replaced:
            return QString::fromUtf8(texts::kReasonReplaced);
        case FileFailure::DiskFull:
            return QString::fromUtf8(texts::kReasonDiskFull);
        case FileFailure::NoFileSlots:
            return QString::fromUtf8(texts::kReasonNoFileSlots);
        case FileFailure::ListOfAnotherUser:
            return QString::fromUtf8(texts::kReasonListOfAnotherUser);
        case FileFailure::TimeOutOfRange:
            return QString::fromUtf8(texts::kReasonTimeOutOfRange);
        case FileFailure::PathTooLong:
            return QString::fromUtf8(texts::kReasonPathTooLong);
        case FileFailure::Other:
            break;
    }
    return QString::fromUtf8(texts::kReasonOther);
}

QString FailureMessage(const char* what, const QString& path, FileFailure failure) {
    return FailureMessage(what, path, ReasonText(failure));
}

QString FailureMessage(const char* what, const QString& path, const QString& reason) {
    QString message = QString::fromUtf8(what) + QStringLiteral("\n") + Quoted(path);
    // An empty reason drops its lead too; callers pass FileFailure::None for headings that need no
    // explanation.
    if (!reason.isEmpty())
        message += QStringLiteral("\n") + QString::fromUtf8(texts::kReasonLead) + reason;
    return message;
}

// Gives one message at most: a failure of the access and write times is told before one of the
// creation time.
QString TimesWritingMessage(const QString& path, const TimesWriting& written) {
    if (written.accessAndWrite != FileFailure::None)
        return FailureMessage(texts::kTimesNotChanged, path, written.accessAndWrite);
    if (written.creation == FileFailure::NotSupported)
        return FailureMessage(texts::kCreationNotSettable, path, FileFailure::None);
    if (written.creation != FileFailure::None)
        return FailureMessage(texts::kTimesNotChanged, path, written.creation);
    return {};
}

QString AttributesWritingMessage(const QString& path, FileFailure failure) {
    if (failure == FileFailure::NameStartsWithDot)
        return FailureMessage(texts::kStillHiddenByName, path, FileFailure::None);
    if (failure != FileFailure::None)
        return FailureMessage(texts::kAttributesNotChanged, path, failure);
    return {};
}

// Counts each call, even one with FileFailure::None, so callers test for success first, as
// AddTimes does.
void FolderFailures::Add(const QString& path, FileFailure failure) {
    Add(path, ReasonText(failure));
}

void FolderFailures::Add(const QString& path, const QString& reason) {
    ++count_;
    // count_ goes on rising after named_ is full, and their difference is the number left unnamed:
    // 8 failures name 5 and leave 3.
    if (named_.size() < kNamed) {
        named_ << Quoted(path) + QStringLiteral("\u202F: ") + reason;
    }
}

// A creation time the disk cannot set is counted apart, without its path, and only when the other
// times were written.
void FolderFailures::AddTimes(const QString& path, const TimesWriting& written) {
    if (written.accessAndWrite != FileFailure::None) {
        Add(path, written.accessAndWrite);
    } else if (written.creation == FileFailure::NotSupported) {
        AddCreationKept();
    } else if (written.creation != FileFailure::None) {
        Add(path, written.creation);
    }
}

// Leaves creationKept_ out, and writes the heading even for a count of 0.
QString FolderFailures::Listed(const CountedText& heading) const {
    QStringList lines{Counted(heading, count_)};
    lines << named_;
    if (count_ > named_.size()) lines << Counted(texts::kAndOthers, count_ - named_.size());
    return lines.join(QLatin1Char('\n'));
}

QString FolderFailures::Message(int total) const {
    QStringList lines;
    if (count_ > 0) {
        // Counted fills the lowest-numbered place with the failures, then arg fills the next with
        // the total, a negative one taken as 0.
        lines << Counted(texts::kFolderTimesFailed, count_)
                     .arg(Number(total < 0 ? 0 : static_cast<std::uint64_t>(total)));
        lines << named_;
        if (count_ > named_.size()) {
            lines << Counted(texts::kAndOthers, count_ - named_.size());
        }
    }
    if (creationKept_ > 0) {
        lines << Counted(texts::kFolderCreationKept, creationKept_);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavorel
