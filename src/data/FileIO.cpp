#include "data/FileIO.h"

#include "data/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace larkspool {

QString displayPath(const QString& path) { return QDir::toNativeSeparators(path); }

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Error(QStringLiteral("Die Datei »%1« kann nicht geschrieben werden: %2")
                        .arg(displayPath(path), file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(QStringLiteral("Die Datei »%1« kann nicht geschrieben werden: %2")
                        .arg(displayPath(path), reason));
    }
}

void openForReading(QFile& file)
{
    const QString path = file.fileName();
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Die Datei »%1« fehlt.").arg(displayPath(path)));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("Die Datei »%1« kann nicht gelesen werden: %2")
                        .arg(displayPath(path), file.errorString()));
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    openForReading(file);
    return file.readAll();
}

QByteArray plainLines(const QStringList& lines, bool byteOrderMark)
{
    QByteArray bytes;
    if (byteOrderMark)
        bytes.append("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }
    return bytes;
}

} // namespace larkspool
