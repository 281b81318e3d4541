// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FirstFrameReport.h"

#include <QEvent>
#include <QObject>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace larkspool {

namespace {

// Processor time (user and system) the process has used so far, in microseconds.
long long processCpuMicroseconds()
{
#ifdef Q_OS_WIN
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return -1;
    auto ticks = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | static_cast<long long>(t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10; // 100 ns units
#else
    // Everywhere else clock() counts the processor time of the process.
    return static_cast<long long>(std::clock()) * 1000000LL / CLOCKS_PER_SEC;
#endif
}

long long wallMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Watches the window for its first paint. The paint and the hand-over of the
// painted frame happen in one go, so a zero timer started during the paint
// fires once the frame is out.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this, watched] {
                const long long sent = wallMicroseconds();
                const long long cpu = processCpuMicroseconds();
                // The frame is handed over; it is on the display once the
                // display server has processed it. Asking the server where the
                // pointer is waits for its answer, which it gives after
                // everything sent before (under X11; elsewhere it returns at once).
                QCursor::pos(static_cast<QWidget*>(watched)->screen());
                const long long displayed = wallMicroseconds();
                std::printf("first-frame wall_us=%lld cpu_us=%lld displayed_us=%lld\n", sent, cpu, displayed);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void reportFirstFrameWhenAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("LARKSPOOL_REPORT_FIRST_FRAME") != 1 || !window)
        return;
    new FirstFrameWatch(window);
}

} // namespace larkspool
