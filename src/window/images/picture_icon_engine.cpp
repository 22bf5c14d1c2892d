/*
 * Serves an icon from pictures of fixed sizes, reading each file only when it is first needed. A
 * paint turns its rectangle into device pixels and asks for a pixmap of that size; the entry that
 * fits best is picked, read if need be, shrunk, given the look of its mode, and kept in Qt's
 * shared pixmap cache for the next request. What was read stays in the entry at full size, so
 * other sizes can be made from it without reading the file again.
 */
#include "picture_icon_engine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace tavorel::images {
namespace {

int Area(const QSize& size) { return size.width() * size.height(); }

}  // namespace

PictureIconEngine::PictureIconEngine(QList<Picture> pictures) {
    for (Picture& picture : pictures) entries_.append({std::move(picture), QPixmap()});
}

// Null only when the icon has no pictures. The pointer leads into entries_, so pixmap() can store
// there what it reads.
PictureIconEngine::Entry* PictureIconEngine::BestFor(const QSize& size) {
    Entry* best = nullptr;
    const int wanted = Area(size);
    for (Entry& entry : entries_) {
        if (!best) {
            best = &entry;
            continue;
        }
        const int a = Area(entry.picture.size);
        const int b = Area(best->picture.size);
        const bool bothCover = a >= wanted && b >= wanted;
        // Sizes are compared by area, and a tie keeps the earlier entry. With squares of 16, 32,
        // 48 and 64 and 40 x 40 wanted (1600), 32 beats 16 as the larger, 48 (2304) beats 32, and
        // 64 loses because both cover and 48 is smaller.
        if (bothCover ? a < b : a > b) best = &entry;
    }
    return best;
}

// Every mode and state is drawn from the same pictures.
QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const Entry* best = BestFor(size);
    if (!best) return {};
    QSize actual = best->picture.size;
    // Shrinks but never enlarges: 29 x 30 asked for at 16 x 16 gives 15 x 16, while a 16 x 16
    // picture asked for at 32 x 32 stays 16 x 16.
    if (actual.width() > size.width() || actual.height() > size.height()) {
        actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    Entry* best = BestFor(size);
    if (!best) return {};
    if (best->pixmap.isNull()) {
        // The format given: no guessing from the contents.
        QImageReader reader(best->picture.file, "png");
        best->pixmap = QPixmap::fromImage(reader.read());
        // A failed read leaves the entry null, so the next request tries the file again.
        if (best->pixmap.isNull()) return {};
    }
    QPixmap shown = best->pixmap;
    const QSize actual = actualSize(size, QIcon::Normal, QIcon::Off);
    // The key uses the size after shrinking, so requests that end at the same size share one
    // cached pixmap.
    const QString cacheKey = QStringLiteral("tavorel_picture_%1_%2_%3x%4")
                                 .arg(best->pixmap.cacheKey())
                                 .arg(int(mode))
                                 .arg(actual.width())
                                 .arg(actual.height());
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached)) return cached;
    if (shown.size() != actual) {
        // The ratio was already settled by actualSize.
        shown = shown.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal) {
        // Greyed when disabled, as the style draws any icon of its own.
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        if (!generated.isNull()) shown = generated;
    }
    QPixmapCache::insert(cacheKey, shown);
    return shown;
}

QPixmap PictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal) {
    // `size` is already in device pixels; the pictures are chosen by their pixels alone.
    return pixmap(size, mode, state);
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal scale = painter->device()->devicePixelRatio();
    QPixmap shown = scaledPixmap(rect.size() * scale, mode, state, scale);
    // Set on this copy alone; the cached pixmap keeps its own ratio.
    shown.setDevicePixelRatio(scale);
    painter->drawPixmap(rect, shown);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (const Entry& entry : entries_) sizes.append(entry.picture.size);
    return sizes;
}

QString PictureIconEngine::key() const { return QStringLiteral("tavorel::PictureIconEngine"); }

// Qt's contract: the icon that asks for the copy owns it.
QIconEngine* PictureIconEngine::clone() const { return new PictureIconEngine(*this); }

bool PictureIconEngine::isNull() { return entries_.isEmpty(); }

}  // namespace tavorel::images
