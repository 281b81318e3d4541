#pragma once
// Start-up measuring: with LARKSPOOL_REPORT_FIRST_FRAME=1 in the environment a
// window watched here writes one line to standard output right after its
// first frame has been painted and handed to the platform:
//
//   first-frame wall_us=<microseconds since 1970> cpu_us=<processor time of the process>
//
// The start-up benchmark (bench/startup.sh) reads it for the program and for
// its empty reference window, so the header depends on Qt alone.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace larkspool {

namespace first_frame_detail {

// Processor time (user and system) the process has used so far, in microseconds.
inline long long processCpuMicroseconds()
{
#ifdef _WIN32
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
        return -1;
    auto ticks = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | static_cast<long long>(t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10;   // 100 ns units
#else
    // On every other platform clock() counts the processor time of the process.
    return static_cast<long long>(std::clock()) * 1000000LL / CLOCKS_PER_SEC;
#endif
}

inline long long wallMicroseconds()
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
            QTimer::singleShot(0, this, [this] {
                std::printf("first-frame wall_us=%lld cpu_us=%lld\n", wallMicroseconds(), processCpuMicroseconds());
                std::fflush(stdout);
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace first_frame_detail

// Reports the first frame of `window` when the environment asks for it;
// does nothing otherwise. Call before the window is shown.
inline void reportFirstFrameWhenAsked(QWidget* window)
{
    if (qEnvironmentVariableIntValue("LARKSPOOL_REPORT_FIRST_FRAME") != 1 || !window)
        return;
    new first_frame_detail::FirstFrameWatch(window);
}

} // namespace larkspool
