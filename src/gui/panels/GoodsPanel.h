// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/panels/PanelKit.h"

#include "editor/Catalogue.h"
#include "gui/Controls.h"

#include <QLabel>

#include <array>
#include <memory>
#include <vector>

namespace larkspool {

// The goods picker: one category button and one box of goods pictures per
// category, at most one button down and one box shown.
class GoodsPanel : public Panel
{
    Q_OBJECT
public:
    explicit GoodsPanel(QWidget* window);

    // The boxes are filled from this catalogue: the shown one now, every
    // other one when it is first shown or read.
    void setCatalogue(std::shared_ptr<const ProductCatalogue> catalogue);
    // Fills the box of `category` with the pictures of `products` (document order).
    void fillBox(GoodsCategory category, const std::vector<Good>& products);
    // Shows the box of `category` alone; `toFront` raises it above the others.
    void showCategory(GoodsCategory category, bool toFront);
    void hideBoxes();

Q_SIGNALS:
    void categoryClicked(GoodsCategory category);
    // A good's picture or a box's background was clicked; it is the sender.
    void goodClicked(QObject* picture);

private:
    ScrollBox* box(GoodsCategory category) const;

    // clang-format off
    LARKSPOOL_CONTROL(QLabel, ProductLabel, {1024, 78, 345, 30},
                      panel_kit::caption(QT_TRANSLATE_NOOP("WindowText", "Warenauswahl"), Qt::AlignCenter), panel_kit::titleLook());
    LARKSPOOL_CONTROL(SpeedButton, All, {986, 169, 64, 48}, panel_kit::categoryPictures());
    LARKSPOOL_CONTROL(SpeedButton, Market, {1059, 169, 64, 48}, panel_kit::categoryPictures());
    LARKSPOOL_CONTROL(SpeedButton, BuildingMaterial, {1129, 169, 64, 48}, panel_kit::categoryPictures());
    LARKSPOOL_CONTROL(SpeedButton, Mine, {1199, 169, 64, 48}, panel_kit::categoryPictures());
    LARKSPOOL_CONTROL(SpeedButton, Rawmaterial, {1269, 169, 64, 48}, panel_kit::categoryPictures());
    LARKSPOOL_CONTROL(SpeedButton, Intermediate, {1338, 169, 64, 48}, panel_kit::categoryPictures());
    // The six boxes share one place; only the first shows at the start. The
    // wheel moves the first three by whole rows of pictures; the other four
    // keep a fixed scroll range.
    LARKSPOOL_CONTROL(ScrollBox, AllScrollBox, {991, 236, 418, 396}, boxLook(72, true));
    LARKSPOOL_CONTROL(ScrollBox, MarketScrollBox, {991, 236, 418, 396}, boxLook(72, true), panel_kit::hidden());
    LARKSPOOL_CONTROL(ScrollBox, RawmaterialScrollBox, {991, 236, 418, 396}, boxLook(72, true), fixedRange(), panel_kit::hidden());
    LARKSPOOL_CONTROL(ScrollBox, MineScrollBox, {991, 236, 418, 396}, boxLook(0, true), fixedRange(), panel_kit::hidden());
    LARKSPOOL_CONTROL(ScrollBox, BuildingMaterialScrollBox, {991, 236, 418, 396}, boxLook(0, false), fixedRange(), panel_kit::hidden());
    LARKSPOOL_CONTROL(ScrollBox, IntermediateScrollBox, {991, 236, 418, 396}, boxLook(0, true), fixedRange(), panel_kit::hidden());
    // clang-format on

    // The category's button and box, in the order of goodsCategories().
    struct Category
    {
        GoodsCategory category;
        SpeedButton* button;
        ScrollBox* box;
    };
    std::array<Category, 6> m_categories{};
    SpeedButtonGroup* m_group = nullptr;

    // A broad dark-red vertical bar; the horizontal bar in the panel's sand
    // colour (`sandBar`) or the platform's; the wheel step in pixels.
    static std::function<void(ScrollBox*)> boxLook(int wheelStep, bool sandBar);
    static std::function<void(ScrollBox*)> fixedRange();
};

} // namespace larkspool
