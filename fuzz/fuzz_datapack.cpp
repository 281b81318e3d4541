// SPDX-License-Identifier: GPL-3.0-or-later
// The data pack reader on arbitrary archives: it unpacks or refuses with its
// error, and never writes anything outside the working folder XMLF.
#include "startup/DataPack.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace larkspool;

namespace {

[[noreturn]] void broken(const char* what, const QString& detail)
{
    std::fprintf(stderr, "fuzz_datapack: %s: %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // outer/ holds only prg/; prg/ may gain XMLF and nothing else, which is
    // removed again after each input.
    static QTemporaryDir outer;
    static const QString prg = outer.path() + QStringLiteral("/prg/");
    static const bool made = QDir().mkpath(prg);
    if (!made)
        broken("cannot create the program folder", prg);

    const QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        unpackDataPack(archive, prg);
    } catch (const Error&) {}

    const QStringList outside = QDir(outer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (outside != QStringList{QStringLiteral("prg")})
        broken("written beside the program folder", outside.join(QLatin1Char(' ')));
    const QStringList inPrg = QDir(prg).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!inPrg.isEmpty() && inPrg != QStringList{QStringLiteral("XMLF")})
        broken("written beside XMLF", inPrg.join(QLatin1Char(' ')));
    if (!inPrg.isEmpty())
        QDir(prg + QStringLiteral("XMLF")).removeRecursively();
    return 0;
}
