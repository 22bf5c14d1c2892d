// The controls of Form1: kind, container, caption, place, font, colours, tool tip and tab order.

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

#include "common/access_key_style.h"
#include "common/text_box.h"
#include "common/twips.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "form1/form1.h"
#include "images/images.h"

namespace tavorel {
namespace {

constexpr int kClientWidth = 7395;
constexpr int kClientHeight = 7035;
constexpr double kFontPoints = 8.25;

// The window was drawn for "MS Sans Serif"; Liberation Sans keeps Arial's metrics, the nearest
// a free desktop usually has. Empty where none is installed. Looked up once, since every control
// asks for the font and the list of the installed families is built anew at each call.
const QString& DefaultFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
            if (families.contains(QString::fromUtf8(name))) return QString::fromUtf8(name);
        }
        return QString();
    }();
    return family;
}

QFont DefaultFont() {
    QFont font;
    if (!DefaultFamily().isEmpty()) font.setFamily(DefaultFamily());
    font.setPointSizeF(kFontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont BoldFont(double points = kFontPoints) {
    QFont font = DefaultFont();
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

template <typename Widget>
Widget* Make(QWidget* container, const char* name, int left, int top, int width, int height) {
    auto* widget = new Widget(container);
    widget->setObjectName(QString::fromUtf8(name));
    PlaceInTwips(widget, left, top, width, height);
    return widget;
}

QLabel* MakeLabel(QWidget* container, const char* name, const char* caption, int left, int top,
                  int width, int height) {
    auto* label = Make<QLabel>(container, name, left, top, width, height);
    label->setText(QString::fromUtf8(caption));
    label->setFont(BoldFont());
    return label;
}

// A frame's font is its caption's alone: the controls inside keep the window's font.
QGroupBox* MakeFrame(QWidget* container, const char* name, const char* caption, int left, int top,
                     int width, int height, bool boldCaption = true) {
    auto* frame = Make<QGroupBox>(container, name, left, top, width, height);
    frame->setTitle(QString::fromUtf8(caption));
    if (boldCaption) frame->setFont(BoldFont());
    return frame;
}

TextBox* MakeTextBox(QWidget* container, const char* name, int left, int top, int width, int height,
                     const char* accessibleName) {
    auto* box = Make<TextBox>(container, name, left, top, width, height);
    box->setFont(DefaultFont());
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    return box;
}

void Lock(TextBox* box) { box->setReadOnly(true); }

void SetBackground(QWidget* widget, QPalette::ColorRole role, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(role != QPalette::Base);
}

TextBox* MakeDateBox(QGroupBox* frame, const char* name, int left, const char* accessibleName,
                     int maxLength) {
    auto* box = MakeTextBox(frame, name, left, 240, 1335, 285, accessibleName);
    box->setAlignment(Qt::AlignCenter);
    box->SetTypingLimit(maxLength);
    return box;
}

QCheckBox* MakeCheckBox(QWidget* container, const char* name, const char* caption, int left,
                        int top, int width, int height) {
    auto* box = Make<QCheckBox>(container, name, left, top, width, height);
    box->setText(QString::fromUtf8(caption));
    box->setFont(DefaultFont());
    return box;
}

QToolButton* MakePictureButton(QWidget* container, const char* name, const char* caption,
                               const QIcon& picture, const char* toolTip, int left, int top,
                               int width, int height, QSize pictureSize) {
    auto* button = Make<QToolButton>(container, name, left, top, width, height);
    button->setText(QString::fromUtf8(caption));
    button->setIcon(picture);
    button->setIconSize(pictureSize);
    button->setToolButtonStyle(caption[0] ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    button->setFont(DefaultFont());
    button->setFocusPolicy(Qt::StrongFocus);
    if (toolTip[0]) {
        button->setToolTip(QString::fromUtf8(toolTip));
        button->setAccessibleDescription(QString::fromUtf8(toolTip));
    }
    QString accessible = QString::fromUtf8(caption).remove(QLatin1Char('&'));
    if (!accessible.isEmpty()) button->setAccessibleName(accessible);
    return button;
}

// The places were drawn for a narrower font: a caption that does not fit grows to the right,
// so that none is cut, as long as it stays inside its container.
void WidenToFitCaptions(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QCheckBox*>(widget)) continue;
        const int wanted = widget->sizeHint().width();
        if (wanted <= widget->width()) continue;
        const int room = widget->parentWidget()->width() - widget->x() - 2;
        widget->resize(std::min(wanted, std::max(room, widget->width())), widget->height());
    }
}

}  // namespace

void Form1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(texts::kCaption));
    setWindowIcon(images::WindowIcon());
    setFont(DefaultFont());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    // A window of fixed size: no maximise button, and on Windows no resizing border either,
    // which a plain fixed size leaves there (Wine then maximises it on a double click).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The left column: the three lists and the folder-mode row.
    Label2 = MakeLabel(this, "Label2", texts::kLabel2, 240, 2760, 2295, 255);
    Drive1 = Make<DriveListBox>(this, "Drive1", 120, 120, 2535, 315);
    Dir1 = new DirListBox(services_.fileSystem, this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    PlaceInTwips(Dir1, 120, 480, 2535, 2115);
    File1 = new FileListBox(services_.fileSystem, this);
    File1->setObjectName(QStringLiteral("File1"));
    PlaceInTwips(File1, 120, 2640, 2535, 2820);
    Drive1->setAccessibleName(QString::fromUtf8(texts::kNameDrive1));
    Dir1->setAccessibleName(QString::fromUtf8(texts::kNameDir1));
    File1->setAccessibleName(QString::fromUtf8(texts::kNameFile1));

    Shape1 = Make<QFrame>(this, "Shape1", 160, 5640, 2460, 495);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Check1 = MakeCheckBox(this, "Check1", texts::kCheck1, 330, 5740, 1215, 315);
    Text3 = MakeTextBox(this, "Text3", 1460, 5760, 495, 285, texts::kNameText3);
    Lock(Text3);
    Text3->setTextMargins(0, 0, 0, 0);
    Text3->SetShrinkToFit(true);
    Label3 = MakeLabel(this, "Label3", texts::kLabel3, 2010, 5790, 495, 255);
    Label3->setFont(DefaultFont());
    passProgress = Make<QProgressBar>(this, "passProgress", 160, 5640, 2460, 495);
    passProgress->setAccessibleName(QString::fromUtf8(texts::kNamePassProgress));
    // It covers the folder-mode row while it shows: nothing of the row may show through.
    passProgress->setAutoFillBackground(true);
    passProgress->setAlignment(Qt::AlignCenter);
    passProgress->hide();

    // The file information.
    Label1 = MakeLabel(this, "Label1", texts::kLabel1, 3360, 135, 3495, 255);
    Frame4 = MakeFrame(this, "Frame4", "", 2800, 360, 4530, 1695, false);
    Frame4->setAccessibleName(QString::fromUtf8(texts::kNameFrame4));
    txtFichier = MakeTextBox(this, "txtFichier", 2900, 540, 4320, 285, texts::kNameTxtFichier);
    Lock(txtFichier);
    SetBackground(txtFichier, QPalette::Base, QColor(255, 255, 192));
    Sadate = MakeTextBox(this, "Sadate", 2900, 960, 4320, 285, texts::kNameSadate);
    Lock(Sadate);
    SetBackground(Sadate, QPalette::Base, QColor(192, 255, 255));
    Text1 = MakeTextBox(Frame4, "Text1", 90, 950, 4335, 285, texts::kNameText1);
    Lock(Text1);
    Text2 = MakeTextBox(Frame4, "Text2", 90, 1300, 4335, 285, texts::kNameText2);
    Lock(Text2);

    Frame5 = MakeFrame(this, "Frame5", texts::kFrame5, 2800, 2040, 4530, 615);
    Check2 = MakeCheckBox(Frame5, "Check2", texts::kCheck2, 480, 240, 1455, 255);
    Check3 = MakeCheckBox(Frame5, "Check3", texts::kCheck3, 2400, 240, 1335, 255);

    // The changes to make.
    Label5 = MakeLabel(this, "Label5", texts::kLabel5, 3720, 3000, 2895, 255);
    Command2 = MakePictureButton(this, "Command2", "", images::Today(), texts::kTipCommand2, 6720,
                                 2880, 375, 330, QSize(16, 16));
    Command2->setFont(BoldFont(12));
    Command2->setAccessibleName(QString::fromUtf8(texts::kNameCommand2));
    SetBackground(Command2, QPalette::Button, QColor(255, 192, 255));

    Frame1 = MakeFrame(this, "Frame1", texts::kFrame1, 2800, 3240, 4530, 680);
    txtDateCreation = MakeDateBox(Frame1, "txtDateCreation", 600, texts::kNameDateCreation, 10);
    txtHeureCreation = MakeDateBox(Frame1, "txtHeureCreation", 2640, texts::kNameHeureCreation, 8);
    Frame3 = MakeFrame(this, "Frame3", texts::kFrame3, 2800, 3960, 4530, 680);
    txtDateEcriture = MakeDateBox(Frame3, "txtDateEcriture", 600, texts::kNameDateEcriture, 10);
    txtHeureEcriture = MakeDateBox(Frame3, "txtHeureEcriture", 2640, texts::kNameHeureEcriture, 8);
    Frame2 = MakeFrame(this, "Frame2", texts::kFrame2, 2800, 4680, 4530, 680);
    txtDateLecture = MakeDateBox(Frame2, "txtDateLecture", 600, texts::kNameDateLecture, 10);
    txtHeureLecture = MakeDateBox(Frame2, "txtHeureLecture", 2640, texts::kNameHeureLecture, 8);

    Frame6 = MakeFrame(this, "Frame6", texts::kFrame6, 2800, 5520, 4530, 615);
    Check5 = MakeCheckBox(Frame6, "Check5", texts::kCheck5, 600, 240, 1455, 255);
    Check6 = MakeCheckBox(Frame6, "Check6", texts::kCheck6, 2640, 240, 1335, 255);

    // The row of buttons.
    Check4 = MakePictureButton(this, "Check4", texts::kCheck4, images::SoundsOn(), "", 120, 6240,
                               735, 735, QSize(29, 30));
    Check4->setCheckable(true);
    Check4->setAccessibleDescription(QString::fromUtf8(texts::kDescriptionCheck4));
    Command1 = MakePictureButton(this, "Command1", texts::kCommand1, images::Properties(),
                                 texts::kTipCommand1, 1040, 6240, 1575, 735, QSize(32, 32));
    ModifAttrib = MakePictureButton(this, "ModifAttrib", texts::kModifAttrib, images::Attributes(),
                                    texts::kTipModifAttrib, 2760, 6240, 1575, 735, QSize(32, 32));
    cmdModifier = MakePictureButton(this, "cmdModifier", texts::kCmdModifier, images::DateTime(),
                                    texts::kTipCmdModifier, 4560, 6240, 1575, 735, QSize(32, 32));
    cmdQuitter = MakePictureButton(this, "cmdQuitter", texts::kCmdQuitter, images::Quit(),
                                   texts::kTipCmdQuitter, 6360, 6240, 855, 735, QSize(32, 32));
    // Over the style the rest of the window is drawn with, not the desktop's default one.
    auto* buttonStyle = new AccessKeyStyle(style()->name());
    buttonStyle->setParent(this);
    for (QToolButton* button : {Check4, Command1, ModifAttrib, cmdModifier, cmdQuitter}) {
        button->setStyle(buttonStyle);
    }

    // txtFichier and Sadate lie inside Frame4's area but above it; Label2 lies under File1.
    Label2->lower();
    Frame4->lower();
    Shape1->lower();
    for (QWidget* frame : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                           static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame5),
                           static_cast<QWidget*>(Frame6)}) {
        frame->setAccessibleName(static_cast<QGroupBox*>(frame)->title());
    }
    for (QCheckBox* box : {Check1, Check2, Check3, Check5, Check6}) {
        box->setAccessibleName(box->text());
    }
    WidenToFitCaptions(this);
}

void Form1::SetTabOrder() {
    // Controls in increasing tab index; frames, labels and the shape take no focus.
    QWidget* const order[] = {txtFichier,
                              cmdQuitter,
                              txtDateCreation,
                              txtHeureCreation,
                              txtHeureEcriture,
                              txtDateLecture,
                              txtHeureLecture,
                              txtDateEcriture,
                              Dir1,
                              Drive1,
                              File1,
                              Sadate,
                              Command1,
                              Text1,
                              Text2,
                              cmdModifier,
                              Check1,
                              Text3,
                              Command2,
                              ModifAttrib,
                              Check2,
                              Check3,
                              Check4,
                              Check5,
                              Check6};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    for (QWidget* unfocused : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                               static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label5),
                               static_cast<QWidget*>(Shape1), static_cast<QWidget*>(Frame1),
                               static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                               static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5),
                               static_cast<QWidget*>(Frame6)}) {
        unfocused->setFocusPolicy(Qt::NoFocus);
    }
}

}  // namespace tavorel
