// The date and time boxes' menu: Qt's own entries in French whatever the locale, then the
// window's own, and what each of those does. Qt's catalogue is looked for beside the program
// first.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLibraryInfo>
#include <QTest>
#include <QToolButton>

#include "common/qt_translation.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "history/history_texts.h"
#include "linux_disk.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Opens the menu of a box on a form built afresh for each test, then compares its entries or picks
// one and looks at the boxes, the messages and the file's times. A menu is reduced to a list of
// captions and enabled states, so that it can be set beside a plain expected list. The French
// catalogue is installed once, before the first form exists, and the tests that follow depend on
// it.
struct Entry {
    QString text;  // without its access key and shortcut
    bool enabled;
    // Compares caption and state together: a search for a disabled entry does not find the same
    // caption enabled.
    bool operator==(const Entry&) const = default;
};

}  // namespace

class BoxMenuTest : public QObject {
    Q_OBJECT

  private:
    // Made in init() and dropped in cleanup(), which QTest also calls after a failed test, so no
    // test sees another's form or files.
    std::unique_ptr<WindowHarness> w_;

    // The box's menu as a right click opens it, its entries by caption; `choose` picked.
    std::vector<Entry> OpenMenu(TextBox* box, const QString& choose = QString()) {
        std::vector<Entry> entries;
        for (const MenuEntry& entry : OpenBoxMenu(box, choose))
            entries.push_back({CaptionOf(entry.text), entry.enabled});
        return entries;
    }

    QString Ours(const char* text) { return QString::fromUtf8(text); }

  private slots:
    void initTestCase() {
        // The user's language is not French here: Qt's texts must be, all the same.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A failure here keeps QTest from running the tests at all, so a missing package gives
        // this one message and not a row of wrong captions.
        QVERIFY2(!InstallQtFrenchTexts(QCoreApplication::applicationDirPath()).isEmpty(),
                 "Qt's French catalogue (qt6-translations-l10n) is not installed");
    }
    void init() {
        w_ = std::make_unique<WindowHarness>(60);
        // Both files are there before Start(), which opens the window on the folder's second
        // entry: b.txt is the file shown in the tests below.
        w_->MakeFile("a.txt");
        w_->MakeFile("b.txt");
        w_->Start();
        w_->form->show();
    }
    void cleanup() { w_.reset(); }

    // Goes down the order of the search in three steps: nothing beside the program, so the
    // system's catalogue; a copy under program/translations, which wins over it; then that copy
    // under its other name.
    void qtsCatalogueIsLookedForBesideTheProgramFirst() {
        const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        QCOMPARE(FindQtFrenchTexts(w_->Path("program")), system + "/qtbase_fr.qm");
        QVERIFY(QDir(w_->Path()).mkpath("program/translations"));
        QVERIFY(
            QFile::copy(system + "/qtbase_fr.qm", w_->Path("program/translations/qtbase_fr.qm")));
        QCOMPARE(FindQtFrenchTexts(w_->Path("program")),
                 w_->Path("program/translations/qtbase_fr.qm"));
        // The one catalogue that windeployqt leaves, beside the program.
        QVERIFY(QFile::rename(w_->Path("program/translations/qtbase_fr.qm"),
                              w_->Path("program/translations/qt_fr.qm")));
        // The rename left no qtbase_fr.qm beside the program, so the other name too must come
        // before the system's catalogue.
        QCOMPARE(FindQtFrenchTexts(w_->Path("program")), w_->Path("program/translations/qt_fr.qm"));
    }

