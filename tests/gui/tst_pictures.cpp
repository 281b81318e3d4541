// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows decode and when: the start decodes only the pictures on
// screen, each once and at the size it is drawn, all taken from the picture
// pack; the other product boxes and the information window decode theirs
// when first shown; the pack holds exactly the pixels of the PNGs.

#include "GuiTestSupport.h"

#include "pictures/ImageLibrary.h"
#include "pictures/PicturePack.h"
#include "data/WorkingFiles.h"
#include "gui/InfoForm.h"
#include "editor/Catalogue.h"
#include "gui/Controls.h"
#include "gui/HandlerErrors.h"
#include "gui/MainForm.h"

#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace larkspool;
using namespace larkspool::test;

namespace {

struct HandedOut
{
    ImageSet set;
    QString name;
    QSize size;
    PictureSource source;
    QString key() const
    {
        return QStringLiteral("%1/%2@%3x%4").arg(int(set)).arg(name).arg(size.width()).arg(size.height());
    }
};

// The product pictures of a box: those the viewport shows and the others.
struct Pictures
{
    QList<Image*> inView;
    QList<Image*> outOfView;
};

Pictures picturesOf(ScrollBox* box)
{
    Pictures result;
    const QRect inView(-box->widget()->pos(), box->viewport()->size());
    for (Image* picture : box->widget()->findChildren<Image*>(QString(), Qt::FindDirectChildrenOnly))
        (picture->geometry().intersects(inView) ? result.inView : result.outOfView) << picture;
    return result;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the decoded pictures are kept for the whole run of this program.
    void startDecodesOnlyWhatIsShownEachOnce();
    void scrollBoxFillsAndMakesPicturesOnNeed();
    void thePackHoldsThePixelsOfThePngs();
    void aPictureKeptInRowsIsDrawnAsTheWholePicture();

private:
    QList<HandedOut> handedOut;
    QStringList iconsOf(const QList<Image*>& pictures, const ProductCatalogue& catalogue)
    {
        QStringList icons;
        for (Image* picture : pictures)
            icons << catalogue.find(picture->objectName().mid(4))->iconName;
        return icons;
    }
    QStringList keysSince(qsizetype from, ImageSet set, QSize size) const
    {
        QStringList names;
        for (qsizetype i = from; i < handedOut.size(); ++i)
            if (handedOut.at(i).set == set && handedOut.at(i).size == size)
                names << handedOut.at(i).name;
        return names;
    }
    void expectEachOnce() const
    {
        QSet<QString> keys;
        for (const HandedOut& h : handedOut) {
            QVERIFY2(!keys.contains(h.key()), qPrintable(QStringLiteral("decoded twice: ") + h.key()));
            keys.insert(h.key());
        }
    }
};

void TestPictures::startDecodesOnlyWhatIsShownEachOnce()
{
    ImageLibrary::setPictureObserver([this](ImageSet set, const QString& name, QSize size, PictureSource source) {
        handedOut << HandedOut{set, name, size, source};
    });
    const auto stopObserving = qScopeGuard([] { ImageLibrary::setPictureObserver({}); });
    TestProgram program;
    copyDatapack(program.programFolder());
    auto form = startWindow(program);
    QVERIFY(form->startupSucceeded());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const ProductCatalogue catalogue = ProductCatalogue::load(WorkingFiles(program.xmlPath()));

    // Everything shown at the start comes from the pack, each picture once.
    QVERIFY(!handedOut.isEmpty());
    for (const HandedOut& h : std::as_const(handedOut))
        QVERIFY2(h.source == PictureSource::Pack, qPrintable(h.key()));
    expectEachOnce();

    // 64 px goods icons: the ten ship icons of the type list, the empty slot
    // and exactly the pictures in view in the shown box.
    auto* const allScrollBox = findControl<ScrollBox>(*form, QStringLiteral("AllScrollBox"));
    const Pictures all = picturesOf(allScrollBox);
    QCOMPARE(all.inView.size() + all.outOfView.size(), 172);
    QVERIFY(!all.inView.isEmpty());
    QVERIFY(all.outOfView.size() > 100);
    QStringList expected = ImageLibrary::shipIconNames();
    expected << QStringLiteral("Slots") << iconsOf(all.inView, catalogue);
    expected.removeDuplicates();
    QStringList decoded = keysSince(0, ImageSet::Collection, QSize(64, 64));
    expected.sort();
    decoded.sort();
    QCOMPARE(decoded, expected);
    for (Image* picture : all.inView)
        QVERIFY(!picture->pixmap().isNull());
    for (Image* picture : all.outOfView)
        QVERIFY2(picture->pixmap().isNull() && picture->pictureDeferred(), qPrintable(picture->objectName()));
    // The hidden boxes are still empty; the buttons decoded only the states drawn.
    auto* const marketScrollBox = findControl<ScrollBox>(*form, QStringLiteral("MarketScrollBox"));
    for (ScrollBox* box : {marketScrollBox, findControl<ScrollBox>(*form, QStringLiteral("BuildingMaterialScrollBox")),
                           findControl<ScrollBox>(*form, QStringLiteral("MineScrollBox")),
                           findControl<ScrollBox>(*form, QStringLiteral("RawmaterialScrollBox")),
                           findControl<ScrollBox>(*form, QStringLiteral("IntermediateScrollBox"))}) {
        QVERIFY(!box->filled());
        QVERIFY(box->widget()->findChildren<Image*>().isEmpty());
    }
    const QStringList buttons = keysSince(0, ImageSet::Buttons, QSize(64, 48));
    QCOMPARE(buttons.size(), 6);
    QVERIFY(buttons.contains(QStringLiteral("All_down")));
    QVERIFY(buttons.contains(QStringLiteral("Market_up")));
    QVERIFY(!buttons.contains(QStringLiteral("Market_disabled")));
    QVERIFY(keysSince(0, ImageSet::Window, QSize(1602, 1000)).isEmpty());
    QVERIFY(!InfoForm);

    // The pack holds what the start draws at its front: no icon that the
    // start leaves alone lies before the last picture it draws (other states
    // of the category buttons and the other window pictures may).
    {
        QSet<QString> drawn;
        for (const HandedOut& h : std::as_const(handedOut))
            drawn.insert(h.key());
        const QList<PicturePack::Key> packed = PicturePack::carried().keys();
        auto keyOf = [](const PicturePack::Key& k) {
            return HandedOut{k.set, k.name, k.size, PictureSource::Pack}.key();
        };
        qsizetype lastDrawn = -1;
        for (qsizetype i = 0; i < packed.size(); ++i)
            if (drawn.contains(keyOf(packed.at(i))))
                lastDrawn = i;
        QVERIFY(lastDrawn >= qsizetype(drawn.size()) - 1);
        for (qsizetype i = 0; i < lastDrawn; ++i) {
            const PicturePack::Key& k = packed.at(i);
            QVERIFY2(k.set != ImageSet::Collection || drawn.contains(keyOf(k)), qPrintable(keyOf(k)));
            QVERIFY2(k.set != ImageSet::Help || k.ownSize, qPrintable(keyOf(k)));
        }
        QVERIFY(lastDrawn < packed.size() / 3);
    }
    // What the start draws is stored uncompressed, ahead of everything that is
    // compressed, and the pixmaps drawn use the pack's bytes where they lie
    // in the program.
    {
        const QList<PicturePack::Key> packed = PicturePack::carried().keys();
        qsizetype firstCompressed = packed.size();
        for (qsizetype i = 0; i < packed.size(); ++i) {
            const PicturePack::Key& k = packed.at(i);
            const QString key = HandedOut{k.set, k.name, k.size, PictureSource::Pack}.key();
            if (!k.uncompressed)
                firstCompressed = qMin(firstCompressed, i);
            else
                QVERIFY2(i < firstCompressed, qPrintable(key));
            if (keysSince(0, k.set, k.size).contains(k.name))
                QVERIFY2(k.uncompressed, qPrintable(key));
        }
        QVERIFY(firstCompressed < packed.size() / 3);
        const QResource resource(PicturePack::resourcePath());
        const auto* begin = reinterpret_cast<const char*>(resource.data());
        // The two panels are drawn from their distinct rows.
        for (Image* panel : {findControl<Image>(*form, QStringLiteral("ProductPanelImage")),
                             findControl<Image>(*form, QStringLiteral("SelectedShipLoadPanel"))}) {
            QVERIFY2(panel->rowPicture() && panel->pixmap().isNull(), qPrintable(panel->objectName()));
            QVERIFY(panel->rowPicture()->rows.height() < panel->rowPicture()->size.height());
        }
        QList<Image*> pictures{findControl<Image>(*form, QStringLiteral("ProductPanelImage")),
                               findControl<Image>(*form, QStringLiteral("SelectedShipLoadPanel")),
                               findControl<Image>(*form, QStringLiteral("BackImage"))};
        pictures << all.inView;
        for (Image* picture : std::as_const(pictures)) {
            const QImage shown = picture->rowPicture() ? picture->rowPicture()->rows : picture->pixmap().toImage();
            const auto* pixels = reinterpret_cast<const char*>(shown.constBits());
            QVERIFY2(pixels >= begin && pixels + shown.sizeInBytes() <= begin + resource.size(),
                     qPrintable(picture->objectName()));
        }
    }

    // Another category: its box fills now and decodes its first view only.
    qsizetype before = handedOut.size();
    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("Market")), Qt::LeftButton);
    QVERIFY(marketScrollBox->filled());
    const Pictures market = picturesOf(marketScrollBox);
    QCOMPARE(market.inView.size() + market.outOfView.size(), 62);
    for (Image* picture : market.inView)
        QVERIFY(!picture->pixmap().isNull());
    QStringList newlyDecoded = keysSince(before, ImageSet::Collection, QSize(64, 64));
    for (const QString& icon : std::as_const(newlyDecoded))
        QVERIFY2(iconsOf(market.inView, catalogue).contains(icon), qPrintable(icon));
    for (Image* picture : market.outOfView)
        QVERIFY(picture->pixmap().isNull());
    expectEachOnce();

    // Scrolling the first box to its end brings its last pictures into view.
    QTest::mouseClick(findControl<SpeedButton>(*form, QStringLiteral("All")), Qt::LeftButton);
    before = handedOut.size();
    allScrollBox->verticalScrollBar()->setValue(allScrollBox->verticalScrollBar()->maximum());
    const Pictures scrolled = picturesOf(allScrollBox);
    QVERIFY(!scrolled.inView.isEmpty());
    for (Image* picture : scrolled.inView)
        QVERIFY(!picture->pixmap().isNull());
    QVERIFY(handedOut.size() > before);
    expectEachOnce();

    // The information window is made on first use and decodes the part of
    // its background it shows, once.
    before = handedOut.size();
    for (int showing = 0; showing < 2; ++showing) {
        QTimer::singleShot(0, form.get(), [] {
            if (InfoForm)
                InfoForm->OKBtn->click();
        });
        QTest::mouseClick(findControl<Image>(*form, QStringLiteral("InfoImage")), Qt::LeftButton);
        QVERIFY(InfoForm);
    }
    const QList<HandedOut> opened = handedOut.mid(before);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().name, QStringLiteral("InfoBackground"));
    QCOMPARE(opened.first().size, QSize(TInfoForm::kOuterWidth, TInfoForm::kOuterHeight));
    QCOMPARE(InfoForm->Image1->pixmap().size(), QSize(TInfoForm::kOuterWidth, TInfoForm::kOuterHeight));
    expectEachOnce();
}

