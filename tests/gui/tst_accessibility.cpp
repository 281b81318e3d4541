// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads from the windows, through Qt's
// accessibility interface (what the platform bridges hand on), and the
// product picker used from the keyboard.
#include "GuiTestSupport.h"

#include "editor/Cargo.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/MessageForm.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace larkspool;
using namespace larkspool::test;

namespace {

const QString kCollier = QStringLiteral("2000600080"); // Frachtschiff, 6 slots
// The good that init loads into the ship's first cargo slot; the checks below expect it there at
// 50 t.
const QString kTimber = QStringLiteral("120008");

// Returns an empty string when Qt gives no accessible interface for the object, so a name
// comparison fails rather than dereferencing null.
QString nameOf(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// These roles are structure a screen reader passes over, so collectUnnamed neither counts them nor
// asks them for a name; every other role must carry one.
bool containerRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Border:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

// Every interface below `iface` that a screen reader would read out as a
// control, cell or picture, and has no name; labels count when they show text.
void collectUnnamed(QAccessibleInterface* iface, const QWidget* window, QStringList& unnamed, int& seen, int depth = 0)
{
    // Depth 12 bounds the recursion; interfaces deeper than that below the window are neither
    // counted nor checked.
    if (!iface || depth > 12)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        const auto* widget = qobject_cast<const QWidget*>(child->object());
        // Only children backed by a widget get the visibility and window-edge tests; list cells
        // without a widget pass on their invisible state alone. A widget at x -30 and 20 wide ends
        // before x 0, misses the window rectangle and is skipped.
        if (widget
            && (!widget->isVisible()
                || !QRect(QPoint(0, 0), window->size())
                        .intersects(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))))
            continue; // hidden or beyond the window's edge
        const QAccessible::Role role = child->role();
        const auto* label = qobject_cast<const QLabel*>(child->object());
        // An Image is exempt from the empty-text rule, so a picture still counts and needs a name;
        // only a label that is not an Image and shows no text is passed over.
        const bool emptyLabel = label && !qobject_cast<const Image*>(label) && label->text().isEmpty();
        if (!containerRole(role) && !emptyLabel) {
            // Counts every readable element, named or not, so the caller can tell the walk really
            // reached the window's content.
            ++seen;
            // Whitespace-only names count as missing; each entry records object name, numeric role
            // and class, or "?" and "cell" for an item without an object.
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 (role %2, %3)")
                               .arg(child->object() ? child->object()->objectName() : QStringLiteral("?"))
                               .arg(int(role))
                               .arg(child->object() ? QString::fromLatin1(child->object()->metaObject()->className())
                                                    : QStringLiteral("cell"));
        }
        // The walk also descends below containers and skipped labels, so their children are still
        // checked.
        collectUnnamed(child, window, unnamed, seen, depth + 1);
    }
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test: a fresh temporary program folder with the delivered working files,
    // then one ship with kTimber loaded, so every test starts from the same fleet and cargo.
    void init()
    {
        program = std::make_unique<TestProgram>();
        copyDatapack(program->programFolder());
        const WorkingFiles files(program->xmlPath());
        lfnr = addShip(files, kCollier).lfnr;
        loadGood(files, lfnr, kTimber);
    }
    // Deleting the TestProgram removes its temporary folder with everything the test wrote.
    void cleanup() { program.reset(); }

    void everyShownControlHasAName();
    void pickerWorksFromTheKeyboard();
    void messageBoxIsNamedByItsHeaderAndText();

private:
    std::unique_ptr<TestProgram> program;
    QString lfnr;
};

