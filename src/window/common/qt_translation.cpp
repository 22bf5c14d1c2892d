#include "common/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavorel {

QString FindQtFrenchTexts(const QString& programFolder) {
    const QString folders[] = {QDir(programFolder).filePath(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // windeployqt merges the catalogues of the modules it ships into one qt_fr.qm.
    const QString names[] = {QStringLiteral("qtbase_fr.qm"), QStringLiteral("qt_fr.qm")};
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            QString file = QDir(folder).filePath(name);
            if (QFileInfo(file).isFile()) return file;
        }
    }
    return {};
}

QString InstallQtFrenchTexts(const QString& programFolder) {
    QString file = FindQtFrenchTexts(programFolder);
    if (file.isEmpty()) return {};
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return {};
    }
    return file;
}

}  // namespace tavorel
