/*
 * Readies and drives a Form1 for window tests. The constructor sets up the watched file system; a
 * test then makes its files, points services elsewhere if it wants, and calls Start, which builds
 * the window. Selecting, filling boxes, pressing commands and listing names go through form and so
 * need Start first, while the message readers look only at what the scripted box recorded. The
 * helpers for menus and the rule dialog let the event loop run while they wait.
 */
#include "window_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "common/text_box.h"
#include "controls/file_list_box.h"
#include "disk.h"
#include "forwarding_file_system.h"
#include "rules/rule_dialog.h"

namespace tavorel::testing {

// The window's tests edit every box, as on a disk that can set a creation time or where only a
// write tells; a test of what the folder's disk says clears creationSupport.
WindowHarness::WindowHarness(int minutesEastOfUtc)
    : watched_(std::make_unique<WatchedFileSystem>()),
      fileSystem(*watched_),
      fixedZone(minutesEastOfUtc) {
    fileSystem.creationSupport = CreationTimeSupport::Unknown;
}

// The window goes first: its lists must not outlive the folder they show.
WindowHarness::~WindowHarness() { form.reset(); }

FileSystem& WindowHarness::files() { return *watched_; }

QString WindowHarness::Path(const QString& name) const {
    const QString base = QString::fromStdString(folder.path());
    return name.isEmpty() ? base : base + QLatin1Char('/') + name;
}

void WindowHarness::MakeFile(const QString& name, time_t modified) {
    QFile file(Path(name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
    file.write("contents of " + name.toUtf8());
    // Closed before the times are set: a write still buffered would reach the disk later and move
    // the modification time to now.
    file.close();
    QVERIFY(MakeReadOnly(Path(name), false));
    QVERIFY(SetDiskTimes(Path(name), {modified, modified}));
}

void WindowHarness::MakeFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) MakeFile(QString::fromUtf8(name));
}

void WindowHarness::Start(const QString& startFolder) {
    // The pointers are followed here, once: pointing regional, timeZone or history elsewhere after
    // Start does not reach this window. On a second Start the new window is built before the old
    // one is destroyed.
    form = std::make_unique<Form1>(Form1Services{*regional, clock, *timeZone, *watched_, messages,
                                                 sound, properties, captureDates, *history},
                                   startFolder.isEmpty() ? Path() : startFolder);
    // Run once form is set, so that a hook fired during the load, such as messages.onShow, can
    // already reach the window.
    form->Form_Load();
}

bool WindowHarness::Select(const QString& name) {
    for (int i = 0; i < form->File1->count(); ++i) {
        if (form->File1->fileName(i) == name) return form->File1->setSelectedIndex(i);
    }
    return false;
}

void WindowHarness::SetBoxes(const QString& date, const QString& time) {
    for (TextBox* box : {form->txtDateCreation, form->txtDateLecture, form->txtDateEcriture})
        box->setText(date);
    for (TextBox* box : {form->txtHeureCreation, form->txtHeureLecture, form->txtHeureEcriture})
        box->setText(time);
}

void WindowHarness::PressForTheFolder(QAbstractButton* command, MessageAnswer answer) {
    form->Check1->setChecked(true);
    // Queued before the click, whose handler runs inside click(). Answers left from earlier are
    // dropped; a second message in the same press gets the scripted box's default, Yes to a
    // YesNoExclamation and Ok otherwise.
    messages.answers = {answer};
    command->click();
}

QStringList WindowHarness::Names() const {
    QStringList names;
    for (int i = 0; i < form->File1->count(); ++i) names << form->File1->fileName(i);
    return names;
}

QString WindowHarness::LastMessage() const {
    return messages.shown.empty() ? QString() : QString::fromStdString(messages.shown.back().text);
}

std::vector<std::string> WindowHarness::MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : messages.shown) texts.push_back(shown.text);
    return texts;
}

void AddAttributeChoiceRows() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("neither") << false << false;
    QTest::newRow("read-only") << true << false;
    QTest::newRow("hidden") << false << true;
    QTest::newRow("both") << true << true;
}

QString CaptionOf(const QString& shown) { return QString(shown).remove(u'&').section(u'\t', 0, 0); }

std::vector<MenuEntry> OpenBoxMenu(QWidget* box, const QString& choose) {
    std::vector<MenuEntry> entries;
    bool opened = false;
    // Armed before the event is sent: sendEvent does not return while the menu runs its own event
    // loop, and it is in that loop that this fires, with the menu up.
    QTimer::singleShot(0, box, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        opened = true;
        QAction* pick = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            entries.push_back({action->text(), action->isEnabled()});
            // A disabled entry of that caption is noted above but not picked, so the menu is
            // closed as if nothing had been chosen.
            if (!choose.isEmpty() && CaptionOf(action->text()) == choose && action->isEnabled())
                pick = action;
        }
        if (pick == nullptr) {
            menu->close();
            return;
        }
        menu->setActiveAction(pick);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    if (!opened) QTest::qFail("the menu did not open", __FILE__, __LINE__);
    return entries;
}

bool WaitForPreview(RuleDialog* dialog) {
    if (dialog == nullptr) return false;
    QElapsedTimer waited;
    waited.start();
    // A preview already built returns at once. Otherwise qWait runs the event loop between looks,
    // and ten seconds is the limit.
    while (dialog->PreviewRunning()) {
        if (waited.elapsed() > 10'000) return false;
        QTest::qWait(5);
    }
    return true;
}

RuleDialog* OpenedRuleDialog(const Form1& form) {
    auto* dialog = form.findChild<RuleDialog*>();
    if (dialog == nullptr || !dialog->isVisible()) {
        QTest::qFail("the rule dialog did not open", __FILE__, __LINE__);
        return nullptr;
    }
    // When the wait runs out the test is marked failed, but the dialog is still returned: null
    // means only that none was open.
    if (!WaitForPreview(dialog)) QTest::qFail("the preview never ended", __FILE__, __LINE__);
    return dialog;
}

}  // namespace tavorel::testing
