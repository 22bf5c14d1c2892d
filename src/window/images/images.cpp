#include "images.h"

#include <QString>
#include <initializer_list>

namespace tavorel::images {
namespace {

// Names of the rendered PNGs in the resources: "<drawing>.png" at 1x, "<drawing>-x2.png" at
// 2x (no "@2x" name: QIcon would then add that file a second time by itself).
QIcon FromPictures(std::initializer_list<const char*> pictures) {
    QIcon icon;
    for (const char* picture : pictures) {
        icon.addFile(QStringLiteral(":/tavorel/images/%1.png").arg(QLatin1String(picture)));
    }
    return icon;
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
