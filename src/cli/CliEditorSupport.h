// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fleet-editor verbs share: the working files of the chosen program
// folder, resolving what the user typed (SHIP, GOOD, ENTRY, numbers), plain
// tables and JSON output.

#include "Cli.h"

#include "data/WorkingFiles.h"
#include "editor/Catalogue.h"
#include "editor/Fleet.h"
#include "editor/StartConditions.h"
#include "modoutput/ModWriter.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace larkspool::cli {

// The arguments the editing verbs share.
Argument shipArgument();  // SCHIFF
Argument goodArgument();  // WARE
Argument entryArgument(); // EINTRAG
// The options several verbs share.
Option jsonOption(); // --json
Option yesOption();  // --yes
// `options` followed by --json.
std::vector<Option> withJson(std::vector<Option> options);

// Creates the working folder from the data pack when it is missing, saying
// so on stderr. Throws Error when the data pack cannot be unpacked.
void ensureWorkingFolder(const Context& context);
// The working files of the chosen program folder (created when missing),
// with the editing history on.
WorkingFiles workingFiles(const Context& context);

// SHIP: a type GUID or a German name (any letter case). On failure `problem` says why.
std::optional<ShipTypeView> resolveShip(const WorkingFiles& files, const QString& argument, QString& problem);
// GOOD: a product GUID or a German name (any letter case).
std::optional<Good> resolveGood(const ProductCatalogue& products, const QString& argument, QString& problem);
// ENTRY: an LFNR or a 1-based position; returns the LFNR.
std::optional<QString> resolveEntry(const WorkingFiles& files, const QString& argument, QString& problem);

// One line with a type's current settings.
QString shipTypeSummary(const ShipTypeView& type);

// The start conditions on the command line, in the window's order.
struct ConditionOption
{
    StartCondition condition;
    const char* option; // without dashes
    const char* label;  // QT_TRANSLATE_NOOP("cli", ...): the label beside the window's box
};
const std::array<ConditionOption, 4>& conditionOptions();
// The four as options taking a number in the box's range; a value outside is
// a usage error.
std::vector<Option> conditionValueOptions();
// Prints the four values as the boxes would show them.
void printStartConditions(QTextStream& out, const WorkingFiles& files);

// What a mod run would do (write-mods --dry-run, status --json).
QJsonObject modPlanJson(const ModPlan& plan);
void printModPlan(QTextStream& out, const ModPlan& plan);

// Prints rows under a header line, columns padded to their widest cell. A cell
// longer than kMaxTableColumnWidth characters does not widen its column: it is
// printed whole and pushes only the rest of its own row to the right, so the
// output stays as long as the cells (no row is padded to a huge cell).
constexpr qsizetype kMaxTableColumnWidth = 60;
void printTable(QTextStream& out, const QStringList& header, const QList<QStringList>& rows);
// The number in the `version` field of every JSON output: raised only when a
// field is renamed, removed or changes its type.
constexpr int kJsonVersion = 1;
// Indented JSON followed by a newline. An object gets the field `version`, and
// so does each object of an array (whose form scripts already rely on).
void printJson(QTextStream& out, const QJsonValue& value);
// A ship type's current and standard settings (ships, set-type, reset-type).
QJsonObject shipTypeJson(const ShipTypeView& type);
// The four start conditions as the boxes show them (conditions, reset-conditions).
QJsonObject startConditionsJson(const WorkingFiles& files);

} // namespace larkspool::cli
