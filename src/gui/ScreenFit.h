#pragma once
// The main window has one fixed layout. On a screen too small for it the
// whole layout is drawn smaller, as one piece, through the toolkit's scale
// factor: every control, picture and font keeps its place and proportion,
// and text and pictures are drawn for the screen's real pixels.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace larkspool {

// The outer size of the main window at 1:1.
inline constexpr QSize kMainWindowOuterSize{1850, 950};

// The factor that makes `layout` fit `available`: 1 where it fits already,
// never larger than 1.
double layoutScaleFor(QSize available, QSize layout);

// Where a window of outer size `outer` goes in `area`: centred, and never
// beyond its left or top edge (a window larger than the area keeps its top
// left corner, with the title bar, inside).
QPoint placeWithin(const QRect& area, QSize outer);

// Run before the application object is made: looks at the available area
// of the primary screen and, where the main window would not fit, sets the
// scale factor that makes it fit for the application made next. Returns the
// factor chosen (1: the layout stays 1:1).
double fitLayoutToScreen(int argc, char** argv);

} // namespace larkspool
