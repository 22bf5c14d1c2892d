#pragma once

// The window over real files in a fresh temporary folder, for the tests of the undo, the drops
// and the boxes' menu: a fixed French regional setting, a zone one hour east of UTC, a settable
// clock, scripted message boxes and the system's file system with tricks of its own.

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "controls/file_list_box.h"
#include "core/fixed_offset_time_zone.h"
#include "core/french_regional.h"
#include "form1.h"
#include "posix_file_system.h"
#include "text_box.h"
#include "window_fakes.h"

namespace tavorel::testing {

// 25 December 2007, 14:30:00 in the test's zone (UTC+1).
inline constexpr time_t kChristmas2007 = 1'198'589'400;

class WindowFixture {
  public:
    WindowFixture() : fileSystem(real) {}

    [[nodiscard]] QString Path(const QString& name) const { return dir.filePath(name); }

    // A file with contents of its own, last written and read at `modified`, owner-writable.
    void MakeFile(const QString& name, time_t modified = kChristmas2007) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("contents of ") + name.toUtf8());
        file.close();
        QCOMPARE(chmod(QFile::encodeName(Path(name)).constData(), 0644), 0);
        const struct timespec times[2] = {{modified, 0}, {modified, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(Path(name)).constData(), times, 0), 0);
    }

    [[nodiscard]] struct stat Stat(const QString& name) const {
        struct stat st {};
        stat(QFile::encodeName(Path(name)).constData(), &st);
        return st;
    }

    [[nodiscard]] QByteArray HiddenList() const {
        QFile list(Path(".hidden"));
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    }

    void Start(const QString& folder = QString()) {
        form = std::make_unique<Form1>(
            Form1Services{regional, clock, timeZone, fileSystem, messages, sound, properties},
            folder.isEmpty() ? dir.path() : folder);
        form->Form_Load();
    }

    void Select(const QString& name) {
        for (int i = 0; i < form->File1->count(); ++i) {
            if (form->File1->fileName(i) == name) QVERIFY(form->File1->setSelectedIndex(i));
        }
        QCOMPARE(form->txtFichier->text(), Path(name));
    }

    void SetBoxes(const char* date, const char* time) {
        for (TextBox* box : {form->txtDateCreation, form->txtDateLecture, form->txtDateEcriture})
            box->setText(QString::fromUtf8(date));
        for (TextBox* box : {form->txtHeureCreation, form->txtHeureLecture, form->txtHeureEcriture})
            box->setText(QString::fromUtf8(time));
    }

    QTemporaryDir dir;
    PosixFileSystem real;
    TrickFileSystem fileSystem;
    FrenchRegional regional;
    FixedOffsetTimeZone timeZone{60};
    SettableClock clock;
    ScriptedMessageBox messages;
    RecordingSound sound;
    RecordingPropertiesSheet properties;
    std::unique_ptr<Form1> form;
};

}  // namespace tavorel::testing
