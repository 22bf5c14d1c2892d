// Build tool: renders one SVG drawn on the pixel grid of its own size into a PNG at a whole
// scale, so the shipped pictures need no SVG support at run time (nor on Windows).
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <optional>

namespace {

[[nodiscard]] std::optional<int> ReadScale(const QString& text) {
    bool ok = false;
    const int scale = text.toInt(&ok);
    if (!ok || scale < 1 || scale > 8) return std::nullopt;
    return scale;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments();
    if (args.size() != 4) {
        err << "usage: tavorel_svg_to_png INPUT.svg OUTPUT.png SCALE\n";
        return 2;
    }
    const std::optional<int> scale = ReadScale(args[3]);
    if (!scale) {
        err << "bad scale: " << args[3] << "\n";
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    // The declared size is the grid the picture was drawn on; a missing one would give a
    // picture of whatever size the renderer guesses.
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    QImage image(renderer.defaultSize() * *scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    }
    if (!image.save(args[2], "PNG")) {
        err << "cannot write " << args[2] << "\n";
        return 1;
    }
    return 0;
}
