/*
 * Lists where a module may lie and goes through such a list in order until one entry yields an
 * object, so an installed module wins over the one in the build tree.
 */
#include "lazy_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavorel {

std::vector<QString> ModulePlaces(const char* fromProgram, const char* built) {
    std::vector<QString> places{QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                QLatin1Char('/') + QString::fromUtf8(fromProgram))};
    if (*built != '\0') places.push_back(QString::fromUtf8(built));
    return places;
}

QString LoadFirstModule(const std::vector<QString>& modulePaths, const char* symbol,
                        const std::function<bool(QFunctionPointer)>& make) {
    for (const QString& modulePath : modulePaths) {
        if (!QFileInfo(modulePath).isFile()) continue;
        QLibrary module(modulePath);
        // resolve() loads the library if needed and gives null when the load or the lookup fails;
        // both cases go on to the next path.
        const QFunctionPointer function = module.resolve(symbol);
        if (function && make(function)) return modulePath;
    }
    return {};
}

}  // namespace tavorel
