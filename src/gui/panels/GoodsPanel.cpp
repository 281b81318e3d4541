// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panels/GoodsPanel.h"

#include "gui/ImageCollections.h"
#include "gui/WindowText.h"

namespace larkspool {

// The look and step are captured by value, because the returned setup runs later, inside
// makeControl. The vertical bar is 24 pixels wide. When `sandBar` is false, a default QColor is
// passed for the horizontal bar. The window colour is set on the viewport and on the content
// widget, not on the box itself.
std::function<void(ScrollBox*)> GoodsPanel::boxLook(int wheelStep, bool sandBar)
{
    return [wheelStep, sandBar](ScrollBox* box) {
        box->setWheelStep(wheelStep);
        box->setBarLook(24, QColor(0x80, 0x00, 0x00), sandBar ? QColor(0xEB, 0xD5, 0xA7) : QColor());
        QPalette p = box->palette();
        p.setColor(QPalette::Window, colours::window);
        box->viewport()->setPalette(p);
        box->widget()->setPalette(p);
    };
}

// Every box that takes this setup gets a scroll range of 758, whatever it holds.
std::function<void(ScrollBox*)> GoodsPanel::fixedRange()
{
    return [](ScrollBox* box) { box->setFixedRange(758); };
}

GoodsPanel::GoodsPanel(QWidget* window) : Panel(window, "GoodsPanel", {986, 78, 427, 554})
{
    // Both arrays follow the order of goodsCategories(), so index i pairs a category with its
    // button and its box. This pairing, not the order the members are declared in, decides which
    // box belongs to which category.
    const std::array<SpeedButton*, 6> buttons{All, Market, BuildingMaterial, Mine, Rawmaterial, Intermediate};
    const std::array<ScrollBox*, 6> boxes{AllScrollBox,  MarketScrollBox,      BuildingMaterialScrollBox,
                                          MineScrollBox, RawmaterialScrollBox, IntermediateScrollBox};
    Q_ASSERT(goodsCategories().size() == m_categories.size());
    // Parented to the panel, so Qt deletes the group along with it.
    m_group = new SpeedButtonGroup(this);
    for (size_t i = 0; i < m_categories.size(); ++i) {
        const GoodsCategoryInfo& info = goodsCategories()[i];
        m_categories[i] = {info.category, buttons[i], boxes[i]};
        m_group->addButton(buttons[i]);
        // The boxes are named for the player by the core's labels.
        buttons[i]->setAccessibleName(info.shownLabel());
        boxes[i]->setAccessibleName(info.shownLabel());
        boxes[i]->setAccessibleDescription(
            WindowText::tr("Pfeiltasten wählen eine Ware, die Eingabetaste lädt sie auf das gezeigte Schiff"));
        // The category is copied into each lambda, so each button emits its own category.
        connect(buttons[i], &QToolButton::clicked, this,
                [this, category = info.category] { Q_EMIT categoryClicked(category); });
        connect(boxes[i], &ScrollBox::clicked, this, [this, box = boxes[i]] { Q_EMIT goodClicked(box); });
    }
    // Pressing All at the start matches AllScrollBox being the only box not created hidden.
    m_group->setDown(All);
}

// Returns nullptr when the category has no entry in m_categories.
ScrollBox* GoodsPanel::box(GoodsCategory category) const
{
    for (const Category& c : m_categories)
        if (c.category == category)
            return c.box;
    return nullptr;
}

// Each filler holds its own copy of the shared pointer, which keeps the catalogue alive for as
// long as the box keeps the filler. Only the boxes that are visible now are filled at once.
void GoodsPanel::setCatalogue(std::shared_ptr<const ProductCatalogue> catalogue)
{
    for (const Category& c : m_categories)
        c.box->setFiller([this, catalogue, category = c.category] { fillBox(category, catalogue->goods(category)); });
    for (const Category& c : m_categories)
        if (!c.box->isHidden())
            c.box->fill();
}

// Does nothing for a category without a box or for an empty list of goods.
void GoodsPanel::fillBox(GoodsCategory category, const std::vector<Good>& products)
{
    ScrollBox* target = box(category);
    if (!target || products.empty())
        return;
    const QString goodDescription = WindowText::tr("Ware: ein Klick lädt sie auf das gezeigte Schiff");
    // Five pictures a row; later rows start a pixel further right and overlap by one.
    int x = 4, y = 4;
    for (const Good& product : products) {
        auto* image = new Image(target->content());
        image->setObjectName(QStringLiteral("GUID") + product.guid);
        image->setToolTip(product.shownName());
        image->setAccessibleName(product.shownName());
        image->setAccessibleDescription(goodDescription);
        // Decoded when the picture comes into view.
        image->setDeferredPicture([icon = product.iconName] { return panel_kit::collectionPixmap(icon, 64, 64); });
        image->setGeometry(x + 4, y, 66, 66);
        image->show();
        connect(image, &Image::clicked, this, [this, image] { Q_EMIT goodClicked(image); });
        x += 78;
        // Trace: x runs 4, 82, 160, 238, 316, which places pictures at 8 to 320. The next value,
        // 394, is above 350, so x becomes 5 and y rises by 65. That is one pixel less than the
        // 66-pixel picture height, so the rows overlap by one.
        if (x > 350) {
            x = 5;
            y += 65;
        }
    }
    // Runs after the loop, once the last row's position is known.
    target->fitContent();
    target->revealPictures();
}

// `category` must be one of the panel's six, because the result of box() is used without a null
// check.
void GoodsPanel::showCategory(GoodsCategory category, bool toFront)
{
    hideBoxes();
    ScrollBox* shown = box(category);
    shown->setVisible(true);
    if (toFront)
        shown->raise();
}

void GoodsPanel::hideBoxes()
{
    for (const Category& c : m_categories)
        c.box->setVisible(false);
}

} // namespace larkspool
