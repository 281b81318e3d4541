// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/WinePrefixKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace larkspool {

namespace {

// Undoes the escapes of Wine's registry text: \\ \" \n \r \t \0 and \xHHHH.
QString unescapeWineString(QStringView text, qsizetype& pos)
{
    // Reads from pos, which starts just after an opening quote, and leaves pos just past the
    // closing quote. If no closing quote follows, the rest of the text is returned. Example: for
    // a\"b" at pos 0 the result is a"b and pos ends at 5.
    QString result;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == QLatin1Char('"'))
            return result;
        // A backslash as the very last character is kept as it is.
        if (c != QLatin1Char('\\') || pos >= text.size()) {
            result += c;
            continue;
        }
        const QChar e = text.at(pos++);
        switch (e.unicode()) {
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case '0':
            result += QChar(0);
            break;
        case 'x': {
            uint code = 0;
            int digits = 0;
            // \x takes at most four hex digits and stops earlier at the first non-hex character,
            // so \x00e9z gives one character followed by z.
            while (digits < 4 && pos < text.size()
                   && std::isxdigit(static_cast<unsigned char>(text.at(pos).toLatin1()))) {
                code = code * 16 + QString(text.at(pos)).toUInt(nullptr, 16);
                ++pos;
                ++digits;
            }
            result += QChar(char16_t(code));
            break;
        }
        default:
            result += e;
            break;
        }
    }
    return result;
}

// Key names in the file double every backslash.
QString normaliseKey(QString key)
{
    // A header [Software\\Foo] thus reads as Software\Foo. Leading backslashes are then dropped,
    // so a keyPath written as \Software\Foo matches too.
    key.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    return key;
}

} // namespace

QString wineRegistryValue(const QByteArray& registryText, const QString& keyPath, const QString& valueName)
{
    // The wanted key goes through the same normalisation as each header, so both sides compare
    // alike.
    const QString wantedKey = normaliseKey(keyPath);
    const QString wantedValue = QLatin1Char('"') + valueName + QLatin1Char('"');
    bool inKey = false;
    const QStringList lines = QString::fromUtf8(registryText).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Removes the carriage return that CRLF line endings leave after splitting on \n.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            // "[Software\\Wow6432Node\\...] 1700000000": the time stamp follows the bracket.
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            // Each header line switches inKey on or off. A header with no ']' after its '[' ends
            // any matching key.
            inKey = close > 0 && normaliseKey(line.mid(1, close - 1)).compare(wantedKey, Qt::CaseInsensitive) == 0;
            continue;
        }
        // A value line must start with the quoted name, in any case, followed directly by '=', as
        // in "InstallDir"="C:\\Games".
        if (!inKey || !line.startsWith(wantedValue, Qt::CaseInsensitive))
            continue;
        qsizetype pos = wantedValue.size();
        if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        // REG_SZ is written as "text", sometimes as str:"text"; str(2) is REG_EXPAND_SZ.
        for (const char* typePrefix : {"str:", "str(2):"}) {
            const QLatin1String prefix(typePrefix);
            if (QStringView(line).mid(pos).startsWith(prefix)) {
                pos += prefix.size();
                break;
            }
        }
        // The first value with the wanted name ends the search. If it is not a quoted string, for
        // example dword:, the result is empty and later lines are not read.
        if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
            return {};
        ++pos;
        return unescapeWineString(line, pos);
    }
    // Neither the key nor the value was found.
    return {};
}

QString mapWindowsPath(const QString& prefix, const QString& windowsPath)
{
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only drive-letter paths are mapped. C:\Games\Foo becomes C:/Games/Foo, with drive c: and
    // parts Games and Foo. Relative or UNC paths give an empty result.
    if (path.size() < 2 || !path.at(0).isLetter() || path.at(1) != QLatin1Char(':'))
        return {};
    const QString drive = path.left(2).toLower();
    QString current = prefix + QStringLiteral("/dosdevices/") + drive;
    if (!QFileInfo::exists(current)) {
        // Only C: falls back to drive_c when the prefix has no dosdevices entry for it.
        if (drive != QLatin1String("c:"))
            return {};
        current = prefix + QStringLiteral("/drive_c");
    }
    const QStringList parts = path.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // A part that is exactly . or .. makes the whole result empty.
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        QString next = current + QLatin1Char('/') + part;
        if (!QFileInfo::exists(next)) {
            // Windows paths ignore case, this file system does not.
            const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& entry : entries) {
                // The first entry whose name matches regardless of case wins. When none matches,
                // the exact name is kept and the walk goes on, so a path to a missing folder still
                // yields a result.
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        current = next;
    }
    const QString canonical = QFileInfo(current).canonicalFilePath();
    // canonicalFilePath resolves the dosdevices link and is empty when the path does not exist. In
    // that case the cleaned but unresolved path is returned.
    return canonical.isEmpty() ? QDir::cleanPath(current) : canonical;
}

WinePrefixKeys::WinePrefixKeys(QStringList prefixes) : m_prefixes(std::move(prefixes)) {}

// Reads each prefix's system.reg in the order of m_prefixes. InstallDir is looked up first under
// the key as given, then without WOW6432Node. Prefixes without a readable file or a usable path
// are skipped. A folder reached through two prefixes is listed once.
QStringList WinePrefixKeys::installDirs(PublisherKey key) const
{
    QStringList result;
    QString keyPath = publisherKeyPath(key);
    // A 32-bit prefix has no WOW6432Node branch: the same key lies directly below SOFTWARE.
    QString plainKeyPath = keyPath;
    plainKeyPath.replace(QLatin1String("\\WOW6432Node\\"), QLatin1String("\\"), Qt::CaseInsensitive);
    for (const QString& prefix : m_prefixes) {
        QFile file(prefix + QStringLiteral("/system.reg"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        QString raw = wineRegistryValue(text, keyPath, QStringLiteral("InstallDir"));
        if (raw.isEmpty())
            raw = wineRegistryValue(text, plainKeyPath, QStringLiteral("InstallDir"));
        // The raw value, possibly empty, goes through publisherInstallDir with backslash as
        // separator. An empty answer skips this prefix.
        const QString windowsPath = publisherInstallDir(key, raw, QLatin1Char('\\'));
        if (windowsPath.isEmpty())
            continue;
        const QString local = mapWindowsPath(prefix, windowsPath);
        if (!local.isEmpty() && !result.contains(local))
            result << local;
    }
    return result;
}

#ifndef Q_OS_WIN
std::unique_ptr<PublisherKeys> createSystemPublisherKeys(const SystemRoots& roots)
{
    // Outside Windows, the publisher keys come from the Wine prefixes that roots lists.
    return std::make_unique<WinePrefixKeys>(roots.winePrefixes());
}
#endif

} // namespace larkspool
