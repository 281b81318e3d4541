#include "gui/ScreenFit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace larkspool {

namespace {
constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";
// Below this the texts would be too small to read; such a screen gets the
// window cut at its right or bottom edge instead (1280 x 720 is well above).
constexpr double kSmallestScale = 0.5;
} // namespace

double layoutScaleFor(QSize available, QSize layout)
{
    if (available.isEmpty() || layout.isEmpty())
        return 1.0;
    const double scale = std::min({1.0, double(available.width()) / layout.width(),
                                   double(available.height()) / layout.height()});
    // Rounded down to a thousandth so that the scaled window is never a
    // pixel larger than the area.
    return std::max(kSmallestScale, std::floor(scale * 1000.0) / 1000.0);
}

QPoint placeWithin(const QRect& area, QSize outer)
{
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    return {left, top};
}

double fitLayoutToScreen(int argc, char** argv)
{
    // A short-lived application only to learn the screen: the scale factor
    // is read when an application is made, so it must be set before the
    // real one. The probe gets copies of the arguments, as it takes out
    // those it knows.
    double scale = 1.0;
    {
        std::vector<QByteArray> copies;
        for (int i = 0; i < argc; ++i)
            copies.emplace_back(argv[i]);
        std::vector<char*> args;
        for (QByteArray& copy : copies)
            args.push_back(copy.data());
        args.push_back(nullptr);
        int probeArgc = argc;
        QGuiApplication probe(probeArgc, args.data());
        if (QScreen* screen = QGuiApplication::primaryScreen())
            scale = layoutScaleFor(screen->availableGeometry().size(), kMainWindowOuterSize);
    }
    if (scale < 1.0) {
        // A factor the user set already is kept and multiplied.
        bool given = false;
        const double before = qEnvironmentVariable(kScaleVariable).toDouble(&given);
        const double factor = (given && before > 0) ? before * scale : scale;
        qputenv(kScaleVariable, QByteArray::number(factor, 'g', 6));
    }
    return scale;
}

} // namespace larkspool
