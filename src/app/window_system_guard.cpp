#include "window_system_guard.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/command_line.h"
#include "program_arguments.h"

namespace tavorel {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's message handler is a plain function: what it holds back lives here, while a guard is.
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        Held().push_back({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    std::string message(kNoWindowSystemText);
    for (const HeldMessage& held : Held()) message += "Qt\u202F: " + held.text.toStdString() + "\n";
    message += "Qt\u202F: " + text.toStdString() + "\n";
    WriteToTerminal(message, true);
    // Nothing of the half-built application is cleaned up: it would run into what just failed.
    std::_Exit(1);
}

}  // namespace

WindowSystemGuard::WindowSystemGuard() : previous_(qInstallMessageHandler(HoldOrEnd)) {}

void WindowSystemGuard::Release() {
    if (std::exchange(released_, true)) return;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& held : std::exchange(Held(), {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        if (previous_ != nullptr) {
            previous_(held.type, context, held.text);
        } else {
            qt_message_output(held.type, context, held.text);
        }
    }
}

}  // namespace tavorel