void TestAccessibility::everyShownControlHasAName()
{
    auto form = startWindow(*program);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The ship list panel must be shown so its cells are among what the walk checks.
    QVERIFY(!findControl<QWidget>(*form, QStringLiteral("DetailPanelShipList"))->isHidden());

    QStringList unnamed;
    int seen = 0;
    collectUnnamed(QAccessible::queryAccessibleInterface(form.get()), form.get(), unnamed, seen);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
    // A lower bound so the check cannot pass merely because the walk found almost nothing.
    QVERIFY2(seen > 80, qPrintable(QString::number(seen))); // controls, pictures and list cells

    // The names say what a person needs.
    const ProductCatalogue goods = ProductCatalogue::load(WorkingFiles(program->xmlPath()));
    const QString timber = goods.find(kTimber)->shownName();
    // Slot names are 1-based: slot index 0 is announced as Ladekammer 1 and holds the good from
    // init, index 1 is still empty.
    QCOMPARE(nameOf(slotPicture(*form, 0)), QStringLiteral("Ladekammer 1: %1, 50 t").arg(timber));
    QCOMPARE(nameOf(slotPicture(*form, 1)), QStringLiteral("Ladekammer 2: leer"));
    QCOMPARE(nameOf(findControl<SpinEdit>(*form, QStringLiteral("SlotCount"))), QStringLiteral("Ladekammern"));
    QCOMPARE(nameOf(findControl<SpinEdit>(*form, QStringLiteral("StartMoneyPlenty"))),
             QStringLiteral("Startkapital »Normal«"));
    QCOMPARE(nameOf(findControl<QToolButton>(*form, QStringLiteral("StartMoneySpareReset"))),
             QStringLiteral("Startkapital »Experte«: Standard setzen"));
    QCOMPARE(nameOf(findControl<Image>(*form, QStringLiteral("Image1"))), QStringLiteral("Alles zurücksetzen"));
    QVERIFY(!QAccessible::queryAccessibleInterface(slotPicture(*form, 0))->text(QAccessible::Description).isEmpty());

    // The fleet list's row by ship type and number.
    QAccessibleInterface* fleet =
        QAccessible::queryAccessibleInterface(findControl<ListView>(*form, QStringLiteral("SelectedShips")));
    // The fleet list must expose a table so a screen reader can address rows; row 0 is the single
    // ship added in init.
    QAccessibleTableInterface* table = fleet->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Schiff 1: Frachtschiff"));

    // Every good of the picker by its name, whether in view or not.
    const QList<Image*> pictures = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"))->pictures();
    // One picture for each good of the All category, scrolled out of view or not.
    QCOMPARE(pictures.size(), qsizetype(goods.goods(GoodsCategory::All).size()));
    QVERIFY(pictures.size() > 150);
    for (Image* picture : pictures) {
        // Picture object names carry four characters before the good's id; mid(4) strips them to
        // look the good up.
        const Good* good = goods.find(picture->objectName().mid(4));
        QVERIFY2(good, qPrintable(picture->objectName()));
        QCOMPARE(nameOf(picture), good->shownName());
    }
}

void TestAccessibility::pickerWorksFromTheKeyboard()
{
    auto form = startWindow(*program);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // One stop of the tab order: reached with Tab from the control before it.
    auto* const allScrollBox = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"));
    // Without Tab focus the box would be no stop in the tab order.
    QVERIFY(allScrollBox->focusPolicy() & Qt::TabFocus);
    allScrollBox->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), allScrollBox);
    const QList<Image*> pictures = allScrollBox->pictures();
    // Taking the focus makes the first picture current.
    QCOMPARE(allScrollBox->currentPicture(), pictures.first());
    QVERIFY(pictures.first()->isCurrent());

    // Right twice, down once, left once: row 2, column 2 of five a row.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(allScrollBox, key);
    Image* chosen = allScrollBox->currentPicture();
    // Traced with five pictures a row: from index 0, Right twice gives 2, Down adds five for 7,
    // Left gives 6.
    QCOMPARE(chosen, pictures.at(6));
    QVERIFY(!pictures.first()->isCurrent());
    QCOMPARE(QApplication::focusWidget(),
             allScrollBox); // the box keeps the focus

    // Return puts the current good into slot index 1, the one init left empty, and it shows 50 t
    // there.
    QTest::keyClick(allScrollBox, Qt::Key_Return);
    const QString second = nameOf(slotPicture(*form, 1));
    QVERIFY2(second.startsWith(QStringLiteral("Ladekammer 2: ") + nameOf(chosen)), qPrintable(second));
    QCOMPARE(slotAmount(*form, 1)->text(), QStringLiteral("50 t"));
}

void TestAccessibility::messageBoxIsNamedByItsHeaderAndText()
{
    TMessageForm box;
    // The text is wrapped in carriage returns; the description check shows they are trimmed from
    // what is read out, and only the first argument becomes the name.
    box.prepare(QStringLiteral("Hinweis"), QStringLiteral("Achtung"),
                QStringLiteral("\rJede Ware kann nur einmal pro Schiff zugeordnet werden!\r"), QStringLiteral("OK"),
                false);
    box.FormShow();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hinweis"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Jede Ware kann nur einmal pro Schiff zugeordnet werden!"));
    QCOMPARE(nameOf(box.OKBtn), QStringLiteral("OK"));
}

int main(int argc, char** argv)
{
    // The application object must exist before the tests create any widget; qExec's result becomes
    // the exit code, non-zero when a test fails.
    Application app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
