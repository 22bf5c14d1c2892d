#include "qt_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace tavorel {

MessageAnswer QtMessageBox::Show(const std::string& text, MessageStyle style,
                                 const std::string& title) {
    const QString caption =
        title.empty() ? QStringLiteral("Tavorel") : QString::fromStdString(title);
    const bool warns = style != MessageStyle::OkOnly;
    QMessageBox box(warns ? QMessageBox::Warning : QMessageBox::NoIcon, caption,
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    if (style == MessageStyle::OkCancelExclamation) {
        box.addButton(QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    }
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace tavorel
