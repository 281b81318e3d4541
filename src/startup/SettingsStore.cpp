// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/SettingsStore.h"

#include "data/Error.h"
#include "data/FileIO.h"
#include "data/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace larkspool {

// Returns a static list built on the first call. inWriteOrder() indexes it 0 to 6 by position, so
// the order here fixes both the value names and the order in which the INI file and the registry
// receive them.
const QStringList& SettingsValues::names()
{
    static const QStringList valueNames{QStringLiteral("GameLocation"), QStringLiteral("PRGPath"),
                                        QStringLiteral("MODPath"),      QStringLiteral("RDAPath"),
                                        QStringLiteral("DPVer"),        QStringLiteral("Company"),
                                        QStringLiteral("TimeStamp")};
    return valueNames;
}

// Pairs each field with its name from names() by position. serialize() and the registry store both
// walk this list, so moving a field or a name here changes the order on disk and in the registry.
QList<std::pair<QString, QString>> SettingsValues::inWriteOrder() const
{
    const QStringList& n = names();
    return {{n[0], gameLocation}, {n[1], prgPath}, {n[2], modPath},  {n[3], rdaPath},
            {n[4], dpVer},        {n[5], company}, {n[6], timeStamp}};
}

// ---- INI file -----------------------------------------------------------------

static const char* const kSection = "[Larkspool]";

// Paths may hold any character but a line break would end the entry early,
// so backslash, CR and LF are escaped.
static QString escapeValue(const QString& value)
{
    // Each backslash, LF and CR becomes two characters. Example: the four characters a, backslash,
    // b, LF become the six characters a, backslash, backslash, b, backslash, n.
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        // The backslash itself must be doubled; otherwise a path holding a backslash followed by n
        // would read back with a line break in it.
        if (c == QLatin1Char('\\'))
            result += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else
            result += c;
    }
    return result;
}

// Reverses escapeValue: a backslash consumes the next character, turning n into LF and r into CR,
// and any other character (a second backslash among them) into itself.
static QString unescapeValue(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to pair with and is kept, so the text a,
        // backslash reads back unchanged.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result += c;
            continue;
        }
        // The pre-increment moves past the escaped character, so the loop's own ++i starts after
        // the pair.
        const QChar next = value.at(++i);
        if (next == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            result += QLatin1Char('\r');
        else
            result += next;
    }
    return result;
}

IniSettingsStore::IniSettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString IniSettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Larkspool/Larkspool.ini");
}

// isFile() means a folder at that path counts as no store.
bool IniSettingsStore::exists() const { return QFileInfo(m_filePath).isFile(); }

