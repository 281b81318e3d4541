// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up measuring: with LARKSPOOL_REPORT_FIRST_FRAME=1 in the environment a
// window watched here writes one line to standard output right after its
// first frame has been painted and handed to the platform:
//
//   first-frame wall_us=<microseconds since 1970> cpu_us=<processor time of the process>
//               displayed_us=<microseconds since 1970>
//
// wall_us and cpu_us are read when the frame is handed over, displayed_us once
// the display server has answered a request sent after it (X11: the frame is
// then on the screen; elsewhere the same as wall_us, give or take).
//
// The start-up benchmark (bench/startup.sh) reads it for the program and for
// its empty reference window, which compiles FirstFrameReport.cpp as well:
// both files depend on Qt alone.

class QWidget;

namespace larkspool {

// Reports the first frame of `window` when the environment asks for it;
// does nothing otherwise. Call before the window is shown.
void reportFirstFrameWhenAsked(QWidget* window);

} // namespace larkspool
