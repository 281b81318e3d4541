// SPDX-License-Identifier: GPL-3.0-or-later
// goods [--category C] [--json]: the goods that can be loaded.
#include "CliEditorSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace larkspool::cli {
namespace {

int runGoods(Context& context, const Invocation& call)
{
    // A category as declared (the choices are the catalogue's keys), or all goods.
    const QString category = call.value("category");
    const std::vector<Good> goods = ProductCatalogue::load(workingFiles(context)).goods(category);
    if (call.has("json")) {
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
    printTable(context.out, {Cli::tr("GUID"), Cli::tr("Name"), Cli::tr("Kategorie"), Cli::tr("Typ")}, rows);
    return ExitOk;
}

const VerbRegistration registration({
    .name = "goods",
    .summary = QT_TRANSLATE_NOOP("cli", "Die Waren auflisten, die geladen werden können"),
    .options = {{"category", QT_TRANSLATE_NOOP("cli", "Nur die Waren dieser Kategorie"),
                 QT_TRANSLATE_NOOP("cli", "KATEGORIE"), oneOf([] { return ProductCatalogue::categories(); })},
                jsonOption()},
    .run = &runGoods,
});

} // namespace
} // namespace larkspool::cli
