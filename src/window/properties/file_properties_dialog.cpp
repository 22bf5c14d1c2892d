#include "file_properties_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "core/time/file_time.h"
#include "properties_texts.h"
#include "size_text.h"

namespace tavorel {

namespace texts = properties_texts;

namespace {

constexpr int kReadOnlyBit = 1;
constexpr int kHiddenBit = 2;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The caption without its colon names the field for screen readers.
QString AccessibleName(const char* caption) {
    return Text(caption).remove(QLatin1Char(':')).trimmed();
}

QString PermissionText(QFileDevice::Permissions permissions) {
    struct Bit {
        QFileDevice::Permission flag;
        char letter;
        int octal;
    };
    static constexpr Bit kBits[] = {
        {QFileDevice::ReadOwner, 'r', 0400}, {QFileDevice::WriteOwner, 'w', 0200},
        {QFileDevice::ExeOwner, 'x', 0100},  {QFileDevice::ReadGroup, 'r', 040},
        {QFileDevice::WriteGroup, 'w', 020}, {QFileDevice::ExeGroup, 'x', 010},
        {QFileDevice::ReadOther, 'r', 04},   {QFileDevice::WriteOther, 'w', 02},
        {QFileDevice::ExeOther, 'x', 01},
    };
    QString letters;
    int octal = 0;
    for (const Bit& bit : kBits) {
        const bool set = permissions.testFlag(bit.flag);
        letters += QLatin1Char(set ? bit.letter : '-');
        if (set) octal |= bit.octal;
    }
    return QStringLiteral("%1 (%2)").arg(letters).arg(octal, 3, 8, QLatin1Char('0'));
}

// A user or group without a name (no entry in the user database) is shown by its number.
QString NameOrId(const QString& name, uint id) {
    return name.isEmpty() ? QString::number(id) : name;
}

QString FailureText(const QString& name, FileFailure failure) {
    switch (failure) {
        case FileFailure::NotFound:
            return Text(texts::kNotFoundBefore) + name + Text(texts::kNotFoundAfter);
        case FileFailure::AccessDenied:
            return Text(texts::kDeniedBefore) + name + Text(texts::kDeniedAfter);
        default:
            return Text(texts::kUnreadableBefore) + name + Text(texts::kUnreadableAfter);
    }
}

QLineEdit* AddField(QFormLayout* form, const char* objectName, const char* caption,
                    const QString& value) {
    auto* field = new QLineEdit(value);
    field->setObjectName(QLatin1String(objectName));
    // Read-only rather than a label: the user can still select, copy and tab through the values.
    field->setReadOnly(true);
    field->setAccessibleName(AccessibleName(caption));
    field->setCursorPosition(0);
    // Wide enough for the whole value: a path or a time cut short would defeat the dialog.
    const QFontMetrics metrics(field->font());
    field->setMinimumWidth(std::min(metrics.horizontalAdvance(value) + 16, 640));
    auto* label = new QLabel(Text(caption));
    label->setBuddy(field);
    form->addRow(label, field);
    return field;
}

QCheckBox* AddFlag(QHBoxLayout* row, const char* objectName, const char* caption, bool checked) {
    auto* box = new QCheckBox(Text(caption));
    box->setObjectName(QLatin1String(objectName));
    box->setChecked(checked);
    // Shown, not edited here: the main window is where attributes are changed.
    box->setEnabled(false);
    box->setAccessibleName(Text(caption));
    row->addWidget(box);
    return box;
}

}  // namespace

std::string LocalTimeText(FILETIME utc, const TimeZone& timeZone, const Regional& regional) {
    const std::optional<SYSTEMTIME> local = FileTimeToSystemTime(timeZone.UtcToLocal(utc));
    if (!local) return {};
    const DateTime value = DateTimeFromSystemTime(*local);
    return regional.BoxDate(value) + " " + regional.BoxTime(value);
}

FilePropertiesDialog::FilePropertiesDialog(const std::string& path, const FileSystem& fileSystem,
                                           const TimeZone& timeZone, const Regional& regional,
                                           QWidget* parent)
    : QDialog(parent), timeZone_(timeZone), regional_(regional) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    const QString qtPath = QString::fromStdString(path);
    setWindowTitle(Text(texts::kTitlePrefix) + ShownText(QFileInfo(qtPath).fileName()));

    const TimesReading times = fileSystem.ReadTimes(path);
    if (!times.ok()) {
        BuildFailure(qtPath, times.failure);
        return;
    }
    const AttributesReading attributes = fileSystem.ReadAttributes(path);
    if (!attributes.ok()) {
        BuildFailure(qtPath, attributes.failure);
        return;
    }
    BuildProperties(qtPath, times.times, attributes.value);
}

void FilePropertiesDialog::BuildProperties(const QString& path, const FileTimes& times,
                                           int attributes) {
    const QFileInfo info(path);
    // Gone between the two readings: better said than shown half-filled.
    if (!info.exists()) {
        BuildFailure(path, FileFailure::NotFound);
        return;
    }
    auto timeText = [this](FILETIME utc) {
        const std::string text = LocalTimeText(utc, timeZone_, regional_);
        return text.empty() ? Text(texts::kUnknownTime) : QString::fromStdString(text);
    };

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddField(form, "name", texts::kName, ShownText(info.fileName()));
    AddField(form, "folder", texts::kFolder, ShownText(QDir::toNativeSeparators(info.path())));
    AddField(form, "size", texts::kSize,
             QString::fromStdString(SizeText(static_cast<std::uint64_t>(info.size()))));
    AddField(form, "created", texts::kCreated, timeText(times.creation));
    AddField(form, "accessed", texts::kAccessed, timeText(times.lastAccess));
    AddField(form, "modified", texts::kModified, timeText(times.lastWrite));
    // Owner, group and permission bits as Linux keeps them; Qt gives no owner (-2) where the
    // system keeps none that way (Windows), and then none of the three would mean anything.
    constexpr uint kNoOwner = static_cast<uint>(-2);
    if (info.ownerId() != kNoOwner) {
        AddField(form, "owner", texts::kOwner, NameOrId(info.owner(), info.ownerId()));
        AddField(form, "group", texts::kGroup, NameOrId(info.group(), info.groupId()));
        AddField(form, "permissions", texts::kPermissions, PermissionText(info.permissions()));
    }

    auto* flags = new QGroupBox(Text(texts::kAttributes));
    auto* row = new QHBoxLayout(flags);
    AddFlag(row, "readOnly", texts::kReadOnly, (attributes & kReadOnlyBit) != 0);
    AddFlag(row, "hidden", texts::kHidden, (attributes & kHiddenBit) != 0);
    layout->addWidget(flags);

    AddCloseButton(layout);
}

void FilePropertiesDialog::BuildFailure(const QString& path, FileFailure failure) {
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(FailureText(ShownText(QFileInfo(path).fileName()), failure));
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);
    AddCloseButton(layout);
}

void FilePropertiesDialog::AddCloseButton(QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox;
    auto* close = buttons->addButton(Text(texts::kClose), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    // Enter closes the dialog as Escape does.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace tavorel
