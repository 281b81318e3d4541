// SPDX-License-Identifier: GPL-3.0-or-later
// goods [--category C] [--json]: the goods that can be loaded.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

// Every name of a category: key, German and English label.
QStringList categoryNames()
{
    QStringList names;
    for (const GoodsCategoryInfo& info : goodsCategories())
        if (info.category != GoodsCategory::All)
            names << QString::fromUtf8(info.key) << QString::fromUtf8(info.label)
                  << QString::fromUtf8(info.englishLabel);
    return names;
}

// The names the player reads: the labels in the UI language, then the keys.
QStringList shownCategoryNames()
{
    QStringList names;
    for (const GoodsCategoryInfo& info : goodsCategories())
        if (info.category != GoodsCategory::All)
            names << info.shownLabel();
    for (const GoodsCategoryInfo& info : goodsCategories())
        if (info.category != GoodsCategory::All)
            names << QString::fromUtf8(info.key);
    return names;
}

int runGoods(Context& context, const Invocation& call)
{
    // A category by its key or its name in either language (the option's
    // choices), or all goods.
    const GoodsCategory category = call.has("category")
        ? goodsCategoryNamed(call.value("category")).value_or(GoodsCategory::All)
        : GoodsCategory::All;
    const std::vector<Good> goods = ProductCatalogue::load(workingFiles(context)).goods(category);
    if (call.has("json")) {
        QJsonArray array;
        for (const Good& good : goods) {
            array.append(QJsonObject{{QStringLiteral("guid"), good.guid},
                                     {QStringLiteral("name"), good.local},
                                     {QStringLiteral("name_en"), good.englishName()},
                                     {QStringLiteral("category"), good.category},
                                     {QStringLiteral("type"), good.type},
                                     {QStringLiteral("icon"), good.iconName}});
        }
        printJson(context.out, array);
        return ExitOk;
    }
    QList<QStringList> rows;
    for (const Good& good : goods)
        rows << QStringList{good.guid, good.shownName(), goodsCategoryLabelOfKey(good.category),
                            good.type == QLatin1String("Item") ? Cli::tr("Gegenstand") : Cli::tr("Ware")};
    printTable(context.out, {Cli::tr("GUID"), Cli::tr("Name"), Cli::tr("Kategorie"), Cli::tr("Typ")}, rows);
    return ExitOk;
}

const VerbRegistration registration({
    .name = "goods",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Waren auflisten, die geladen werden können"),
    .options = {{"category",
                 QT_TRANSLATE_NOOP("cli",
                                   "Nur die Waren dieser Kategorie, mit ihrem deutschen oder englischen Namen "
                                   "oder ihrem Schlüssel"),
                 QT_TRANSLATE_NOOP("cli", "KATEGORIE"), oneOf(&categoryNames, &shownCategoryNames)},
                jsonOption()},
    .run = &runGoods,
});

} // namespace
} // namespace larkspool::cli
