// The paths of the command line, read by the program's rule and opened by the window, against
// the same paths dropped from a file manager: the lists, the file shown and the messages are
// those of the drop. The window starts in the test's folder, which is also the current folder.

#include "core/commands/command_line.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <vector>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// What a user sees of the window after the paths, the test's folder written as DOSSIER.
struct Seen {
    // The path itself, not its displayed form: a byte that is not UTF-8 stays a lone surrogate
    // here.
    QString folder;
    QString file;
    QString path;
    QStringList messages;
    // Lets the whole view after the command line be compared with the one after the drop in a
    // single check.
    bool operator==(const Seen&) const = default;
};

// The test's folder has another name in each run; with it replaced, the expected rows can be
// written as constants.
QString Shown(const WindowHarness& h, QString text) {
    return text.replace(h.Path(), QStringLiteral("DOSSIER"));
}

// The messages are those gathered since the harness's list was last cleared, so a caller who looks
// twice clears it in between.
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
    // The copy is needed because replace() changes the string it is called on, and the given list
    // is const.
    for (const QString& argument : given)
        arguments << QString(argument).replace(QStringLiteral("DOSSIER"), h.Path());
    return arguments;
}

// Sends the entering event and then the drop, the order in which Qt delivers them. The events hold
// only a pointer to the data, which therefore has to outlive both. The last call lets anything the
// drop has queued run before the caller looks.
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

// The tests share one process and so one current folder, which several of them change; what is
// opened from the command line, by a start or by a drop is compared through the same harness.
class CommandLineTest : public QObject {
    Q_OBJECT

  private:
    QString startedIn_;

  private slots:
    // Kept before each test and restored after it, even a failed one, so that relative paths in
    // the next test do not depend on a folder that the last one left behind.
    void init() { startedIn_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(startedIn_); }

