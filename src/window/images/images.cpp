#include "images.h"

#include <QString>
#include <initializer_list>

#include "picture_icon_engine.h"

namespace tavorel::images {
namespace {

// The pixels of a rendered picture, from its name: "<drawing>-<N>" is N x N, "<drawing>-<W>x<H>"
// is W x H, and a "-x2" render is twice its drawing's size.
QSize SizeFromName(QStringView name) {
    int scale = 1;
    if (name.endsWith(u"-x2")) {
        scale = 2;
        name.chop(3);
    }
    const QStringView size = name.mid(name.lastIndexOf(u'-') + 1);
    const qsizetype cross = size.indexOf(u'x');
    const int width = size.left(cross).toInt();
    const int height = cross < 0 ? width : size.mid(cross + 1).toInt();
    return QSize(width, height) * scale;
}

// Names of the rendered PNGs in the resources: "<drawing>.png" at 1x, "<drawing>-x2.png" at
// 2x (no "@2x" name: QIcon would then add that file a second time by itself). None is read
// before it is drawn.
QIcon FromPictures(std::initializer_list<const char*> pictures) {
    QList<Picture> files;
    for (const char* picture : pictures) {
        const QString name = QLatin1String(picture);
        files.append({QStringLiteral(":/tavorel/images/%1.png").arg(name), SizeFromName(name)});
    }
    // The icon owns its engine.
    return QIcon(new PictureIconEngine(std::move(files)));
}

}  // namespace

QIcon WindowIcon() {
    return FromPictures(
        {"tavorel-16", "tavorel-32", "tavorel-48", "tavorel-32-x2", "tavorel-48-x2"});
}

QIcon SoundsOn() { return FromPictures({"sounds-on-29x30", "sounds-on-29x30-x2"}); }

QIcon SoundsOff() { return FromPictures({"sounds-off-16", "sounds-off-32", "sounds-off-32-x2"}); }

QIcon Properties() { return FromPictures({"properties-32", "properties-32-x2"}); }

QIcon Attributes() { return FromPictures({"attributes-32", "attributes-32-x2"}); }

QIcon DateTime() { return FromPictures({"date-time-16", "date-time-32", "date-time-32-x2"}); }

QIcon Quit() { return FromPictures({"quit-32", "quit-42x41", "quit-32-x2", "quit-42x41-x2"}); }

QIcon Today() { return FromPictures({"today-16", "today-16-x2"}); }

}  // namespace tavorel::images
