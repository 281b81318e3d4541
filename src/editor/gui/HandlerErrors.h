#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace larkspool {

// How an error that escapes an event handler reaches the user: the standard
// error box with the program's title and the error's text. Tests put a
// recorder in its place.
using HandlerErrorReporter = std::function<void(const QString& text)>;
void setHandlerErrorReporter(HandlerErrorReporter reporter);   // empty: the standard box
void reportHandlerError(const QString& text);

// Runs `body`, showing any error it throws instead of letting it end the program.
void runGuarded(const std::function<void()>& body);

// The application object: an error that escapes any event handler is shown
// and the program keeps running.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace larkspool