void TestPictures::scrollBoxFillsAndMakesPicturesOnNeed()
{
    QWidget window;
    window.resize(300, 300);
    auto* box = new ScrollBox(&window);
    box->setGeometry(0, 0, 200, 150);
    int fills = 0;
    QList<int> made;
    box->setFiller([&] {
        ++fills;
        for (int i = 0; i < 20; ++i) {
            auto* picture = new Image(box->widget());
            picture->setObjectName(QStringLiteral("picture%1").arg(i));
            picture->setGeometry(0, i * 50, 50, 50);
            picture->show();
            picture->setDeferredPicture([&made, i] {
                made << i;
                QPixmap pixmap(50, 50);
                pixmap.fill(Qt::red);
                return pixmap;
            });
        }
    });
    box->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(fills, 0); // hidden: nothing made yet

    box->show();
    QCOMPARE(fills, 1);
    QCOMPARE(made, (QList<int>{0, 1, 2})); // 0..149 of 1000 pixels in view
    auto* last = box->widget()->findChild<Image*>(QStringLiteral("picture19"));
    QVERIFY(last && last->pictureDeferred() && last->pixmap().isNull());

    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QVERIFY(made.contains(19) && !last->pictureDeferred() && !last->pixmap().isNull());
    QVERIFY(!made.contains(10));
    // Each picture is made once; reading the content does not fill again.
    const int madeSoFar = int(made.size());
    box->verticalScrollBar()->setValue(0);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QCOMPARE(int(made.size()), madeSoFar);
    QVERIFY(box->content());
    QCOMPARE(fills, 1);
    last->makePicture();
    QCOMPARE(made.count(19), 1);
    // A picture set directly is no longer deferred.
    auto* middle = box->widget()->findChild<Image*>(QStringLiteral("picture10"));
    middle->setPicture(QPixmap(5, 5));
    QVERIFY(!middle->pictureDeferred());
    box->verticalScrollBar()->setValue(500);
    QVERIFY(!made.contains(10));

    // A hidden box is filled when its content is asked for.
    ScrollBox hidden;
    int hiddenFills = 0;
    hidden.setFiller([&] {
        ++hiddenFills;
        new Image(hidden.widget());
    });
    QCOMPARE(hiddenFills, 0);
    QCOMPARE(hidden.content()->findChildren<Image*>().size(), 1);
    QCOMPARE(hiddenFills, 1);
}