namespace {

// The file's bytes; a missing or unreadable file reads as empty.
QByteArray storedBytes(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each getter rereads the file, so a value written by another store object or process is seen at
// once; nothing is cached.
QString IniSettingsStore::gameLocation() const
{
    return value(storedBytes(m_filePath), QStringLiteral("GameLocation"));
}

QString IniSettingsStore::language() const { return value(storedBytes(m_filePath), QStringLiteral("Language")); }

void IniSettingsStore::remove()
{
    // A missing file is skipped without error, as the interface asks; the result of QFile::remove
    // is not checked.
    if (QFileInfo::exists(m_filePath))
        QFile::remove(m_filePath);
}

void IniSettingsStore::forgetGameLocation()
{
    // An absent or empty GameLocation returns early, so no file is created or rewritten; an empty
    // GameLocation= line then stays.
    const QByteArray stored = storedBytes(m_filePath);
    if (value(stored, QStringLiteral("GameLocation")).isEmpty())
        return;
    // Every line but the GameLocation of our section, in its place.
    QByteArray kept;
    bool inSection = false;
    for (const QByteArray& line : stored.split('\n')) {
        // The trimmed text is used only for matching; the raw line, with any CR, is what gets
        // kept, so CRLF files keep their line ends.
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(QLatin1Char('[')))
            inSection = text.compare(QLatin1String(kSection), Qt::CaseInsensitive) == 0;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // Every GameLocation line of the section is dropped, not only the first.
        if (inSection && eq > 0
            && text.left(eq).trimmed().compare(QLatin1String("GameLocation"), Qt::CaseInsensitive) == 0)
            continue;
        // Example: "a\nb\n" splits into "a", "b" and "", which gives "a\nb\n\n" here; the chop
        // below restores "a\nb\n".
        kept += line + '\n';
    }
    kept.chop(1); // split() gave one part more than there were line ends
    writeFileAtomically(m_filePath, kept);
}

QByteArray IniSettingsStore::serialize(const SettingsValues& values)
{
    // Every line, the last included, ends in LF. Empty fields are still written as "Name=".
    // Example: "[Larkspool]\nGameLocation=/g\nPRGPath=\n…".
    QByteArray bytes(kSection);
    bytes += '\n';
    for (const auto& [name, value] : values.inWriteOrder())
        bytes += (name + QLatin1Char('=') + escapeValue(value)).toUtf8() + '\n';
    return bytes;
}

// Looks only at lines inside a [Larkspool] section, with the header matched after trimming and in
// any letter case, and returns the first match. The name is compared trimmed and in any letter
// case, but the text after '=' is not trimmed.
QString IniSettingsStore::value(const QByteArray& fileBytes, const QString& name)
{
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(fileBytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Dropping a trailing CR makes CRLF files read the same as LF ones.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.trimmed().compare(QLatin1String(kSection), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines without '=' and lines that start with it. Example: "  gamelocation =
        // /x" matches GameLocation and gives " /x", with the leading space.
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return unescapeValue(line.mid(eq + 1));
    }
    // An absent value and an empty one both read as empty text.
    return {};
}

void IniSettingsStore::write(const SettingsValues& values)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(folder)));
    // The stored UI language is the user's choice, not part of the record
    // written at each start: it stays, after the seven values.
    const QByteArray stored = storedBytes(m_filePath);
    // The file is rebuilt from these values alone. Any other key or section of the existing file
    // is not carried over; only Language is.
    QByteArray bytes = serialize(values);
    const QString storedLanguage = value(stored, QStringLiteral("Language"));
    if (!storedLanguage.isEmpty())
        bytes += (QStringLiteral("Language=") + escapeValue(storedLanguage)).toUtf8() + '\n';
    // Most starts record what is already there (the date changes once a
    // day): a file holding these very bytes is left alone, which spares the
    // start a replace with its two flushes to the disk.
    if (stored == bytes)
        return;
    writeFileAtomically(m_filePath, bytes);
}

void IniSettingsStore::setValue(const QString& name, const QString& newValue)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(UserText::tr("Der Ordner »%1« kann nicht angelegt werden.").arg(displayPath(folder)));
    // The value's own line is replaced in place (or added at the end of the
    // section), so that the order outside readers see stays.
    const QByteArray stored = storedBytes(m_filePath);
    const QByteArray line = (name + QLatin1Char('=') + escapeValue(newValue)).toUtf8();
    // An empty or missing file gives no lines rather than one empty part.
    QList<QByteArray> lines = stored.isEmpty() ? QList<QByteArray>{} : stored.split('\n');
    // Drops the empty part after the final LF, so join plus the appended LF below rebuilds the
    // same bytes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromUtf8(lines[i]).trimmed();
        if (text.startsWith(QLatin1Char('['))) {
            // The first header after our section ends it. sectionEnd keeps lines.size() when the
            // section runs to the end of the file.
            if (sectionStart >= 0 && sectionEnd == lines.size())
                sectionEnd = i;
            if (text.compare(QLatin1String(kSection), Qt::CaseInsensitive) == 0)
                sectionStart = i;
            continue;
        }
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // Only lines between our header and its end can match; the same name in another section is
        // left alone.
        if (sectionStart >= 0 && sectionEnd == lines.size() && eq > 0
            && text.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            lines[i] = line;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        // With no section at all, the header is appended at the end and the new line goes right
        // after it.
        if (sectionStart < 0) {
            lines.append(QByteArray(kSection));
            sectionEnd = lines.size();
        }
        // Example: with lines [Larkspool], GameLocation=/g, [Other], x=1,
        // setValue("Language","en") finds sectionEnd 2 and inserts Language before [Other].
        lines.insert(sectionEnd, line);
    }
    // The result always ends in LF; an unchanged file is not rewritten.
    const QByteArray bytes = lines.join('\n') + '\n';
    if (stored != bytes)
        writeFileAtomically(m_filePath, bytes);
}

#ifndef Q_OS_WIN
// Off Windows the store is the INI file at defaultFilePath(); the Windows build defines this
// function in WindowsRegistry.cpp to return the registry store.
std::unique_ptr<SettingsStore> createUserSettingsStore()
{
    return std::make_unique<IniSettingsStore>(IniSettingsStore::defaultFilePath());
}
#endif

} // namespace larkspool
