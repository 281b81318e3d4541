// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/EditHistory.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"
#include "data/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace larkspool {

namespace {

const QString kFolderName = QStringLiteral("History");
const QString kDoneSuffix = QStringLiteral(".step");
const QString kUndoneSuffix = QStringLiteral(".undone");
const QByteArray kStepTag = "larkspool-history-step 2";
// Steps written before they carried a digest; they are refused, since a
// change made to them by hand cannot be told from the program's own.
const QByteArray kUncheckedStepTag = "larkspool-history-step 1";

QString withSlash(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// A name from a step file is used in a path only when it is a plain file name.
bool plainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString stepPath(const QString& folder, int number, bool done)
{
    return folder + QLatin1Char('/') + QString::number(number) + (done ? kDoneSuffix : kUndoneSuffix);
}

struct Listed
{
    int number;
    bool done;
};

// The steps in order, from the names of the step files. Steps in effect come
// first; a step taken back that lies before one in effect is left over from
// a change whose clean-up was cut short, and is not listed.
std::vector<Listed> listSteps(const QString& folder, std::vector<Listed>* leftovers = nullptr)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,8})\\.(step|undone)$"));
    std::vector<Listed> all;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            all.push_back({match.captured(1).toInt(), match.captured(2) == QLatin1String("step")});
    }
    std::sort(all.begin(), all.end(), [](const Listed& a, const Listed& b) { return a.number < b.number; });
    int lastDone = 0;
    for (const Listed& step : all) {
        if (step.done)
            lastDone = step.number;
    }
    std::vector<Listed> steps;
    for (const Listed& step : all) {
        if (step.done || step.number > lastDone)
            steps.push_back(step);
        else if (leftovers)
            leftovers->push_back(step);
    }
    return steps;
}

// A step file: the tag, the digest of everything after its own line, then a
// header of text lines — the label, each changed file with the lengths of
// its two copies — then the copies themselves, unchanged:
//
//   larkspool-history-step 2
//   sha256<TAB><64 hex digits>
//   label-id<TAB>shipAdded
//   label-value<TAB>Schoner
//   file<TAB>StartShips.xml<TAB>1234<TAB>1301
//   end
//   <1234 bytes before><1301 bytes after>...
//
// A label-value line holds one value, its items separated by tabs. Steps
// of earlier versions carry the label as German text instead:
//
//   label<TAB>Schiff »Schoner« eingefügt
//
// The digest finds a step that was changed after it was written (by hand,
// by another program, a damaged disk), so that undo never writes a value
// the user never set.
QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray oneField(QString text)
{
    for (const QChar c : {QLatin1Char('\n'), QLatin1Char('\r'), QLatin1Char('\t')})
        text.replace(c, QLatin1Char(' '));
    return text.toUtf8();
}

QByteArray stepBytes(const HistoryLabel& label, const std::vector<EditHistory::FileChange>& files)
{
    QByteArray header;
    if (label.id.isEmpty()) {
        header = "label\t" + oneField(label.storedText) + '\n';
    } else {
        header = "label-id\t" + oneField(label.id) + '\n';
        for (const QStringList& value : label.values) {
            QByteArrayList items;
            for (const QString& item : value)
                items << oneField(item);
            header += "label-value\t" + items.join('\t') + '\n';
        }
    }
    QByteArray body;
    for (const EditHistory::FileChange& file : files) {
        header += "file\t" + file.name.toUtf8() + '\t' + QByteArray::number(file.before.size()) + '\t'
            + QByteArray::number(file.after.size()) + '\n';
        body += file.before;
        body += file.after;
    }
    const QByteArray content = header + "end\n" + body;
    return kStepTag + "\nsha256\t" + digestOf(content) + '\n' + content;
}

struct StepFile
{
    HistoryLabel label;
    std::vector<EditHistory::FileChange> files;
};

enum class StepProblem { None, Incomplete, Altered, Unchecked };

