// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of a mod run's picture work that needs Qt Gui: decoding a PNG,
// scaling it to 128 x 128, drawing the star over a ship icon, encoding the
// result. The window, the tests and the static Windows build link it
// (pictures/PictureWork.cpp); the command line on Linux loads it as a
// library of its own the first time a mod run needs it, so that no other
// command loads Qt Gui and the libraries behind it.

#include <QByteArray>

namespace larkspool {

enum class PictureFailure {
    None,
    FirstUnreadable,  // the (first) picture is no picture Qt can read
    SecondUnreadable, // the overlay is none
    CannotEncode,     // the result cannot be written as PNG
};

// Plain functions, so that the table crosses the boundary of a loaded library.
struct PictureWork
{
    // The picture scaled smoothly to 128 x 128 and encoded as PNG; with
    // `keepWhenExact`, `png` itself when it decodes to 128 x 128 already.
    PictureFailure (*picture128)(const QByteArray& png, bool keepWhenExact, QByteArray* out);
    // The icon at 128 x 128 with the overlay drawn over the full area
    // (source-over, with alpha), as PNG.
    PictureFailure (*composeIcon)(const QByteArray& iconPng, const QByteArray& overlayPng, QByteArray* out);
};

// The functions; throws Error naming the library and why when they are to
// be loaded and cannot be. Safe to call from several threads.
const PictureWork& pictureWork();

// What a loadable picture library exports (an extern "C" function of this
// name taking kPictureWorkAbi and returning the table, or null for another
// version of the table).
inline constexpr const char* kPictureWorkEntry = "larkspool_picture_work";
inline constexpr int kPictureWorkAbi = 1;

} // namespace larkspool
