// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/SystemRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspool {

QString gameExecutableRelativePath() { return QStringLiteral("Bin/Win64/Anno1800.exe"); }

// An empty folder is refused first; otherwise the path would start at the file-system root.
// fromNativeSeparators lets a folder written with backslashes match.
bool holdsGameExecutable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return QFileInfo(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + gameExecutableRelativePath()).isFile();
}

// Only builds candidate paths; none is checked here. steamLibraries() and winePrefixes() drop
// those that do not exist.
SystemRoots SystemRoots::forHome(const QString& home)
{
    SystemRoots roots;
    roots.home = home;
    roots.steamRoots = {home + QStringLiteral("/.steam/steam"), home + QStringLiteral("/.local/share/Steam"),
                        home + QStringLiteral("/.var/app/com.valvesoftware.Steam/data/Steam")};
    roots.prefixes = {home + QStringLiteral("/.wine")};
    // Lutris installs one prefix per game below ~/Games, Heroic and Bottles
    // keep theirs in their own folders.
    roots.prefixParents = {home + QStringLiteral("/Games"), home + QStringLiteral("/Games/Heroic/Prefixes"),
                           home + QStringLiteral("/.local/share/bottles/bottles"),
                           home + QStringLiteral("/.var/app/com.usebottles.bottles/data/bottles/bottles")};
    return roots;
}

SystemRoots SystemRoots::forCurrentUser() { return forHome(QDir::homePath()); }

namespace {

// A minimal reader for Valve's KeyValues text: quoted strings, braces,
// comments starting with //.
struct VdfToken
{
    enum Kind { String, Open, Close, End } kind;
    QString text;
};

class VdfReader
{
public:
    explicit VdfReader(const QByteArray& bytes) : m_text(QString::fromUtf8(bytes)) {}

    // Skips white space and // comments up to the line end, then returns one token: a brace, a
    // string or End.
    VdfToken next()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('/') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('/')) {
                while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('\n'))
                    ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos >= m_text.size())
            return {VdfToken::End, {}};
        const QChar c = m_text.at(m_pos++);
        if (c == QLatin1Char('{'))
            return {VdfToken::Open, {}};
        if (c == QLatin1Char('}'))
            return {VdfToken::Close, {}};
        QString text;
        if (c == QLatin1Char('"')) {
            while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('"')) {
                QChar d = m_text.at(m_pos++);
                if (d == QLatin1Char('\\') && m_pos < m_text.size()) {
                    const QChar e = m_text.at(m_pos++);
                    d = e == QLatin1Char('n') ? QLatin1Char('\n') : e == QLatin1Char('t') ? QLatin1Char('\t') : e;
                }
                text += d;
            }
            // For an unterminated string m_pos ends one past the end; the next call then returns
            // End.
            ++m_pos; // closing quote
        } else {
            // An unquoted word runs until white space, a brace or a quote.
            text += c;
            while (m_pos < m_text.size() && !m_text.at(m_pos).isSpace() && m_text.at(m_pos) != QLatin1Char('{')
                   && m_text.at(m_pos) != QLatin1Char('}') && m_text.at(m_pos) != QLatin1Char('"'))
                text += m_text.at(m_pos++);
        }
        return {VdfToken::String, text};
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

// True only for text that toUInt accepts, such as "0" or "12"; a key like "path" is false.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.toUInt(&ok);
    return ok;
}

QString cleanFolder(const QString& folder)
{
    // canonicalFilePath resolves symbolic links and is empty for a missing folder, in which case
    // the path is only cleaned. Two roots that link to the same folder thus compare equal.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

} // namespace

// Strings pair up as key then value, and braces reset the pairing. Example: "libraryfolders" { "0"
// { "path" "/a" } } collects /a at depth 2; "LibraryFolders" { "1" "/b" } collects /b at depth 1.
QStringList libraryFoldersFromVdf(const QByteArray& vdf)
{
    QStringList result;
    VdfReader reader(vdf);
    int depth = 0;
    QString pendingKey;
    bool haveKey = false;
    for (VdfToken token = reader.next(); token.kind != VdfToken::End; token = reader.next()) {
        if (token.kind == VdfToken::Open) {
            ++depth;
            // A key followed by a brace names a block, so it is dropped and the next string starts
            // a new pair.
            haveKey = false;
        } else if (token.kind == VdfToken::Close) {
            --depth;
            haveKey = false;
        } else if (!haveKey) {
            pendingKey = token.text;
            haveKey = true;
        } else {
            // A value: "path" inside a numbered block, or a numbered value
            // directly in the top block (the old layout).
            if ((depth == 2 && pendingKey.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0)
                || (depth == 1 && isNumber(pendingKey)))
                result << token.text;
            haveKey = false;
        }
    }
    return result;
}

QStringList SystemRoots::steamLibraries() const
{
    QStringList result;
    // Keeps existing folders only, in canonical form, each once, in the order they are first met.
    auto add = [&result](const QString& folder) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QString clean = cleanFolder(folder);
        if (!result.contains(clean))
            result << clean;
    };
    for (const QString& root : steamRoots) {
        // The root itself counts as a library, ahead of those its libraryfolders.vdf lists; a
        // missing or unreadable file is skipped.
        add(root);
        QFile vdf(root + QStringLiteral("/steamapps/libraryfolders.vdf"));
        if (vdf.open(QIODevice::ReadOnly)) {
            for (const QString& library : libraryFoldersFromVdf(vdf.readAll()))
                add(library);
        }
    }
    return result;
}

QStringList SystemRoots::steamGameFolders() const
{
    QStringList result;
    for (const QString& library : steamLibraries()) {
        const QString folder = library + QStringLiteral("/steamapps/common/Anno 1800");
        // Only libraries where the game executable exists are kept.
        if (holdsGameExecutable(folder))
            result << folder;
    }
    return result;
}

QStringList SystemRoots::winePrefixes() const
{
    QStringList result;
    auto add = [&result](const QString& folder) {
        // A folder counts as a prefix only when it holds system.reg.
        if (!QFileInfo(folder + QStringLiteral("/system.reg")).isFile())
            return;
        const QString clean = cleanFolder(folder);
        if (!result.contains(clean))
            result << clean;
    };
    for (const QString& library : steamLibraries())
        add(library + QStringLiteral("/steamapps/compatdata/916440/pfx"));
    for (const QString& prefix : prefixes)
        add(prefix);
    for (const QString& parent : prefixParents) {
        // Listed by name, so the order is stable; a missing parent lists nothing.
        const QStringList children = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& child : children)
            add(parent + QLatin1Char('/') + child);
    }
    return result;
}

} // namespace larkspool
