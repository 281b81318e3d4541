// SPDX-License-Identifier: GPL-3.0-or-later
// What a click costs on the screen: the main window's handlers against a
// floor, a plain window with a 10-row list and a label whose text the click
// changes. Each action is timed from the click to the last paint it causes
// (the handler, then every posted update drawn), and the pixels drawn by all
// paint events are counted. Offscreen, so the drawing goes into Qt's own
// back buffer; run under Xvfb with -platform xcb to include the display.
//
//   bench_repaint [ROUNDS]
//
// Prints medians per action and the ratio to the floor's click.

#include "GuiTestSupport.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace larkspool;

namespace {

// Counts every paint event and the pixels it asks for.
class PaintCounter : public QObject
{
public:
    long long pixels = 0;
    int events = 0;
    void reset() { pixels = 0, events = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Figures
{
    double ms = 0;
    long long pixels = 0;
    int events = 0;
};

// Lets every posted event and update run, until nothing is left to draw.
void drawEverything()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Figures measure(PaintCounter& counter, int rounds, const std::function<void(int)>& action)
{
    std::vector<double> times;
    std::vector<long long> pixels;
    std::vector<int> events;
    for (int round = 0; round < rounds; ++round) {
        drawEverything();
        counter.reset();
        QElapsedTimer timer;
        timer.start();
        action(round);
        drawEverything();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        pixels.push_back(counter.pixels);
        events.push_back(counter.events);
    }
    auto median = [](auto values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {median(times), median(pixels), median(events)};
}

void print(const char* name, const Figures& figures, const Figures& floor)
{
    std::printf("%-34s %8.2f ms %10lld px %6d paints %7.2fx\n", name, figures.ms, figures.pixels, figures.events,
                floor.ms > 0 ? figures.ms / floor.ms : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    PaintCounter counter;
    app.installEventFilter(&counter);

    // The floor: a list of ten rows and a label, a click changes the label.
    QWidget plain;
    auto* layout = new QVBoxLayout(&plain);
    auto* list = new QListWidget;
    auto* label = new QLabel;
    for (int row = 0; row < 10; ++row)
        list->addItem(QStringLiteral("Schiff %1").arg(row + 1));
    layout->addWidget(list);
    layout->addWidget(label);
    plain.resize(400, 400);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return 1;
    const Figures floor = measure(counter, rounds, [&](int round) {
        list->setCurrentRow(round % 2);
        label->setText(list->currentItem()->text());
    });
    plain.hide();

    test::TestProgram program;
    test::copyDatapack(program.programFolder());
    auto form = test::startWindow(program);
    if (!form->startupSucceeded() || !QTest::qWaitForWindowExposed(form.get()))
        return 1;
    drawEverything();
    auto* const shipView = test::findControl<ListView>(*form, QStringLiteral("ShipView"));
    auto* const fleetView = test::findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    // A fleet of three to click through.
    for (int i = 0; i < 3; ++i)
        form->ShipViewDblClick();

    const Figures entryClick = measure(counter, rounds, [&](int round) {
        fleetView->selectRow(round % 2);
        form->SelectedShipsClick();
    });
    const Figures typeClick = measure(counter, rounds, [&](int round) {
        shipView->selectRow(round % 2);
        form->ShipViewClick();
    });
    const Figures addRemove = measure(counter, rounds, [&](int round) {
        if (round % 2 == 0) {
            form->ShipViewDblClick();
        } else {
            fleetView->selectRow(fleetView->rowCount() - 1);
            form->SelectedShipsDblClick();
        }
    });

    std::printf("rounds %d, window %dx%d, platform %s\n", rounds, form->width(), form->height(),
                qPrintable(QGuiApplication::platformName()));
    print("floor: 10-row list + label click", floor, floor);
    print("fleet entry click", entryClick, floor);
    print("ship type click", typeClick, floor);
    print("add or remove a ship", addRemove, floor);
    return 0;
}