    void qtsEntriesInFrenchThenTheWindowsOwn_data() {
        QTest::addColumn<QString>("box");
        for (const char* name : {"txtDateCreation", "txtHeureCreation", "txtDateEcriture",
                                 "txtHeureEcriture", "txtDateLecture", "txtHeureLecture"}) {
            QTest::newRow(name) << name;
        }
    }
    void qtsEntriesInFrenchThenTheWindowsOwn() {
        QFETCH(QString, box);
        auto* textBox = w_->form->findChild<TextBox*>(box);
        // With the whole text selected, cutting, copying and deleting are possible, and selecting
        // all has nothing left to do.
        textBox->selectAll();
        const std::vector<Entry> entries = OpenMenu(textBox);
        // The order counts. Pasting depends on the clipboard the test finds, so its state is
        // worked out and not fixed; undoing the last change is disabled because this form has
        // written nothing yet.
        const std::vector<Entry> expected{
            {QStringLiteral("Annuler"), false},
            {QString::fromUtf8("Rétablir"), false},
            {QStringLiteral("Couper"), true},
            {QStringLiteral("Copier"), true},
            {QStringLiteral("Coller"), !QApplication::clipboard()->text().isEmpty()},
            {QStringLiteral("Supprimer"), true},
            {QString::fromUtf8("Tout sélectionner"), false},
            {Ours(texts::kMenuNow), true},
            {Ours(texts::kMenuFileValue), true},
            {Ours(texts::kMenuCopyToOthers), true},
            {Ours(texts::kMenuRule), true},
            {Ours(texts::kMenuUndoLastChange), false},
            {Ours(history_texts::kMenuHistory), true},
        };
        // Checked first, as the loop indexes both lists by the size of one.
        QCOMPARE(entries.size(), expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].text, expected[i].text);
            QCOMPARE(entries[i].enabled, expected[i].enabled);
        }
    }

    // The entry fills the box it was opened on and leaves its partner alone: a date picked for the
    // writing keeps the writing's time, a time picked for the reading keeps its date.
    void nowFillsTheBoxAsTheResetToTodayDoes() {
        w_->clock.times = {DateTime{2007, 12, 31, 23, 59, 59}};
        const QString writeTime = w_->form->txtHeureEcriture->text();
        OpenMenu(w_->form->txtDateEcriture, Ours(texts::kMenuNow));
        OpenMenu(w_->form->txtHeureLecture, Ours(texts::kMenuNow));
        QCOMPARE(w_->form->txtDateEcriture->text(), QStringLiteral("31/12/2007"));
        QCOMPARE(w_->form->txtHeureLecture->text(), QStringLiteral("23:59:59"));
        QCOMPARE(w_->form->txtHeureEcriture->text(), writeTime);
        QCOMPARE(w_->form->txtDateLecture->text(), QStringLiteral("25/12/2007"));
    }

    void fileValuePutsBackWhatTheFileHolds() {
        w_->SetBoxes("01/01/2001", "12:00:00");
        OpenMenu(w_->form->txtHeureEcriture, Ours(texts::kMenuFileValue));
        OpenMenu(w_->form->txtDateLecture, Ours(texts::kMenuFileValue));
        QCOMPARE(w_->form->txtHeureEcriture->text(), QStringLiteral("14:30:00"));
        QCOMPARE(w_->form->txtDateLecture->text(), QStringLiteral("25/12/2007"));
        QCOMPARE(w_->form->txtDateEcriture->text(), QStringLiteral("01/01/2001"));
        QCOMPARE(w_->form->txtHeureLecture->text(), QStringLiteral("12:00:00"));
        QVERIFY(w_->messages.shown.empty());
    }

    void fileValueNeedsAFileShown() {
        w_->form->Check1->setChecked(true);
        const std::vector<Entry> entries = OpenMenu(w_->form->txtDateCreation);
        // The inner parentheses are needed: the preprocessor would split the macro's argument at
        // the comma within Entry's braces.
        QVERIFY((std::find(entries.begin(), entries.end(),
                           Entry{Ours(texts::kMenuFileValue), false}) != entries.end()));
    }

    // Opened on the time box, the entry copies the date of that pair as well, and writes nothing
    // to the disk.
    void copyToTheTwoOthers() {
        w_->form->txtDateLecture->setText("14/07/2010");
        w_->form->txtHeureLecture->setText("08:15:30");
        OpenMenu(w_->form->txtHeureLecture, Ours(texts::kMenuCopyToOthers));
        for (TextBox* box :
             {w_->form->txtDateCreation, w_->form->txtDateEcriture, w_->form->txtDateLecture})
            QCOMPARE(box->text(), QStringLiteral("14/07/2010"));
        for (TextBox* box :
             {w_->form->txtHeureCreation, w_->form->txtHeureEcriture, w_->form->txtHeureLecture})
            QCOMPARE(box->text(), QStringLiteral("08:15:30"));
        QCOMPARE(w_->fileSystem.writes, 0);
    }

    void undoFromTheMenu() {
        w_->form->txtDateEcriture->setText("14/07/2010");
        w_->form->cmdModifier->click();
        // The new date with the time the file had, 14:30:00, an hour ahead of UTC: 13:30:00 is
        // 48,600 s after that day's midnight, 1,279,065,600.
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, time_t{1'279'114'200});
        w_->messages.answers = {MessageAnswer::Yes};
        // Opened on the creation box though the writing date was changed: the undo is of the last
        // change, not of one box.
        OpenMenu(w_->form->txtDateCreation, Ours(texts::kMenuUndoLastChange));
        QCOMPARE(w_->messages.shown.size(), std::size_t{1});
        QCOMPARE(StatOf(w_->Path("b.txt")).st_mtim.tv_sec, kChristmas2007);
        QCOMPARE(w_->form->txtDateEcriture->text(), QStringLiteral("25/12/2007"));
    }

    // Qt's own buttons in the window's message boxes are French too.
    void qtsButtonsInFrench() {
        // Without the catalogue installed in initTestCase(), translate() would give back "Cancel"
        // itself.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annuler"));
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::BoxMenuTest)
#include "box_menu_test.moc"
