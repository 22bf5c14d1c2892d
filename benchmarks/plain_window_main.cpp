// Tavorel's window as plain Qt draws it, with none of Tavorel's services: the same 37 controls
// in the same places, with the same captions, fonts, colours and pictures, the same style, the
// lists filled from the start folder by Qt alone and the boxes holding texts as long as a file's.
// What Tavorel's start-up is measured against: the rest is Tavorel's own work.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>

#include "common/twips.h"
#include "common/window_texts.h"
#include "first_paint_exit.h"
#include "images/images.h"

namespace tavorel::bench {
namespace {

// Takes the first family of the list that is installed. When none of them is, the family stays
// Qt's default and the sans-serif style hint guides the match. The size is set as a real number
// because 8.25 points would not fit an integer size.
QFont WindowFont(double points = 8.25, bool bold = false) {
    QFont font;
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
        if (families.contains(QString::fromUtf8(name))) {
            font.setFamily(QString::fromUtf8(name));
            break;
        }
    }
    font.setPointSizeF(points);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

// Makes a child of `parent`, which owns and deletes it, so callers may drop the pointer. The
// position counts from the parent's corner, and among children of one parent a later call lands
// above an earlier one.
template <typename Widget>
Widget* Place(QWidget* parent, int left, int top, int width, int height, const QFont& font) {
    auto* widget = new Widget(parent);
    PlaceInTwips(widget, left, top, width, height);
    widget->setFont(font);
    return widget;
}

// A one-line text box, its height left out because each is placed 285 twips high. In the window's
// own boxes an empty text stands for the file's path and an invalid colour keeps the palette's.
struct Box {
    int left, top, width;
    const char* text;
    QColor colour;
};

// Changes one role in a copy of the widget's palette, leaving its other colours alone. A text box
// paints its Base colour itself, so the automatic background fill is turned on just for other
// roles.
void Colour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role != QPalette::Base);
}

struct Caption {
    int left, top, width, height;
    const char* text;
};

// `picture` is a function rather than an icon, so the icon is made when its button is. An empty
// caption selects a button with an icon alone; `size` is the icon's side in pixels.
struct Picture {
    int left, top, width, height;
    const char* caption;
    QIcon (*picture)();
    int size;
};

