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
#include "core/time/local_date_time.h"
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
    // "Nom :" loses its colon and then the blank before it, which leaves "Nom".
    return Text(caption).remove(QLatin1Char(':')).trimmed();
}

QString PermissionText(std::uint32_t permissions) {
    static constexpr char kLetters[] = "rwxrwxrwx";
    QString letters;
    for (int bit = 0; bit < 9; ++bit) {
        const bool set = (permissions & (0400U >> bit)) != 0;
        letters += QLatin1Char(set ? kLetters[bit] : '-');
    }
    return QStringLiteral("%1 (%2)").arg(letters).arg(permissions & 0777U, 3, 8, QLatin1Char('0'));
}

// A user or group without a name (no entry in the user database) is shown by its number.
QString NameOrId(const std::string& name, std::uint32_t id) {
    return name.empty() ? QString::number(id) : QString::fromStdString(name);
}

// Where the FileSystem leaves them to Qt: the path as Qt takes it (exact on Windows).
FileDetails DetailsFromQt(const QString& path) {
    const QFileInfo info(path);
    FileDetails details;
    if (!info.exists()) {
        details.failure = FileFailure::NotFound;
        return details;
    }
    details.size = static_cast<std::uint64_t>(info.size());
    // Qt gives no owner (-2) where the system keeps none that way.
    constexpr uint kNoOwner = static_cast<uint>(-2);
    details.hasOwner = info.ownerId() != kNoOwner;
    if (details.hasOwner) {
        details.ownerId = info.ownerId();
        details.groupId = info.groupId();
        details.ownerName = info.owner().toStdString();
        details.groupName = info.group().toStdString();
        struct Bit {
            QFileDevice::Permission flag;
            std::uint32_t octal;
        };
        static constexpr Bit kBits[] = {
            {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
            {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
            {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
            {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
            {QFileDevice::ExeOther, 01},
        };
        for (const Bit& bit : kBits) {
            if (info.permissions().testFlag(bit.flag)) details.permissions |= bit.octal;
        }
    }
    return details;
}

// Every failure without a case of its own gets the general "cannot be read" wording, so a value
// added to FileFailure still produces a full sentence.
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

// Adds one captioned row. The form takes over both label and field and they end up as children of
// the dialog, so nothing here deletes them.
QLineEdit* AddField(QFormLayout* form, const char* objectName, const char* caption,
                    const QString& value) {
    auto* field = new QLineEdit(value);
    field->setObjectName(QLatin1String(objectName));
    // Read-only rather than a label: the user can still select, copy and tab through the values.
    field->setReadOnly(true);
    field->setAccessibleName(AccessibleName(caption));
    // The cursor would otherwise stand at the end, and a value longer than the field would show
    // its tail instead of its start.
    field->setCursorPosition(0);
    // Wide enough for the whole value: a path or a time cut short would defeat the dialog.
    const QFontMetrics metrics(field->font());
    // The text's width plus 16 pixels, but never a minimum above 640: a text 300 wide asks for
    // 316, one 700 wide for 640, and the rest is reached by scrolling inside the field.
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
    const std::optional<DateTime> local = LocalDateTimeOf(utc, timeZone);
    if (!local) return {};
    const DateTime value = *local;
    return regional.BoxDate(value) + " " + regional.BoxTime(value);
}

FilePropertiesDialog::FilePropertiesDialog(const std::string& path, const FileSystem& fileSystem,
                                           const TimeZone& timeZone, const Regional& regional,
                                           QWidget* parent)
    : QDialog(parent), timeZone_(timeZone), regional_(regional) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // Every byte of the name kept, as the main window keeps it: the name and folder shown are
    // cut from it, and the file is read through the FileSystem, which takes the bytes.
    const QString qtPath = QtPath(path);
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
    FileDetails details = fileSystem.ReadDetails(path);
    if (details.failure == FileFailure::NotSupported) details = DetailsFromQt(QtFilePath(path));
    // Gone between the readings: better said than shown half-filled.
    if (!details.ok()) {
        BuildFailure(qtPath, details.failure);
        return;
    }
    BuildProperties(qtPath, times.times, attributes.value, details);
}

void FilePropertiesDialog::BuildProperties(const QString& path, const FileTimes& times,
                                           int attributes, const FileDetails& details) {
    // Cut from the path's text alone: QFileInfo reads nothing from the disk for these.
    const QFileInfo info(path);
    auto timeText = [this](FILETIME utc) {
        const std::string text = LocalTimeText(utc, timeZone_, regional_);
        return text.empty() ? Text(texts::kUnknownTime) : QString::fromStdString(text);
    };

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddField(form, "name", texts::kName, ShownText(info.fileName()));
    AddField(form, "folder", texts::kFolder, ShownText(QDir::toNativeSeparators(info.path())));
    AddField(form, "size", texts::kSize, QString::fromStdString(SizeText(details.size)));
    AddField(form, "created", texts::kCreated, timeText(times.creation));
    AddField(form, "accessed", texts::kAccessed, timeText(times.lastAccess));
    AddField(form, "modified", texts::kModified, timeText(times.lastWrite));
    // Owner, group and permission bits as Linux keeps them; where the system keeps none that
    // way (Windows) none of the three would mean anything.
    if (details.hasOwner) {
        AddField(form, "owner", texts::kOwner, NameOrId(details.ownerName, details.ownerId));
        AddField(form, "group", texts::kGroup, NameOrId(details.groupName, details.groupId));
        AddField(form, "permissions", texts::kPermissions, PermissionText(details.permissions));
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
    // The reject role makes a click emit rejected, which is connected to reject(), the slot Escape
    // also ends in. Finishing the dialog that way deletes it too, because of WA_DeleteOnClose.
    auto* close = buttons->addButton(Text(texts::kClose), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    // Enter closes the dialog as Escape does.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace tavorel
