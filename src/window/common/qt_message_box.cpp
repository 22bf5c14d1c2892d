#include "common/qt_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "common/window_texts.h"

namespace tavorel {

MessageAnswer QtMessageBox::Show(const std::string& text, MessageStyle style,
                                 const std::string& title) {
    const QString caption = QString::fromUtf8(title.empty() ? texts::kProgramTitle : title.c_str());
    const bool warns = style != MessageStyle::OkOnly;
    if (style == MessageStyle::YesNoExclamation) {
        QMessageBox box(QMessageBox::Warning, caption, QString::fromStdString(text),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts::kButtonYes));
        box.button(QMessageBox::No)->setText(QString::fromUtf8(texts::kButtonNo));
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    QMessageBox box(warns ? QMessageBox::Warning : QMessageBox::NoIcon, caption,
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    if (style == MessageStyle::OkCancelExclamation) {
        box.addButton(QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts::kButtonCancel));
    }
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(texts::kButtonOk));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tavorel
