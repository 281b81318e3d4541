// goods [--category C] [--json]: the goods that can be loaded.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

int runGoods(Context& context, const QStringList& arguments)
{
    const ParsedArguments parsed =
        parseArguments(arguments, {QStringLiteral("category")}, {QStringLiteral("json")});
    if (!parsed.error.isEmpty())
        return usageError(context, "goods", parsed.error);
    if (!parsed.positional.isEmpty())
        return usageError(context, "goods", QStringLiteral("unexpected argument '%1'").arg(parsed.positional.first()));
    QString category;
    if (parsed.has(QStringLiteral("category"))) {
        const QString wanted = parsed.options.value(QStringLiteral("category"));
        const std::optional<GoodsCategory> known = goodsCategoryOfKey(wanted);
        if (known && *known != GoodsCategory::All)
            category = QLatin1String(goodsCategoryInfo(*known).key);
        if (category.isEmpty())
            return usageError(context, "goods",
                              QStringLiteral("unknown category '%1' (one of %2)")
                                  .arg(wanted, ProductCatalogue::categories().join(QStringLiteral(", "))));
    }

    const std::vector<Good> goods = ProductCatalogue::load(workingFiles(context)).goods(category);
    if (parsed.has(QStringLiteral("json"))) {
        QJsonArray array;
        for (const Good& good : goods) {
            array.append(QJsonObject{{QStringLiteral("guid"), good.guid},
                                     {QStringLiteral("name"), good.local},
                                     {QStringLiteral("category"), good.category},
                                     {QStringLiteral("type"), good.type},
                                     {QStringLiteral("icon"), good.iconName}});
        }
        printJson(context.out, array);
        return ExitOk;
    }
    QList<QStringList> rows;
    for (const Good& good : goods)
        rows << QStringList{good.guid, good.local, good.category, good.type};
    printTable(context.out, {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("Kategorie"),
                             QStringLiteral("Typ")},
               rows);
    return ExitOk;
}

const VerbRegistration registration({"goods", "[--category Markt|Baustoff|Mine|Rohstoff|Zwischenprodukt] [--json]",
                                     "list the goods that can be loaded", &runGoods});

} // namespace
} // namespace larkspool::cli
