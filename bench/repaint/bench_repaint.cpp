// SPDX-License-Identifier: GPL-3.0-or-later
// What a click costs on the screen: the main window's handlers against a
// floor, a plain window with a 10-row list and a label whose text the click
// changes. An edit (add or remove a ship) has its own floor: the same click
// plus the one durable write any edit needs (the fleet file read, written
// beside itself, flushed and renamed over the old one). Each action is timed from the click to the last paint it causes
// (the handler, then every posted update drawn), and the pixels drawn by all
// paint events are counted. Offscreen, so the drawing goes into Qt's own
// back buffer; run under Xvfb with -platform xcb to include the display.
//
//   bench_repaint [ROUNDS]
//
// Prints medians per action and the ratio to the floor's click.

#include "GuiTestSupport.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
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

// Runs the actions in turn, round after round, so that a change of the
// machine's load falls on all of them alike; returns the medians of each.
std::vector<Figures> measureInTurn(PaintCounter& counter, int rounds,
                                   const std::vector<std::function<void(int)>>& actions)
{
    std::vector<std::vector<double>> times(actions.size());
    std::vector<std::vector<long long>> pixels(actions.size());
    std::vector<std::vector<int>> events(actions.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t a = 0; a < actions.size(); ++a) {
            drawEverything();
            counter.reset();
            QElapsedTimer timer;
            timer.start();
            actions[a](round);
            drawEverything();
            times[a].push_back(double(timer.nsecsElapsed()) / 1e6);
            pixels[a].push_back(counter.pixels);
            events[a].push_back(counter.events);
        }
    }
    auto median = [](auto values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::vector<Figures> figures;
    for (size_t a = 0; a < actions.size(); ++a)
        figures.push_back({median(times[a]), median(pixels[a]), median(events[a])});
    return figures;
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

    test::TestProgram program;
    test::copyDatapack(program.programFolder());
    const QString fleetFile = program.xmlPath() + QStringLiteral("StartShips.xml");
    auto form = test::startWindow(program);
    if (!form->startupSucceeded() || !QTest::qWaitForWindowExposed(form.get()))
        return 1;
    drawEverything();
    auto* const shipView = test::findControl<ListView>(*form, QStringLiteral("ShipView"));
    auto* const fleetView = test::findControl<ListView>(*form, QStringLiteral("SelectedShips"));
    // A fleet of three to click through.
    for (int i = 0; i < 3; ++i)
        form->ShipViewDblClick();

    // A second program folder for the core's own edits, history on as in the window.
    test::TestProgram coreProgram;
    test::copyDatapack(coreProgram.programFolder());
    WorkingFiles coreFiles(coreProgram.xmlPath());
    coreFiles.setHistoryEnabled(true);
    const QString coreType = shipTypes(coreFiles).front().guid;
    QString coreLfnr;

    // Each click selects the other of the first two rows.
    auto floorClick = [&](int) {
        list->setCurrentRow(list->currentRow() == 0 ? 1 : 0);
        label->setText(list->currentItem()->text());
    };
    const std::vector<Figures> figures = measureInTurn(
        counter, rounds,
        {
            floorClick,
            [&](int round) {
                QFile current(fleetFile);
                if (!current.open(QIODevice::ReadOnly))
                    std::abort();
                const QByteArray bytes = current.readAll();
                QSaveFile next(fleetFile);
                if (!next.open(QIODevice::WriteOnly) || next.write(bytes) != bytes.size() || !next.commit())
                    std::abort();
                floorClick(round);
            },
            [&](int round) {
                fleetView->selectRow(round % 2);
                form->SelectedShipsClick();
            },
            [&](int round) {
                shipView->selectRow(round % 2);
                form->ShipViewClick();
            },
            [&](int round) {
                if (round % 2 == 0) {
                    form->ShipViewDblClick();
                } else {
                    fleetView->selectRow(fleetView->rowCount() - 1);
                    form->SelectedShipsDblClick();
                }
            },
            // The same edits through the core alone, as the command line makes
            // them: what of the window's time is the edit's own.
            [&](int round) {
                if (round % 2 == 0) {
                    coreLfnr = addShip(coreFiles, coreType).lfnr;
                } else {
                    removeShip(coreFiles, coreLfnr);
                }
            },
        });
    const Figures& floor = figures[0];
    const Figures& editFloor = figures[1];
    const Figures& entryClick = figures[2];
    const Figures& typeClick = figures[3];
    const Figures& addRemove = figures[4];
    const Figures& coreAddRemove = figures[5];

    std::printf("rounds %d, window %dx%d, platform %s\n", rounds, form->width(), form->height(),
                qPrintable(QGuiApplication::platformName()));
    print("floor: 10-row list + label click", floor, floor);
    print("fleet entry click", entryClick, floor);
    print("ship type click", typeClick, floor);
    print("add or remove a ship", addRemove, floor);
    print("floor: the click and one durable write", editFloor, floor);
    print("add or remove a ship to its floor", addRemove, editFloor);
    print("the same edits, core only", coreAddRemove, editFloor);
    return 0;
}