    // The current folder is given relative to the test's folder, empty for that folder itself. The
    // three last columns are what must be seen afterwards. Where a row expects DOSSIER and a.txt
    // with a message, nothing was opened: a.txt is what the start itself shows, the second entry
    // after -x.txt.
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
        // One missing path refuses them all: b.txt exists and yet is not shown.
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
        // The files lie in different folders; the first one decides which folder is opened.
        QTest::newRow("two files, the first one shown")
            << "" << QStringList{"DOSSIER/sous/s2.txt", "DOSSIER/b.txt"} << "DOSSIER/sous"
            << "s2.txt" << none;
        // The double dash ends the options and is no path itself, so what follows it is taken as a
        // file's name.
        QTest::newRow("a name beginning with a dash")
            << "" << QStringList{"--", "-x.txt"} << "DOSSIER"
            << "-x.txt" << none;
        // A pattern with two places left, the path under the test's folder and the reason. Each
        // row fills both in one arg() call, which does not look for places in the text it has just
        // put in.
        const QString refused = QString::fromUtf8(texts::kRefusedDrop) +
                                "\n«\u202FDOSSIER/%1\u202F»\n" +
                                QString::fromUtf8(texts::kReasonLead) + "%2";
        const QString special = QString::fromUtf8(texts::kReasonSpecialFile);
        const QString notAFolder = QString::fromUtf8(texts::kReasonNotAFolder);
        // A byte that is not UTF-8 is carried in a QString as the lone surrogate 0xDC00 plus the
        // byte: 0xDCFF for \xFF, 0xDCE9 for \xE9. SystemPath() turns it back into the byte.
        QTest::newRow("a name that is not UTF-8")
            << ""
            << QStringList{"DOSSIER/" + QString(QChar(0xDCFF)) + "/caf" + QString(QChar(0xDCE9)) +
                           ".txt"}
            << "DOSSIER/" + QString(QChar(0xDCFF)) << "caf" + QString(QChar(0xDCE9)) + ".txt"
            << none;
        QTest::newRow("a folder whose name is not UTF-8")
            << "" << QStringList{"DOSSIER/" + QString(QChar(0xDCFF))}
            << "DOSSIER/" + QString(QChar(0xDCFF)) << "b.txt" << none;
        QTest::newRow("a pipe") << "" << QStringList{"DOSSIER/tube"} << "DOSSIER"
                                << "a.txt" << QStringList{refused.arg("tube", special)};
        QTest::newRow("a socket") << "" << QStringList{"DOSSIER/prise"} << "DOSSIER"
                                  << "a.txt" << QStringList{refused.arg("prise", special)};
        // The file in front would open alone; the pipe after it refuses the whole list, so the
        // window stays where it started.
        QTest::newRow("a pipe after a file")
            << "" << QStringList{"DOSSIER/sous/s2.txt", "DOSSIER/tube"} << "DOSSIER"
            << "a.txt" << QStringList{refused.arg("tube", special)};
        // A slash at the end asks for a folder: accepted after "sous" above, refused after a file.
        QTest::newRow("a file with a slash after it")
            << "" << QStringList{"DOSSIER/b.txt/"} << "DOSSIER"
            << "a.txt" << QStringList{refused.arg("b.txt/", notAFolder)};
        QTest::newRow("a path through a file")
            << "" << QStringList{"DOSSIER/b.txt/x"} << "DOSSIER"
            << "a.txt" << QStringList{refused.arg("b.txt/x", notAFolder)};
        QTest::newRow("a link to a file, the file it leads to")
            << "" << QStringList{"DOSSIER/lien"} << "DOSSIER/sous"
            << "s2.txt" << none;
        // The link leads to DOSSIER/\xFF, whose parent is DOSSIER, so b.txt is found there.
        // Striking out "vers-ff/.." as text would give DOSSIER/sous/b.txt, which does not exist.
        QTest::newRow("upwards after a link to a folder, where the system leads")
            << "" << QStringList{"DOSSIER/sous/vers-ff/../b.txt"} << "DOSSIER"
            << "b.txt" << none;
        QTest::newRow("a relative path from a folder whose name is not UTF-8")
            << QString(QChar(0xDCFF)) << QStringList{"b.txt"} << "DOSSIER/" + QString(QChar(0xDCFF))
            << "b.txt" << none;
        QTest::newRow("a web address")
            << "" << QStringList{"https://exemple.fr/a.txt"} << "DOSSIER"
            << "a.txt" << QStringList{QString::fromUtf8(texts::kNotLocalDrop)};
    }
    // Builds the folder with its odd entries, opens the row's arguments through ReadCommandLine()
    // and OpenPaths(), and checks the view against the row. Then starts again, drops the same
    // paths as URLs and requires the same view.
    void thePathsOpenAsTheirDrop() {
        QFETCH(QString, currentFolder);
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QStringList, messages);

        WindowHarness h;
        QVERIFY(QDir(h.Path()).mkdir(QStringLiteral("sous")));
        h.MakeFiles({"a.txt", "b.txt", "-x.txt", "sous/s1.txt", "sous/s2.txt"});
        // Names of raw bytes, which only the system's own calls make as they are.
        const std::string folderBytes = SystemPath(h.Path());
        QCOMPARE(mkdir((folderBytes + "/\xFF").c_str(), 0755), 0);
        for (const char* name : {"/\xFF/a.txt", "/\xFF/b.txt", "/\xFF/caf\xE9.txt"}) {
            // One check covers both calls: had open() failed, close(-1) would return -1 too.
            QCOMPARE(close(open((folderBytes + name).c_str(), O_CREAT | O_WRONLY, 0644)), 0);
        }
        QCOMPARE(mkfifo((folderBytes + "/tube").c_str(), 0644), 0);
        QCOMPARE(symlink("sous/s2.txt", (folderBytes + "/lien").c_str()), 0);
        // A link's relative target is read from the folder the link is in, here "sous", hence the
        // step upwards.
        QCOMPARE(symlink("../\xFF", (folderBytes + "/sous/vers-ff").c_str()), 0);
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = folderBytes + "/prise";
        // The path must be shorter than the field, not just as long: the zero left by the
        // initialisation then ends it.
        QVERIFY(socketPath.size() < sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        // Binding is what creates the entry "prise"; nobody has to listen, as only the kind of
        // file matters here.
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // As a terminal stands in it, whatever the encoding of its name.
        QCOMPARE(chdir(SystemPath(h.Path(currentFolder)).c_str()), 0);

        // The arguments as bytes, as the system hands them over.
        std::vector<std::string> given;
        for (const QString& argument : Arguments(h, arguments))
            given.push_back(SystemPath(argument));
        const CommandLine line = ReadCommandLine(given, "2.1");
        // The paths read here also serve for the drop below, so a "--" kept among them would show
        // as a missing path.
        QCOMPARE(line.action, CommandLineAction::Open);
        h.Start();
        h.form->OpenPaths(line.paths);
        const Seen opened = Look(h);
        // Closing the socket leaves its entry in the folder, so the drop meets it as well.
        close(listening);
        QCOMPARE(opened.folder, folder);
        // The list and the text box hold names as displayed, so the expected ones go through
        // ShownText(); the folder above is compared as it is.
        QCOMPARE(opened.file, ShownText(file));
        QCOMPARE(opened.path, ShownText(folder + "/" + file));
        QCOMPARE(opened.messages, messages);
        QCOMPARE(h.fileSystem.writes, 0);

        // The same paths, as a file manager drops them: each byte of a name escaped.
        h.messages.shown.clear();
        // Started again so that the drop begins from the same state as the command line did, not
        // from what that has opened.
        h.Start();
        QList<QUrl> urls;
        for (const std::string& path : line.paths) {
            // A web address goes in as the URL it is; taken for a path, it would be joined to the
            // current folder.
            if (path.find("://") != std::string::npos) {
                urls << QUrl(QString::fromStdString(path));
                continue;
            }
            // A file's URL needs an absolute path. The parts are joined without tidying, so a ".."
            // or a link in them is still there for the window to resolve.
            const std::string absolute =
                path.front() == '/' ? path : SystemPath(CurrentFolder()) + "/" + path;
            // The slashes are kept and other special bytes escaped: "/\xFF/caf\xE9.txt" becomes
            // "/%FF/caf%E9.txt". The path stays in bytes up to here, since decoding it as UTF-8
            // would lose them.
            urls << QUrl::fromEncoded("file://" +
                                      QByteArray::fromStdString(absolute).toPercentEncoding("/"));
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
        // Five ways of opening, each with three files, one and none: fifteen rows, whose text in
        // "how" the test branches on.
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
        // The parent has files of its own, with b.txt as second entry: a window that stayed there
        // would not show s2.txt, nor an empty selection.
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
            // Started in the current folder, as from a terminal. The path is then absolute, "."
            // from inside the folder, or "sous" from its parent.
            h.Start(fromInside ? folder : h.Path());
            const QString path = how == "command line" ? folder
                                 : fromInside          ? QStringLiteral(".")
                                                       : QStringLiteral("sous");
            h.form->OpenPaths({SystemPath(path)});
        }
        QCOMPARE(h.form->Dir1->path(), folder);
        QCOMPARE(h.form->File1->selectedFileName(), shown);
        // With no file shown the box must be empty, not hold the folder with a slash after it.
        QCOMPARE(h.form->txtFichier->text(), shown.isEmpty() ? QString() : folder + "/" + shown);
        QVERIFY(h.messages.shown.empty());
    }

    // A folder the window cannot open, however it is named to it: a start in it (the terminal's
    // current folder) or its path on the command line. It opens at the root and says why, as
    // for a path refused on the command line, rather than at the root without a word.
    void aFolderTheWindowCannotOpenIsSaid_data() {
        // LONG stands for the path built by the test, DOSSIER for the harness's folder; "parti" is
        // never created, which to the window is the same as removed.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("message");
        const QString tooLong = QString::fromUtf8(texts::kRefusedDrop) + "\n«\u202FLONG\u202F»\n" +
                                QString::fromUtf8(texts::kReasonLead) +
                                QString::fromUtf8(texts::kReasonPathTooLong);
        QTest::newRow("a start deeper than the system takes") << "LONG" << false << tooLong;
        QTest::newRow("a path deeper than the system takes") << "LONG" << true << tooLong;
        QTest::newRow("a start in a folder removed since")
            << "DOSSIER/parti" << false
            << QString::fromUtf8(texts::kMissingDrop) + "\n«\u202FDOSSIER/parti\u202F»";
    }
    void aFolderTheWindowCannotOpenIsSaid() {
        QFETCH(QString, folder);
        QFETCH(bool, commandLine);
        QFETCH(QString, message);

        WindowHarness h;
        h.MakeFiles({"a.txt", "b.txt"});
        // Folder by folder from a descriptor of the one above: no single call takes its path.
        const std::string name(200, 'd');
        // The first descriptor is the test's folder, each next one a level deeper. They stay open
        // because the removal at the end needs them.
        std::vector<int> chain{open(SystemPath(h.Path()).c_str(), O_DIRECTORY | O_CLOEXEC)};
        QVERIFY(chain.back() >= 0);
        QString deep = h.Path();
        // Each turn adds 201 characters, and Linux takes paths of up to 4,096 bytes. From a folder
        // of 20 characters, 20 levels make 4,040 and the 21st makes 4,241, where the loop ends.
        while (deep.size() <= 4200) {
            QCOMPARE(mkdirat(chain.back(), name.c_str(), 0755), 0);
            chain.push_back(openat(chain.back(), name.c_str(), O_DIRECTORY | O_CLOEXEC));
            QVERIFY(chain.back() >= 0);
            deep += "/" + QString::fromStdString(name);
        }
        QCOMPARE(close(openat(chain.back(), "c.txt", O_CREAT | O_WRONLY | O_CLOEXEC, 0644)), 0);
        // Removes the chain in a destructor because a failed QCOMPARE returns from the test at
        // once. Declared after the harness, it is destroyed before it, so the harness no longer
        // has a folder too deep to be named by its path.
        struct RemoveChain {
            std::vector<int>& fds;
            const std::string& name;
            ~RemoveChain() {
                (void)unlinkat(fds.back(), "c.txt", 0);
                // Deepest first, as a folder must be empty to be removed. The loop stops above
                // index 0, the test's own folder, which is closed but left to the harness.
                for (std::size_t i = fds.size() - 1; i > 0; --i) {
                    close(fds[i]);
                    (void)unlinkat(fds[i - 1], name.c_str(), AT_REMOVEDIR);
                }
                close(fds.front());
            }
        } removeChain{chain, name};

        const QString path = QString(folder).replace("LONG", deep).replace("DOSSIER", h.Path());
        if (commandLine) {
            h.Start();
            h.form->OpenPaths({SystemPath(path)});
        } else {
            h.Start(path);
            // The start falls back to the root of the drive. With a command line the window has
            // already started elsewhere, so this holds for the start alone.
            QCOMPARE(h.form->Dir1->path(), h.form->Drive1->drive());
        }
        QStringList messages;
        for (const ShownMessage& shown : h.messages.shown) {
            // The long path goes first: it begins with the test's folder, and replacing that first
            // would leave no LONG to find.
            messages << QString::fromStdString(shown.text)
                            .replace(deep, QStringLiteral("LONG"))
                            .replace(h.Path(), QStringLiteral("DOSSIER"));
        }
        // The whole list is compared, so a second message for the same refusal would fail as well.
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(h.fileSystem.writes, 0);
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::CommandLineTest)
#include "command_line_test.moc"
