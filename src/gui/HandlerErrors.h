// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace larkspool {

// How an error of an event handler reaches the user, the one way for every
// handler: the program's message box headed "Fehler" with the error's text;
// an error with a heading of its own (the data pack's "Programmabbruch") in
// the system's plain error box under that heading, as at the start.
// Tests put a recorder in its place.
using HandlerErrorReporter = std::function<void(const QString& text, const QString& title)>;
void setHandlerErrorReporter(HandlerErrorReporter reporter); // empty: the standard box
void reportHandlerError(const QString& text, const QString& title = {});

// Runs `body`, showing any error it throws instead of letting it end the
// program. Every handler of the windows runs through this: an exception must
// never travel through Qt's event dispatch, which is not exception-safe.
void runGuarded(const std::function<void()>& body);

// The application object. It leaves Qt's event delivery as it is: no error
// may reach it, each handler shows its own through runGuarded.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
};

} // namespace larkspool