// nullopt when the bytes are not a whole step file, `problem` saying why.
// With `headerOnly` the copies are not taken out and nothing is checked
// beyond the header (the label is shown, never written anywhere).
std::optional<StepFile> parseStep(const QByteArray& bytes, bool headerOnly = false, StepProblem* problem = nullptr)
{
    StepProblem ignored = StepProblem::None;
    StepProblem& why = problem ? *problem : ignored;
    why = StepProblem::Incomplete;
    bool altered = false;
    StepFile step;
    qsizetype at = 0;
    auto line = [&bytes, &at]() -> std::optional<QByteArray> {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QByteArray text = bytes.mid(at, end - at);
        at = end + 1;
        return text;
    };
    const std::optional<QByteArray> tag = line();
    if (tag == kUncheckedStepTag) {
        if (!headerOnly) {
            why = StepProblem::Unchecked;
            return std::nullopt;
        }
    } else if (tag == kStepTag) {
        const std::optional<QByteArray> digest = line();
        if (!digest || !digest->startsWith("sha256\t"))
            return std::nullopt;
        altered = !headerOnly && digest->mid(7) != digestOf(QByteArrayView(bytes).sliced(at));
    } else {
        return std::nullopt;
    }
    // A file that ends too early is incomplete; any other difference from
    // what was written is an alteration when the digest says so.
    auto broken = [&why, &altered](bool cutShort) -> std::optional<StepFile> {
        why = altered && !cutShort ? StepProblem::Altered : StepProblem::Incomplete;
        return std::nullopt;
    };
    std::vector<std::pair<qsizetype, qsizetype>> sizes;
    for (;;) {
        const std::optional<QByteArray> text = line();
        if (!text)
            return broken(true);
        if (*text == "end")
            break;
        const QList<QByteArray> fields = text->split('\t');
        if (fields.size() == 2 && fields[0] == "label") {
            step.label.storedText = QString::fromUtf8(fields[1]);
            continue;
        }
        if (fields.size() == 2 && fields[0] == "label-id") {
            step.label.id = QString::fromUtf8(fields[1]);
            continue;
        }
        if (fields.size() >= 2 && fields[0] == "label-value") {
            QStringList items;
            for (qsizetype i = 1; i < fields.size(); ++i)
                items << QString::fromUtf8(fields[i]);
            step.label.values << items;
            continue;
        }
        bool beforeOk = false;
        bool afterOk = false;
        if (fields.size() != 4 || fields[0] != "file")
            return broken(false);
        const qsizetype before = fields[2].toLongLong(&beforeOk);
        const qsizetype after = fields[3].toLongLong(&afterOk);
        const QString name = QString::fromUtf8(fields[1]);
        if (!beforeOk || !afterOk || before < 0 || after < 0 || !plainFileName(name))
            return broken(false);
        step.files.push_back({name, {}, {}});
        sizes.emplace_back(before, after);
    }
    if (step.files.empty())
        return broken(false);
    if (headerOnly) {
        why = StepProblem::None;
        return step;
    }
    for (size_t i = 0; i < step.files.size(); ++i) {
        const qsizetype left = bytes.size() - at;
        if (sizes[i].first > left || sizes[i].second > left - sizes[i].first)
            return broken(true);
        step.files[i].before = bytes.mid(at, sizes[i].first);
        at += sizes[i].first;
        step.files[i].after = bytes.mid(at, sizes[i].second);
        at += sizes[i].second;
    }
    if (altered || at != bytes.size())
        return broken(false);
    why = StepProblem::None;
    return step;
}

} // namespace

EditHistory::EditHistory(const QString& workingFolder)
    : m_workingFolder(withSlash(workingFolder)), m_folder(folderOf(workingFolder))
{}

QString EditHistory::folderOf(const QString& workingFolder) { return withSlash(workingFolder) + kFolderName; }

void EditHistory::record(FileTransaction& change, const HistoryLabel& label, const std::vector<FileChange>& files) const
{
    std::vector<FileChange> changed;
    for (const FileChange& file : files) {
        if (file.before == file.after)
            continue;
        if (!plainFileName(file.name))
            throw Error(UserText::tr("»%1« ist kein Dateiname im Arbeitsordner.").arg(file.name));
        changed.push_back(file);
    }
    if (changed.empty())
        return;

    std::vector<Listed> leftovers;
    const std::vector<Listed> steps = listSteps(m_folder, &leftovers);
    int number = 0;
    for (const std::vector<Listed>* list : {&steps, static_cast<const std::vector<Listed>*>(&leftovers)}) {
        for (const Listed& step : *list)
            number = std::max(number, step.number);
    }
    ++number;
    if (!QDir().mkpath(m_folder))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(m_folder)));
    change.replaceFile(stepPath(m_folder, number, true), stepBytes(label, changed));

    // What could have been made again goes, and the oldest steps beyond the limit.
    int kept = 1;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->done && kept < kMaxSteps)
            ++kept;
        else
            change.removeAfterwards(stepPath(m_folder, it->number, it->done));
    }
    for (const Listed& step : leftovers)
        change.removeAfterwards(stepPath(m_folder, step.number, step.done));
}

