// The paths of the command line, read by the program's rule and opened by the window, against
// the same paths dropped from a file manager: the lists, the file shown and the messages are
// those of the drop. The window starts in the test's folder, which is also the current folder.

#include "core/command_line.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "form1_texts.h"
#include "text_box.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// What a user sees of the window after the paths, the test's folder written as DOSSIER.
struct Seen {
    QString folder;
    QString file;
    QString path;
    QStringList messages;
    bool operator==(const Seen&) const = default;
};

QString Shown(const WindowHarness& h, QString text) {
    return text.replace(h.Path(), QStringLiteral("DOSSIER"));
}

Seen Look(const WindowHarness& h) {
    Seen seen{Shown(h, h.form->Dir1->path()),
              h.form->File1->selectedFileName(),
              Shown(h, h.form->txtFichier->text()),
              {}};
    for (const ShownMessage& message : h.messages.shown)
        seen.messages << Shown(h, QString::fromStdString(message.text));
    return seen;
}

// The arguments as a terminal hands them over, DOSSIER standing for the test's folder.
QStringList Arguments(const WindowHarness& h, const QStringList& given) {
    QStringList arguments;
    for (const QString& argument : given)
        arguments << QString(argument).replace(QStringLiteral("DOSSIER"), h.Path());
    return arguments;
}

void Drop(Form1& form, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(form.width() / 2, form.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QCoreApplication::processEvents();
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private:
    QString startedIn_;

  private slots:
    void init() { startedIn_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(startedIn_); }

    void thePathsOpenAsTheirDrop_data() {
        QTest::addColumn<QString>("currentFolder");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("a folder") << "" << QStringList{"DOSSIER/sous"} << "DOSSIER/sous"
                                  << "s2.txt" << none;
        QTest::newRow("a folder, a slash after it")
            << "" << QStringList{"DOSSIER/sous/"} << "DOSSIER/sous"
            << "s2.txt" << none;
        QTest::newRow("a file") << "" << QStringList{"DOSSIER/sous/s2.txt"} << "DOSSIER/sous"
                                << "s2.txt" << none;
        QTest::newRow("a missing path")
            << "" << QStringList{"DOSSIER/sous/nulle part.txt"} << "DOSSIER"
            << "a.txt"
            << QStringList{QString::fromUtf8(texts::kMissingDrop) +
                           QString::fromUtf8("\n«\u202FDOSSIER/sous/nulle part.txt\u202F»")};
        QTest::newRow("a missing path beside a file")
            << "" << QStringList{"DOSSIER/b.txt", "DOSSIER/rien"} << "DOSSIER"
            << "a.txt"
            << QStringList{QString::fromUtf8(texts::kMissingDrop) +
                           QString::fromUtf8("\n«\u202FDOSSIER/rien\u202F»")};
        QTest::newRow("a relative path") << "" << QStringList{"sous/s2.txt"} << "DOSSIER/sous"
                                         << "s2.txt" << none;
        QTest::newRow("a relative path upwards") << "sous" << QStringList{"../b.txt"} << "DOSSIER"
                                                 << "b.txt" << none;
        QTest::newRow("the current folder") << "sous" << QStringList{"."} << "DOSSIER/sous"
                                            << "s2.txt" << none;
        QTest::newRow("two files, the first one shown")
            << "" << QStringList{"DOSSIER/sous/s2.txt", "DOSSIER/b.txt"} << "DOSSIER/sous"
            << "s2.txt" << none;
        QTest::newRow("a name beginning with a dash")
            << "" << QStringList{"--", "-x.txt"} << "DOSSIER"
            << "-x.txt" << none;
        QTest::newRow("a web address")
            << "" << QStringList{"https://exemple.fr/a.txt"} << "DOSSIER"
            << "a.txt" << QStringList{QString::fromUtf8(texts::kNotLocalDrop)};
    }
    void thePathsOpenAsTheirDrop() {
        QFETCH(QString, currentFolder);
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QStringList, messages);

        WindowHarness h;
        QVERIFY(QDir(h.Path()).mkdir(QStringLiteral("sous")));
        h.MakeFiles({"a.txt", "b.txt", "-x.txt", "sous/s1.txt", "sous/s2.txt"});
        QVERIFY(QDir::setCurrent(h.Path(currentFolder)));

        std::vector<std::string> given;
        for (const QString& argument : Arguments(h, arguments))
            given.push_back(argument.toStdString());
        const CommandLine line = ReadCommandLine(given, "2.1");
        QCOMPARE(line.action, CommandLineAction::Open);
        h.Start();
        QStringList paths;
        for (const std::string& path : line.paths) paths << QString::fromStdString(path);
        h.form->OpenPaths(paths);
        const Seen opened = Look(h);
        QCOMPARE(opened.folder, folder);
        QCOMPARE(opened.file, file);
        QCOMPARE(opened.path, folder + "/" + file);
        QCOMPARE(opened.messages, messages);
        QCOMPARE(h.fileSystem.writes, 0);

        // The same paths, as a file manager drops them.
        h.messages.shown.clear();
        h.Start();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << (path.contains(QStringLiteral("://"))
                         ? QUrl(path)
                         : QUrl::fromLocalFile(
                               QDir::cleanPath(QDir::current().absoluteFilePath(path))));
        }
        Drop(*h.form, urls);
        QCOMPARE(Look(h), opened);
    }

    // One rule for the file a folder opens on, however it is opened from outside the lists: a
    // start in it, its path on the command line (as the file managers start the program), a
    // drop of it. Its second entry; with fewer than two, none, and no path.
    void aFolderOpensOnTheSameFileHoweverOpened_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("shown");
        const QStringList three{"s1.txt", "s2.txt", "s3.txt"};
        const QStringList one{"s1.txt"};
        for (const char* how : {"start in it", "command line", "command line, relative",
                                "command line, from inside it", "drop"}) {
            QTest::newRow(qPrintable(QString("%1, three files").arg(how)))
                << how << three << "s2.txt";
            QTest::newRow(qPrintable(QString("%1, one file").arg(how))) << how << one << "";
            QTest::newRow(qPrintable(QString("%1, no file").arg(how)))
                << how << QStringList() << "";
        }
    }
    void aFolderOpensOnTheSameFileHoweverOpened() {
        QFETCH(QString, how);
        QFETCH(QStringList, files);
        QFETCH(QString, shown);

        WindowHarness h;
        QVERIFY(QDir(h.Path()).mkdir(QStringLiteral("sous")));
        h.MakeFiles({"a.txt", "b.txt", "c.txt"});
        for (const QString& name : files) h.MakeFile("sous/" + name);
        const QString folder = h.Path("sous");
        const bool fromInside = how == "command line, from inside it";
        QVERIFY(QDir::setCurrent(fromInside ? folder : h.Path()));
        if (how == "start in it") {
            h.Start(folder);
        } else if (how == "drop") {
            h.Start();
            Drop(*h.form, {QUrl::fromLocalFile(folder)});
        } else {
            h.Start(fromInside ? folder : h.Path());
            const QString path = how == "command line" ? folder
                                 : fromInside          ? QStringLiteral(".")
                                                       : QStringLiteral("sous");
            h.form->OpenPaths({path});
        }
        QCOMPARE(h.form->Dir1->path(), folder);
        QCOMPARE(h.form->File1->selectedFileName(), shown);
        QCOMPARE(h.form->txtFichier->text(), shown.isEmpty() ? QString() : folder + "/" + shown);
        QVERIFY(h.messages.shown.empty());
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::CommandLineTest)
#include "command_line_test.moc"