// The constructor builds the whole window and connects no signals, so the controls do nothing
// beyond what Qt gives them.
class PlainWindow : public QWidget {
  public:
    explicit PlainWindow(const QString& folder) {
        setWindowTitle(QString::fromUtf8(texts::kCaption));
        setWindowIcon(images::WindowIcon());
        const QFont font = WindowFont();
        const QFont bold = WindowFont(8.25, true);
        setFont(font);
        setFixedSize(TwipsToPixels(7395), TwipsToPixels(7035));

        auto* drives = Place<QComboBox>(this, 120, 120, 2535, 315, font);
        drives->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QDir::rootPath());
        // The folder list's pictures, an open folder for each folder of the path.
        auto* folders = Place<QListView>(this, 120, 480, 2535, 2115, font);
        // A view does not own its model, so the view is made the model's parent to have it deleted
        // with the view.
        auto* path = new QStandardItemModel(folders);
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        // One row for each part of the path: /home/user/photos gives home, user and photos.
        // Skipping empty parts drops the one before the leading slash, so the root alone gives no
        // row.
        for (const QString& name :
             QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path->appendRow(new QStandardItem(open, name));
        }
        for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            path->appendRow(new QStandardItem(closed, name));
        }
        folders->setModel(path);
        auto* files = Place<QListView>(this, 120, 2640, 2535, 2820, font);
        // Lets the view measure one row and reuse its size, which matters in a folder of many
        // files.
        files->setUniformItemSizes(true);
        files->setModel(new QStringListModel(QDir(folder).entryList(QDir::Files), files));
        // This must follow setModel. In an empty folder the index is invalid and no row becomes
        // current.
        files->setCurrentIndex(files->model()->index(0, 0));

        const Caption labels[] = {{240, 2760, 2295, 255, texts::kLabel2},
                                  {2010, 5790, 495, 255, texts::kLabel3},
                                  {3360, 135, 3495, 255, texts::kLabel1},
                                  {3720, 3000, 2895, 255, texts::kLabel5}};
        for (const Caption& c : labels) {
            Place<QLabel>(this, c.left, c.top, c.width, c.height, bold)
                ->setText(QString::fromUtf8(c.text));
        }
        auto* shape = Place<QFrame>(this, 160, 5640, 2460, 495, font);
        shape->setFrameShape(QFrame::Box);
        Place<QCheckBox>(this, 330, 5740, 1215, 315, font)->setText(texts::kCheck1);
        // Hidden explicitly, or showing the window would show it too, over the check box in the
        // same rectangle.
        Place<QProgressBar>(this, 160, 5640, 2460, 495, font)->hide();

        auto* info = Place<QGroupBox>(this, 2800, 360, 4530, 1695, font);
        // The order matters: below, frames 0 and 4 receive check boxes and frames 1 to 3 the date
        // and time boxes.
        const Caption frames[] = {{2800, 2040, 4530, 615, texts::kFrame5},
                                  {2800, 3240, 4530, 680, texts::kFrame1},
                                  {2800, 3960, 4530, 680, texts::kFrame3},
                                  {2800, 4680, 4530, 680, texts::kFrame2},
                                  {2800, 5520, 4530, 615, texts::kFrame6}};
        QGroupBox* frame[std::size(frames)];
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            frame[i] = Place<QGroupBox>(this, frames[i].left, frames[i].top, frames[i].width,
                                        frames[i].height, bold);
            frame[i]->setTitle(QString::fromUtf8(frames[i].text));
        }
        // Positions now count from the frame's corner: 480, 240 in the frame at 2800, 2040 is
        // 3280, 2280 in the window.
        Place<QCheckBox>(frame[0], 480, 240, 1455, 255, font)->setText(texts::kCheck2);
        Place<QCheckBox>(frame[0], 2400, 240, 1335, 255, font)->setText(texts::kCheck3);
        Place<QCheckBox>(frame[4], 600, 240, 1455, 255, font)->setText(texts::kCheck5);
        Place<QCheckBox>(frame[4], 2640, 240, 1335, 255, font)->setText(texts::kCheck6);

        // Serves as text alone; the file is not opened and need not exist.
        const QString file = folder + QStringLiteral("/fichier000000.txt");
        const Box boxes[] = {
            {1460, 5760, 495, "10", QColor()},
            {2900, 540, 4320, "", QColor(255, 255, 192)},
            {2900, 960, 4320, "Créé le:             mardi 25 décembre 2007  14:30:00",
             QColor(192, 255, 255)}};
        for (const Box& b : boxes) {
            auto* box = Place<QLineEdit>(this, b.left, b.top, b.width, 285, font);
            box->setText(b.text[0] ? QString::fromUtf8(b.text) : file);
            box->setReadOnly(true);
            if (b.colour.isValid()) Colour(box, QPalette::Base, b.colour);
        }
        for (int line : {950, 1300}) {
            Place<QLineEdit>(info, 90, line, 4335, 285, font)
                ->setText(QString::fromUtf8("Dernière modif: mardi 25 décembre 2007  14:30:00"));
        }
        for (QGroupBox* times : {frame[1], frame[2], frame[3]}) {
            for (const Box& b : {Box{600, 240, 1335, "25/12/2007", QColor()},
                                 Box{2640, 240, 1335, "14:30:00", QColor()}}) {
                auto* box = Place<QLineEdit>(times, b.left, b.top, b.width, 285, font);
                box->setAlignment(Qt::AlignCenter);
                box->setText(QString::fromUtf8(b.text));
            }
        }

        const Picture buttons[] = {
            {6720, 2880, 375, 330, "", images::Today, 16},
            {120, 6240, 735, 735, texts::kCheck4, images::SoundsOn, 30},
            {1040, 6240, 1575, 735, texts::kCommand1, images::Properties, 32},
            {2760, 6240, 1575, 735, texts::kModifAttrib, images::Attributes, 32},
            {4560, 6240, 1575, 735, texts::kCmdModifier, images::DateTime, 32},
            {6360, 6240, 855, 735, texts::kCmdQuitter, images::Quit, 32}};
        for (const Picture& p : buttons) {
            auto* button = Place<QToolButton>(this, p.left, p.top, p.width, p.height,
                                              p.caption[0] ? font : WindowFont(12, true));
            button->setText(QString::fromUtf8(p.caption));
            button->setIcon(p.picture());
            button->setIconSize(QSize(p.size, p.size));
            button->setToolButtonStyle(p.caption[0] ? Qt::ToolButtonTextUnderIcon
                                                    : Qt::ToolButtonIconOnly);
            if (!p.caption[0]) Colour(button, QPalette::Button, QColor(255, 192, 255));
        }
        // Both frames go beneath their siblings, including labels made earlier: the label at 135
        // ends at 390, past this frame's top at 360, and another lies wholly within `shape`.
        info->lower();
        shape->lower();
    }
};

}  // namespace
}  // namespace tavorel::bench

// The current directory decides which folder the window lists. The style is set before the window
// is built, because the constructor takes its standard icons from it, and the first-paint watcher
// is attached before show so that it is there for that paint.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    tavorel::bench::PlainWindow window(QDir::currentPath());
    new tavorel::bench::FirstPaintExit(&window);
    window.show();
    return QApplication::exec();
}
