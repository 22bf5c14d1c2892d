/*
 * Puts folder paths into one cleaned form and answers questions about them by working on their
 * text. FolderChain expects a path that CleanFolderPath has already cleaned, whereas LongestRootOf
 * converts separators itself. A relative path is resolved against the process's current folder,
 * and no function checks that a folder exists.
 */
#include "controls/folder_path.h"

#include <QDir>

namespace tavorel {
namespace {

bool IsDriveLetterRoot(const QString& p) {
    return p.size() >= 3 && p[0].isLetter() && p[1] == u':' && p[2] == u'/';
}

qsizetype RootLength(const QString& p) {
    if (IsDriveLetterRoot(p)) return 3;
    if (p.startsWith(u'/')) return 1;
    return 0;
}

QString WithTrailingSeparator(QString p) {
    if (!p.endsWith(u'/')) p += u'/';
    return p;
}

// Drive letters and Windows folder names ignore case; Linux names do not.
constexpr Qt::CaseSensitivity kNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

}  // namespace

QString CleanFolderPath(const QString& path) {
    QString p = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(p)) p = QDir::current().absoluteFilePath(p);
    p = QDir::cleanPath(p);
    // cleanPath leaves "C:" for "C:/"; the root keeps its separator.
    if (p.size() == 2 && p[1] == u':') p += u'/';
    return p;
}

std::vector<FolderStep> FolderChain(const QString& cleanPath) {
    std::vector<FolderStep> chain;
    const qsizetype rootLength = RootLength(cleanPath);
    if (rootLength > 0) {
        const QString root = cleanPath.left(rootLength);
        chain.push_back({root, QDir::toNativeSeparators(root)});
    }
    qsizetype start = rootLength;
    // "C:/Users/ana" starts at 3, after the root: end 8 gives "C:/Users" named "Users", then start
    // 9 and end 12 give the whole path named "ana".
    while (start < cleanPath.size()) {
        qsizetype end = cleanPath.indexOf(u'/', start);
        if (end < 0) end = cleanPath.size();
        if (end > start) chain.push_back({cleanPath.left(end), cleanPath.mid(start, end - start)});
        start = end + 1;
    }
    return chain;
}

QString LongestRootOf(const QString& path, const std::vector<QString>& roots) {
    // Both sides end in '/', so "/media/usb/" is no prefix of "/media/usb2/".
    const QString inside = WithTrailingSeparator(QDir::fromNativeSeparators(path));
    QString best;
    qsizetype bestLength = -1;
    for (const QString& root : roots) {
        const QString prefix = WithTrailingSeparator(QDir::fromNativeSeparators(root));
        // Between equally long matches the strict comparison keeps the first.
        if (prefix.size() > bestLength && inside.startsWith(prefix, kNameCase)) {
            best = root;
            bestLength = prefix.size();
        }
    }
    return best;
}

}  // namespace tavorel