void EditHistory::clear(FileTransaction& change) const
{
    // Moved aside as a step of the change, so a crash leaves either the old
    // history or none; the aside folder goes afterwards, or at the next start.
    if (!QFileInfo::exists(m_folder))
        return;
    const QString aside = asideFolder();
    if (QFileInfo::exists(aside))
        removeFolderTree(aside);
    change.moveEntry(m_folder, aside);
    change.removeAfterwards(aside);
}

QString EditHistory::asideFolder() const { return m_folder + QStringLiteral(".larkspool-old"); }

void EditHistory::clearNow() const { removeFolderTree(m_folder); }

std::optional<QByteArray> EditHistory::currentCopy(const QString& name) const
{
    const std::vector<Listed> steps = listSteps(m_folder);
    auto copyIn = [&](const Listed& listed) -> std::optional<QByteArray> {
        try {
            if (const std::optional<StepFile> step =
                    parseStep(readFile(stepPath(m_folder, listed.number, listed.done)))) {
                for (const FileChange& file : step->files) {
                    if (file.name == name)
                        return listed.done ? file.after : file.before;
                }
            }
        } catch (const Error&) {
            // An unreadable step holds no copy to go back to.
        }
        return std::nullopt;
    };
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!it->done)
            continue;
        if (std::optional<QByteArray> copy = copyIn(*it))
            return copy;
    }
    for (const Listed& step : steps) {
        if (step.done)
            continue;
        if (std::optional<QByteArray> copy = copyIn(step))
            return copy;
    }
    return std::nullopt;
}

EditHistory::Result EditHistory::undo() const { return move(true); }
EditHistory::Result EditHistory::redo() const { return move(false); }

