// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/HandlerErrors.h"

#include "data/Error.h"

#include "gui/MessageForm.h"
#include "gui/WindowText.h"

#include <QMessageBox>

#include <exception>

namespace larkspool {

namespace {
// A function-local static exists from its first use, whatever the order of static initialisation;
// it starts as an empty std::function.
HandlerErrorReporter& reporterSlot()
{
    static HandlerErrorReporter reporter;
    return reporter;
}
} // namespace

void setHandlerErrorReporter(HandlerErrorReporter reporter) { reporterSlot() = std::move(reporter); }

// Three paths: an installed reporter takes every error; with a title, the system box shows line
// feeds; without one, the program's box gets carriage returns, so "a\nb" is shown as "a\rb".
void reportHandlerError(const QString& text, const QString& title)
{
    if (reporterSlot()) {
        reporterSlot()(text, title);
        return;
    }
    if (!title.isEmpty()) {
        QMessageBox::critical(nullptr, title, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        return;
    }
    // The program's message box; it breaks its lines at carriage returns.
    showMessage(WindowText::tr("Fehler"), QStringLiteral("Fehler"),
                QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r')), QStringLiteral("OK"), false);
}

void runGuarded(const std::function<void()>& body)
{
    // Only Error and std::exception are caught; anything else thrown passes on.
    try {
        body();
    } catch (const Error& error) {
        reportHandlerError(error.message(), error.title());
    } catch (const std::exception& error) {
        reportHandlerError(QString::fromLocal8Bit(error.what()));
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

} // namespace larkspool