void TestPictures::thePackHoldsThePixelsOfThePngs()
{
    const PicturePack& pack = PicturePack::carried();
    QVERIFY(!pack.isEmpty());
    // Stored as it is, so it is read where it lies instead of being copied.
    QCOMPARE(QResource(PicturePack::resourcePath()).compressionAlgorithm(), QResource::NoCompression);
    int collection64 = 0;
    for (const PicturePack::Key& key : pack.keys()) {
        const QImage packed = pack.image(key.set, key.name, key.size);
        QVERIFY2(!packed.isNull(), qPrintable(key.name));
        const QImage decoded = key.ownSize
            ? ImageLibrary::image(key.set, key.name)
            : ImageLibrary::scaled(key.set, key.name, key.size.width(), key.size.height());
        QCOMPARE(packed.size(), key.size);
        QVERIFY2(packed == decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied), qPrintable(key.name));
        if (key.set == ImageSet::Collection && key.size == QSize(64, 64))
            ++collection64;
    }
    QCOMPARE(collection64, int(ImageLibrary::names(ImageSet::Collection).size()));
}

// Drawn band by band (a repeated row stretched over its band), a panel gives
// the very pixels of the whole picture drawn at once, also where only a part
// of it is drawn again.
void TestPictures::aPictureKeptInRowsIsDrawnAsTheWholePicture()
{
    int panels = 0;
    for (const PicturePack::Key& key : PicturePack::carried().keys()) {
        if (!key.inRows)
            continue;
        ++panels;
        const RowPicture rows = PicturePack::carried().rowPicture(key.set, key.name);
        QVERIFY2(!rows.isNull(), qPrintable(key.name));
        Image image;
        image.setPicture(rows);
        image.resize(rows.size);
        const QColor beneath(0xF0, 0xE1, 0xC3);
        for (const QRect& part : {QRect(QPoint(), rows.size), QRect(13, 101, 200, 333)}) {
            QImage drawn(rows.size, QImage::Format_RGB32);
            drawn.fill(beneath);
            image.render(&drawn, part.topLeft(), QRegion(part), QWidget::RenderFlags());
            QImage whole(rows.size, QImage::Format_RGB32);
            whole.fill(beneath);
            {
                QPainter painter(&whole);
                painter.drawImage(QPoint(), rows.toImage());
            }
            const QImage expected = whole.copy(part);
            QVERIFY2(drawn.copy(QRect(part.topLeft(), part.size())) == expected, qPrintable(key.name));
        }
        // On a screen scaled by 125 or 150 % (Windows' usual settings) the
        // picture is drawn as a label draws the whole picture: without seams
        // where the bands meet.
        Image label;
        label.setPicture(QPixmap::fromImage(rows.toImage()));
        label.resize(rows.size);
        for (const qreal scale : {1.25, 1.5}) {
            const QSize device = (QSizeF(rows.size) * scale).toSize();
            auto drawnBy = [&](Image& control) {
                QImage drawn(device, QImage::Format_RGB32);
                drawn.setDevicePixelRatio(scale);
                drawn.fill(beneath);
                control.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
                return drawn;
            };
            const QString what = QStringLiteral("%1 at %2").arg(key.name).arg(scale);
            if (label.devicePixelRatioF() == 1.0) {
                QVERIFY2(drawnBy(image) == drawnBy(label), qPrintable(what));
                continue;
            }
            // On a scaled screen (the tests at 150 %) a label has its picture
            // scaled for that screen in a way of its own: there the picture is
            // compared with the whole picture drawn at the same scale.
            QImage whole(device, QImage::Format_RGB32);
            whole.setDevicePixelRatio(scale);
            whole.fill(beneath);
            {
                QPainter painter(&whole);
                painter.drawPixmap(QPoint(), QPixmap::fromImage(rows.toImage()));
            }
            QVERIFY2(drawnBy(image) == whole, qPrintable(what));
        }
    }
    QCOMPARE(panels, 2);
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pictures.moc"
