#include "data/EditHistory.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/XmlDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace larkspool {

namespace {

const QString kFolderName = QStringLiteral("History");
const QString kIndexName = QStringLiteral("History.json");
const QString kFormatTag = QStringLiteral("larkspool-history");
constexpr int kFormatVersion = 1;

QString withSlash(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// A name from History.json is used in a path only when it is a plain file name.
bool plainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QByteArray indexBytes(const QList<EditHistory::Step>& steps, int position)
{
    QJsonArray list;
    for (const EditHistory::Step& step : steps) {
        QJsonObject entry;
        entry.insert(QStringLiteral("number"), step.number);
        entry.insert(QStringLiteral("label"), step.label);
        entry.insert(QStringLiteral("files"), QJsonArray::fromStringList(step.files));
        list.append(entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormatTag);
    root.insert(QStringLiteral("version"), kFormatVersion);
    root.insert(QStringLiteral("position"), position);
    root.insert(QStringLiteral("steps"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The numbered step folders present in the history folder.
QList<int> stepFolders(const QString& folder)
{
    QList<int> numbers;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        bool ok = false;
        const int number = name.toInt(&ok, 10);
        if (ok && number > 0 && QString::number(number) == name)
            numbers << number;
    }
    return numbers;
}

QString stepPath(const QString& folder, int number) { return folder + QLatin1Char('/') + QString::number(number); }

QString snapshotPath(const QString& folder, int number, bool before, const QString& name)
{
    return stepPath(folder, number) + (before ? QStringLiteral("/before/") : QStringLiteral("/after/")) + name;
}

} // namespace

EditHistory::EditHistory(const QString& workingFolder)
    : m_workingFolder(withSlash(workingFolder)), m_folder(folderOf(workingFolder))
{}

QString EditHistory::folderOf(const QString& workingFolder) { return withSlash(workingFolder) + kFolderName; }

EditHistory::State EditHistory::read() const
{
    State state;
    const QString indexPath = m_folder + QLatin1Char('/') + kIndexName;
    if (!QFileInfo(indexPath).isFile())
        return state;
    auto damaged = [&](const QString& why) {
        State broken;
        broken.problem = QStringLiteral("Der Verlauf »%1« kann nicht gelesen werden: %2.").arg(displayPath(indexPath), why);
        return broken;
    };
    QByteArray bytes;
    try {
        bytes = readFile(indexPath);
    } catch (const Error& error) {
        State broken;
        broken.problem = error.message();
        return broken;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject())
        return damaged(QStringLiteral("kein gültiges JSON (%1)").arg(parseError.errorString()));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormatTag)
        return damaged(QStringLiteral("es ist kein Verlauf von Larkspool"));
    const int version = root.value(QStringLiteral("version")).toInt(0);
    if (version != kFormatVersion)
        return damaged(QStringLiteral("unbekannte Formatversion %1").arg(root.value(QStringLiteral("version")).toVariant().toString()));
    QSet<int> numbers;
    for (const QJsonValue& value : root.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject entry = value.toObject();
        Step step;
        step.number = entry.value(QStringLiteral("number")).toInt(0);
        step.label = entry.value(QStringLiteral("label")).toString();
        for (const QJsonValue& file : entry.value(QStringLiteral("files")).toArray())
            step.files << file.toString();
        if (step.number <= 0 || numbers.contains(step.number) || step.files.isEmpty()
            || !std::all_of(step.files.begin(), step.files.end(), plainFileName))
            return damaged(QStringLiteral("ein Schritt ist unvollständig"));
        numbers.insert(step.number);
        state.steps << step;
    }
    state.position = root.value(QStringLiteral("position")).toInt(-1);
    if (state.position < 0 || state.position > state.steps.size())
        return damaged(QStringLiteral("die Position %1 passt nicht zu %2 Schritten")
                           .arg(state.position).arg(state.steps.size()));
    return state;
}

void EditHistory::record(FileTransaction& change, const QString& label, const std::vector<FileChange>& files) const
{
    std::vector<FileChange> changed;
    for (const FileChange& file : files) {
        if (file.before != file.after)
            changed.push_back(file);
    }
    if (changed.empty())
        return;

    State state = read();
    // A history that cannot be read starts afresh; its folders go.
    QList<Step> steps = state.problem.isEmpty() ? state.steps.mid(0, state.position) : QList<Step>();
    const QList<int> folders = stepFolders(m_folder);
    int number = 0;
    for (const Step& step : std::as_const(state.steps))
        number = std::max(number, step.number);
    for (int folder : folders)
        number = std::max(number, folder);
    ++number;

    Step step;
    step.number = number;
    step.label = label;
    for (const FileChange& file : changed) {
        if (!plainFileName(file.name))
            throw Error(QStringLiteral("»%1« ist kein Dateiname im Arbeitsordner.").arg(file.name));
        step.files << file.name;
        for (const bool before : {true, false}) {
            const QString path = snapshotPath(m_folder, number, before, file.name);
            const QString folder = QFileInfo(path).absolutePath();
            if (!QDir().mkpath(folder))
                throw Error(QStringLiteral("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(folder)));
            change.replaceFile(path, before ? file.before : file.after);
        }
    }
    steps << step;
    while (steps.size() > kMaxSteps)
        steps.removeFirst();
    change.replaceFile(m_folder + QLatin1Char('/') + kIndexName, indexBytes(steps, int(steps.size())));

    // Steps dropped (made again no more, or beyond the limit) and folders of
    // changes that never completed.
    QSet<int> kept;
    for (const Step& s : std::as_const(steps))
        kept.insert(s.number);
    for (int folder : folders) {
        if (!kept.contains(folder))
            change.removeAfterwards(stepPath(m_folder, folder));
    }
}

void EditHistory::clear(FileTransaction& change) const
{
    if (QFileInfo::exists(m_folder))
        change.removeAfterwards(m_folder);
}

void EditHistory::clearNow() const { removeFolderTree(m_folder); }

EditHistory::Result EditHistory::undo() const { return move(true); }
EditHistory::Result EditHistory::redo() const { return move(false); }

EditHistory::Result EditHistory::move(bool back) const
{
    Result result;
    const State state = read();
    if (!state.problem.isEmpty()) {
        result.outcome = Outcome::Refused;
        result.message = state.problem;
        return result;
    }
    if (back ? state.position == 0 : state.position >= state.steps.size()) {
        result.outcome = Outcome::Nothing;
        result.message = back ? history_text::nothingToUndo : history_text::nothingToRedo;
        return result;
    }
    const Step& step = state.steps[back ? state.position - 1 : state.position];
    const QString verb = back ? QStringLiteral("rückgängig gemacht") : QStringLiteral("wiederholt");
    result.label = step.label;
    auto refuse = [&result](const QString& message) {
        result.outcome = Outcome::Refused;
        result.message = message;
        return result;
    };

    // Everything is read and checked before anything is written.
    std::vector<std::pair<QString, QByteArray>> restore;
    for (const QString& name : step.files) {
        const QString expectedPath = snapshotPath(m_folder, step.number, !back, name);
        const QString restorePath = snapshotPath(m_folder, step.number, back, name);
        QByteArray expected;
        QByteArray bytes;
        try {
            expected = readFile(expectedPath);
            bytes = readFile(restorePath);
            XmlDocument::fromBytes(bytes, name);
        } catch (const Error& error) {
            return refuse(QStringLiteral("Der gespeicherte Stand von »%1« für den Schritt »%2« ist beschädigt: %3\n"
                                         "Der Schritt kann nicht %4 werden; die Arbeitsdateien bleiben, wie sie sind.")
                              .arg(name, step.label, error.message(), verb));
        }
        const QString workingPath = m_workingFolder + name;
        const QByteArray current = QFileInfo(workingPath).isFile() ? readFile(workingPath) : QByteArray();
        if (current != expected) {
            clearNow();
            return refuse(QStringLiteral("»%1« wurde geändert, ohne dass der Verlauf es festgehalten hat (von Hand "
                                         "oder durch ein anderes Programm). Der Schritt »%2« kann daher nicht %3 "
                                         "werden; der Verlauf wurde verworfen. Die Arbeitsdateien bleiben, wie sie sind.")
                              .arg(displayPath(workingPath), step.label, verb));
        }
        restore.emplace_back(name, bytes);
    }

    FileTransaction change(m_workingFolder);
    for (const auto& [name, bytes] : restore) {
        change.replaceFile(m_workingFolder + name, bytes);
        result.files << name;
    }
    change.replaceFile(m_folder + QLatin1Char('/') + kIndexName,
                       indexBytes(state.steps, back ? state.position - 1 : state.position + 1));
    change.commit();
    result.outcome = Outcome::Done;
    return result;
}

} // namespace larkspool