EditHistory::Result EditHistory::move(bool back) const
{
    Result result;
    const std::vector<Listed> steps = listSteps(m_folder);
    // Undo: the last step in effect; redo: the first one taken back.
    std::optional<Listed> chosen;
    for (const Listed& step : steps) {
        if (back && step.done)
            chosen = step;
        if (!back && !step.done) {
            chosen = step;
            break;
        }
    }
    if (!chosen) {
        result.outcome = Outcome::Nothing;
        result.message = back ? history_text::nothingToUndo : history_text::nothingToRedo;
        return result;
    }
    const QString verb = back ? UserText::tr("rückgängig gemacht") : UserText::tr("wiederholt");
    auto refuse = [&result](const QString& message) {
        result.outcome = Outcome::Refused;
        result.message = message;
        return result;
    };

    // Everything is read and checked before anything is written.
    const QString path = stepPath(m_folder, chosen->number, back);
    std::optional<StepFile> step;
    QString damage;
    try {
        StepProblem problem = StepProblem::None;
        step = parseStep(readFile(path), false, &problem);
        if (problem == StepProblem::Altered)
            damage = UserText::tr("die Datei »%1« wurde verändert, nachdem das Programm sie geschrieben hat "
                                  "(ihre Prüfsumme stimmt nicht mehr)")
                         .arg(displayPath(path));
        else if (problem == StepProblem::Unchecked)
            damage = UserText::tr("die Datei »%1« stammt aus einer älteren Programmversion und hat keine "
                                  "Prüfsumme, mit der sie sich prüfen ließe")
                         .arg(displayPath(path));
        else if (!step)
            damage = UserText::tr("die Datei »%1« ist unvollständig").arg(displayPath(path));
    } catch (const Error& error) {
        damage = error.message();
    }
    if (!step)
        return refuse(UserText::tr("Der gespeicherte Schritt Nr. %1 ist beschädigt: %2\nEr kann nicht %3 werden; "
                                   "die Arbeitsdateien bleiben, wie sie sind.")
                          .arg(chosen->number)
                          .arg(damage, verb));
    result.label = step->label.text();

    std::vector<std::pair<QString, QByteArray>> restore;
    for (const FileChange& file : step->files) {
        const QByteArray& expected = back ? file.after : file.before;
        const QByteArray& bytes = back ? file.before : file.after;
        try {
            // Only the XML files have a form to check; the page and the
            // pictures of the data pack are taken as they are.
            if (file.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
                XmlDocument::fromBytes(bytes, file.name);
        } catch (const Error& error) {
            return refuse(UserText::tr("Der gespeicherte Stand von »%1« für den Schritt »%2« ist beschädigt: %3\n"
                                       "Der Schritt kann nicht %4 werden; die Arbeitsdateien bleiben, wie sie sind.")
                              .arg(file.name, result.label, error.message(), verb));
        }
        const QString workingPath = m_workingFolder + file.name;
        const QByteArray current = QFileInfo(workingPath).isFile() ? readFile(workingPath) : QByteArray();
        if (current != expected) {
            clearNow();
            return refuse(UserText::tr("»%1« wurde geändert, ohne dass der Verlauf es festgehalten hat (von Hand "
                                       "oder durch ein anderes Programm). Der Schritt »%2« kann daher nicht %3 "
                                       "werden; der Verlauf wurde verworfen. Die Arbeitsdateien bleiben, wie sie sind.")
                              .arg(displayPath(workingPath), result.label, verb));
        }
        restore.emplace_back(file.name, bytes);
    }

    // The files and the step's new name, as one change.
    FileTransaction change(m_workingFolder);
    for (const auto& [name, bytes] : restore) {
        change.replaceFile(m_workingFolder + name, bytes);
        result.files << name;
    }
    change.moveEntry(path, stepPath(m_folder, chosen->number, !back));
    change.commit();
    result.outcome = Outcome::Done;
    return result;
}

namespace {

// A value of a label in the UI language: each item looked up on its own.
QString labelValueText(const QStringList& items)
{
    QStringList shown;
    for (const QString& item : items)
        shown << translatedIfKnown(item);
    return shown.join(QStringLiteral(", "));
}

QString withValues(const QString& words, const QStringList& values)
{
    switch (values.size()) {
    case 0:
        return words;
    case 1:
        return words.arg(values[0]);
    case 2:
        return words.arg(values[0], values[1]);
    default:
        return words.arg(values[0], values[1], values[2]);
    }
}

const HistoryLabelPattern* patternOf(const QString& id)
{
    for (const HistoryLabelPattern* pattern : history_label::kAll) {
        if (id == QLatin1String(pattern->id))
            return pattern;
    }
    return nullptr;
}

} // namespace

QString HistoryLabel::text() const
{
    const HistoryLabelPattern* pattern = patternOf(id);
    if (!pattern)
        return id.isEmpty() ? historyLabelText(storedText) : id;
    QStringList shown;
    for (const QStringList& value : values)
        shown << labelValueText(value);
    return withValues(pattern->words.text(), shown);
}

QString HistoryLabel::german() const
{
    const HistoryLabelPattern* pattern = patternOf(id);
    if (!pattern)
        return id.isEmpty() ? storedText : id;
    QStringList joined;
    for (const QStringList& value : values)
        joined << value.join(QStringLiteral(", "));
    return withValues(pattern->words.german(), joined);
}

QString historyLabelText(const QString& storedLabel)
{
    static const QRegularExpression kPlaceholder(QStringLiteral("%([1-9])"));
    for (const HistoryLabelPattern* pattern : history_label::kAll) {
        // The German pattern as an expression, each %n a captured value.
        const QString german = pattern->words.german();
        QString expression = QStringLiteral("^");
        QList<int> order;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& m : kPlaceholder.globalMatch(german)) {
            expression += QRegularExpression::escape(german.mid(from, m.capturedStart() - from));
            expression += QStringLiteral("(.*)");
            order << m.captured(1).toInt();
            from = m.capturedEnd();
        }
        expression += QRegularExpression::escape(german.mid(from)) + QLatin1Char('$');
        const QRegularExpressionMatch match =
            QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(storedLabel);
        if (!match.hasMatch())
            continue;
        QStringList values(order.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            values[order[i] - 1] = labelValueText(match.captured(int(i) + 1).split(QStringLiteral(", ")));
        return withValues(pattern->words.text(), values);
    }
    return storedLabel;
}

} // namespace larkspool
