// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliEditorSupport.h"

#include "modoutput/ModOwnership.h"
#include "startup/DataPack.h"
#include "startup/ProgramPaths.h"

#include <QDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
namespace larkspool::cli {

// An argument of count One with no value rule. Its name and help are translation markers,
// translated only where usage and help print them.
Argument shipArgument()
{
    return {QT_TRANSLATE_NOOP("cli", "SCHIFF"),
            QT_TRANSLATE_NOOP("cli",
                              "Ein Schiffstyp: seine GUID oder sein deutscher oder englischer Name "
                              "(Groß- und Kleinschreibung egal); siehe »larkspool-cli ships«")};
}

Argument goodArgument()
{
    return {QT_TRANSLATE_NOOP("cli", "WARE"),
            QT_TRANSLATE_NOOP("cli",
                              "Eine Ware: ihre GUID oder ihr deutscher oder englischer Name (Groß- und "
                              "Kleinschreibung egal); siehe »larkspool-cli goods«")};
}

Argument entryArgument()
{
    return {QT_TRANSLATE_NOOP("cli", "EINTRAG"),
            QT_TRANSLATE_NOOP("cli",
                              "Ein Flotteneintrag: seine LFNR oder seine Position in der Flotte, ab 1 "
                              "gezählt; siehe »larkspool-cli fleet«")};
}

// A flag with no value; withJson appends it after a verb's own options, so it comes last in the
// declared order.
Option jsonOption() { return {"json", QT_TRANSLATE_NOOP("cli", "Als JSON für Skripte ausgeben, statt als Tabelle")}; }

std::vector<Option> withJson(std::vector<Option> options)
{
    options.push_back(jsonOption());
    return options;
}

Option yesOption() { return {"yes", QT_TRANSLATE_NOOP("cli", "Nicht nachfragen")}; }

// Returns at once when the working folder exists. Otherwise it creates programDir and builds the
// folder from the data pack. The notice is flushed at once so it reaches stderr before anything
// the verb prints afterwards.
void ensureWorkingFolder(const Context& context)
{
    if (workingFolderExists(context.programDir))
        return;
    // As the window does on its first start; a failure throws and the verb
    // fails with the data pack's message.
    QDir().mkpath(context.programDir);
    BuildAllOrNothing(context.programDir);
    context.err << "larkspool-cli " << context.verb << ": "
                << Cli::tr("Der Arbeitsordner %1 wurde aus dem Datenpaket angelegt.")
                       .arg(QDir::toNativeSeparators(context.programDir + QStringLiteral("XMLF")))
                << "\n";
    context.err.flush();
}

// The working folder is made sure of first, so WorkingFiles is always constructed on an existing
// XML path.
WorkingFiles workingFiles(const Context& context)
{
    ensureWorkingFolder(context);
    WorkingFiles files(ProgramPaths::forFolder(context.programDir).xmlPath());
    // Every change a command makes can be taken back, by `undo` or in the window.
    files.setHistoryEnabled(true);
    return files;
}

// An exact GUID match on the trimmed text wins before any name is tried. Only a single name match
// counts. With zero or several matches, problem gets a message telling the two cases apart and
// nullopt is returned. On success problem is left untouched.
std::optional<ShipTypeView> resolveShip(const WorkingFiles& files, const QString& argument, QString& problem)
{
    const QString wanted = argument.trimmed();
    const std::vector<ShipTypeView> types = shipTypes(files);
    for (const ShipTypeView& type : types) {
        if (type.guid == wanted)
            return type;
    }
    const std::vector<ShipTypeView> byName = entriesNamed(types, wanted);
    if (byName.size() == 1)
        return byName.front();
    problem = byName.empty()
        ? Cli::tr("Es gibt keinen Schiffstyp »%1« (siehe »larkspool-cli ships«).").arg(wanted)
        : Cli::tr("Der Name »%1« passt auf mehrere Schiffstypen; geben Sie die GUID an.").arg(wanted);
    return std::nullopt;
}

// A hit from products.find by GUID is copied out. Otherwise the same single-name-match rule as for
// ships applies.
std::optional<Good> resolveGood(const ProductCatalogue& products, const QString& argument, QString& problem)
{
    const QString wanted = argument.trimmed();
    if (const Good* good = products.find(wanted))
        return *good;
    const std::vector<Good> byName = entriesNamed(products.all(), wanted);
    if (byName.size() == 1)
        return byName.front();
    problem = byName.empty() ? Cli::tr("Es gibt keine Ware »%1« (siehe »larkspool-cli goods«).").arg(wanted)
                             : Cli::tr("Der Name »%1« passt auf mehrere Waren; geben Sie die GUID an.").arg(wanted);
    return std::nullopt;
}

// findEntry yields an empty LFNR when nothing matches. An empty fleet gets its own message.
// Otherwise the message names the valid positions, for a fleet of four entries "1 bis 4".
std::optional<QString> resolveEntry(const WorkingFiles& files, const QString& argument, QString& problem)
{
    const std::vector<FleetEntry> fleet = readFleet(files);
    const QString lfnr = findEntry(fleet, argument);
    if (!lfnr.isEmpty())
        return lfnr;
    problem = fleet.empty()
        ? Cli::tr("Die Flotte ist leer.")
        : Cli::tr("Es gibt keinen Flotteneintrag »%1«: geben Sie die LFNR oder die Position 1 bis %2 an.")
              .arg(argument.trimmed())
              .arg(fleet.size());
    return std::nullopt;
}

// The expedition part is added only for types with expedition attributes. Any text in exp other
// than exactly "true" prints as no.
QString shipTypeSummary(const ShipTypeView& type)
{
    QString line = Cli::tr("%1: Ladekammern %2, Ladekapazität %3, Geschwindigkeit %4")
                       .arg(type.shownName())
                       .arg(type.slotCount)
                       .arg(type.stackLimit)
                       .arg(type.speed);
    if (type.hasExpeditionAttributes)
        line += type.exp == QLatin1String("true") ? Cli::tr(", max. Expedition ja") : Cli::tr(", max. Expedition nein");
    return line;
}

// Built once on first call. Each entry ties a start condition to its option name (used as
// --warehouse and so on) and to its label. The printing and JSON functions below match read values
// to these entries by condition.
const std::array<ConditionOption, 4>& conditionOptions()
{
    static const std::array<ConditionOption, 4> options{{
        {StartCondition::KontorMaxStack, "warehouse", QT_TRANSLATE_NOOP("cli", "Kontorlagerkapazität pro Ware")},
        {StartCondition::StartMoneyPlenty, "money-normal", QT_TRANSLATE_NOOP("cli", "Startkapital »Normal«")},
        {StartCondition::StartMoneyMedium, "money-advanced",
         QT_TRANSLATE_NOOP("cli", "Startkapital »Fortgeschritten«")},
        {StartCondition::StartMoneySpare, "money-expert", QT_TRANSLATE_NOOP("cli", "Startkapital »Experte«")},
    }};
    return options;
}

// Each option takes a value N. The range lambda captures the condition by value and asks
// startConditionRange only when the range is needed. The limits are therefore read when the
// command line is checked or help is shown, not when the verb is declared.
std::vector<Option> conditionValueOptions()
{
    std::vector<Option> options;
    for (const ConditionOption& condition : conditionOptions()) {
        const StartCondition which = condition.condition;
        options.push_back({condition.option, condition.label, "N", wholeNumber([which] {
                               const BoxRange range = startConditionRange(which);
                               return NumberRange{range.minimum, range.maximum};
                           })});
    }
    return options;
}

// Rows follow the order readStartConditions returns. A value whose condition has no entry in
// conditionOptions is skipped. Columns are option, label, the box text, the allowed range and the
// stored value.
void printStartConditions(QTextStream& out, const WorkingFiles& files)
{
    QList<QStringList> rows;
    for (const StartConditionValue& value : readStartConditions(files)) {
        for (const ConditionOption& option : conditionOptions()) {
            if (option.condition != value.condition)
                continue;
            const BoxRange range = startConditionRange(value.condition);
            rows << QStringList{QStringLiteral("--") + QLatin1String(option.option), Cli::tr(option.label),
                                value.boxText, Cli::tr("%1 bis %2").arg(range.minimum).arg(range.maximum),
                                value.stored};
        }
    }
    printTable(out,
               {Cli::tr("Option"), Cli::tr("Einstellung"), Cli::tr("Wert"), Cli::tr("Bereich"), Cli::tr("gespeichert")},
               rows);
}

// "name" is the local name and "name_en" the English one. "expedition" is true only when exp is
// exactly "true".
QJsonObject shipTypeJson(const ShipTypeView& type)
{
    return QJsonObject{
        {QStringLiteral("guid"), type.guid},
        {QStringLiteral("name"), type.local},
        {QStringLiteral("name_en"), type.englishName()},
        {QStringLiteral("icon"), type.iconName},
        {QStringLiteral("slots"), type.slotCount},
        {QStringLiteral("capacity"), type.stackLimit},
        {QStringLiteral("speed"), type.speed},
        {QStringLiteral("standardSlots"), type.standardSlotCount},
        {QStringLiteral("standardCapacity"), type.standardStackLimit},
        {QStringLiteral("standardSpeed"), type.standardSpeed},
        {QStringLiteral("expedition"), type.exp == QLatin1String("true")},
        {QStringLiteral("hasExpeditionAttributes"), type.hasExpeditionAttributes},
    };
}

// Uses the same matching as printStartConditions. The box text is converted with toLongLong, which
// gives 0 for text that is not a whole number.
QJsonObject startConditionsJson(const WorkingFiles& files)
{
    QJsonArray conditions;
    for (const StartConditionValue& value : readStartConditions(files)) {
        for (const ConditionOption& option : conditionOptions()) {
            if (option.condition != value.condition)
                continue;
            const BoxRange range = startConditionRange(value.condition);
            conditions.append(QJsonObject{{QStringLiteral("option"), QLatin1String(option.option)},
                                          {QStringLiteral("value"), value.boxText.toLongLong()},
                                          {QStringLiteral("stored"), value.stored},
                                          {QStringLiteral("minimum"), range.minimum},
                                          {QStringLiteral("maximum"), range.maximum}});
        }
    }
    return QJsonObject{{QStringLiteral("conditions"), conditions}};
}

// Each file change carries its path and the key modFileChangeKey gives for its kind. The four
// folder lists are copied as string arrays.
QJsonObject modPlanJson(const ModPlan& plan)
{
    QJsonArray files;
    for (const ModFileChange& change : plan.files)
        files.append(QJsonObject{{QStringLiteral("path"), change.path},
                                 {QStringLiteral("change"), modFileChangeKey(change.kind)}});
    return QJsonObject{{QStringLiteral("written"), QJsonArray::fromStringList(plan.written)},
                       {QStringLiteral("kept"), QJsonArray::fromStringList(plan.kept)},
                       {QStringLiteral("removed"), QJsonArray::fromStringList(plan.removed)},
                       {QStringLiteral("leftAlone"), QJsonArray::fromStringList(plan.leftAlone)},
                       {QStringLiteral("files"), files},
                       {QStringLiteral("unchanged"), plan.unchanged}};
}

// Prints the folder groups in the order written, kept, removed, left alone. The "Dateien:" heading
// appears only when there are file changes. Any kind other than Added or Removed prints as
// changed.
void printModPlan(QTextStream& out, const ModPlan& plan)
{
    for (const QString& folder : plan.written)
        out << Cli::tr("schreiben: %1").arg(folder) << "\n";
    for (const QString& folder : plan.kept)
        out << Cli::tr("unverändert: %1").arg(folder) << "\n";
    for (const QString& folder : plan.removed)
        out << Cli::tr("entfernen: %1").arg(folder) << "\n";
    for (const QString& folder : plan.leftAlone)
        out << leftAloneText(folder) << "\n";
    if (plan.unchanged)
        out << Cli::tr("Nichts zu tun: die Modifikationen sind aktuell.") << "\n";
    if (!plan.files.empty())
        out << Cli::tr("Dateien:") << "\n";
    for (const ModFileChange& change : plan.files) {
        const QString kind = change.kind == ModFileChange::Added ? Cli::tr("neu")
            : change.kind == ModFileChange::Removed              ? Cli::tr("entfernt")
                                                                 : Cli::tr("geändert");
        out << "  " << kind << ": " << change.path << "\n";
    }
}

// widthOf counts a cell longer than kMaxTableColumnWidth as 0, so one long cell does not widen its
// whole column. Such a cell is still printed in full and shifts the rest of its row right. A
// header "Option" (6) over a cell "--warehouse" (11) makes that column 11 wide, plus two spaces.
// Cells beyond the header's columns get width 0 from widths.value. The last cell is not padded, so
// lines have no trailing spaces.
void printTable(QTextStream& out, const QStringList& header, const QList<QStringList>& rows)
{
    auto widthOf = [](const QString& cell) { return cell.size() > kMaxTableColumnWidth ? 0 : cell.size(); };
    QList<qsizetype> widths;
    for (const QString& title : header)
        widths << widthOf(title);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], widthOf(row[i]));
    }
    auto printRow = [&](const QStringList& cells) {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i + 1 < cells.size())
                line += cells[i].leftJustified(widths.value(i)) + QStringLiteral("  ");
            else
                line += cells[i];
        }
        out << line << "\n";
    };
    printRow(header);
    for (const QStringList& row : rows)
        printRow(row);
}

void printJson(QTextStream& out, const QJsonValue& value)
{
    QJsonDocument document;
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray()) {
            QJsonObject object = element.toObject();
            // insert replaces any existing "version" key. For an element that is not an object,
            // the object built here is discarded and the element is appended unchanged.
            object.insert(QStringLiteral("version"), kJsonVersion);
            array.append(element.isObject() ? QJsonValue(object) : element);
        }
        document.setArray(array);
    } else {
        // toObject on a value that is not an object yields an empty object, so a scalar or null
        // prints as an object holding only "version".
        QJsonObject object = value.toObject();
        object.insert(QStringLiteral("version"), kJsonVersion);
        document.setObject(object);
    }
    out << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

} // namespace larkspool::cli
