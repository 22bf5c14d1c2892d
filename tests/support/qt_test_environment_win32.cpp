// What CTest gives the window's tests on Linux through the environment, a Windows test program
// sets for itself: Wine does not hand QT_* variables on to the programs it starts. Set while the
// program's statics are made, before Qt reads any of them.
//   QT_QPA_PLATFORM=offscreen    no window system needed, tests side by side
//   QT_QPA_FONTDIR               the offscreen platform's fonts: those beside the program
//   QT_FORCE_STDERR_LOGGING=1    Qt's test log to standard output, where CTest reads it, rather
//                                than to the debugger, where it goes without a console window

#include <QByteArray>
#include <QDir>
#include <QString>
#include <string>

// After Qt's headers: windows.h's macros (MessageBox, DrawText, ...) must not rename names of ours.
#include <windows.h>

namespace {

QString ProgramFolder() {
    std::wstring file(32768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    file.resize(length);
    const QString path = QDir::fromNativeSeparators(QString::fromStdWString(file));
    return path.left(path.lastIndexOf(u'/'));
}

bool SetUnlessGiven(const char* name, const QByteArray& value) {
    return qEnvironmentVariableIsSet(name) || qputenv(name, value);
}

[[maybe_unused]] const bool kSet =
    SetUnlessGiven("QT_QPA_PLATFORM", "offscreen") &&
    SetUnlessGiven("QT_QPA_FONTDIR", (ProgramFolder() + QStringLiteral("/fonts")).toUtf8()) &&
    SetUnlessGiven("QT_FORCE_STDERR_LOGGING", "1");

}  // namespace
