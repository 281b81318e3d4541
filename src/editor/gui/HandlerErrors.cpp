/*
 * Catches errors that event handlers throw and shows them, so the program keeps running.
 * runGuarded wraps one call, and TApplication::notify wraps every event delivery. Both turn an
 * Error into its message and any other std::exception into its what() text, then pass it to
 * reportHandlerError. That uses the installed reporter, or a critical message box when none is
 * set.
 */
#include "editor/gui/HandlerErrors.h"

#include "data/Error.h"

#include <QMessageBox>

#include <exception>

namespace larkspool {

namespace {
HandlerErrorReporter& reporterSlot()
{
    // Empty until setHandlerErrorReporter fills it; an empty reporter means the message box.
    static HandlerErrorReporter reporter;
    return reporter;
}
} // namespace

void setHandlerErrorReporter(HandlerErrorReporter reporter) { reporterSlot() = std::move(reporter); }

void reportHandlerError(const QString& text)
{
    if (reporterSlot()) {
        reporterSlot()(text);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Larkspool"), text);
}

void runGuarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Error& error) {
        reportHandlerError(error.message());
    } catch (const std::exception& error) {
        reportHandlerError(QString::fromLocal8Bit(error.what()));
    }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        reportHandlerError(error.message());
    } catch (const std::exception& error) {
        reportHandlerError(QString::fromLocal8Bit(error.what()));
    }
    // Reached only after an exception was reported; the event counts as unhandled.
    return false;
}

} // namespace larkspool
