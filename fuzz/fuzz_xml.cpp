// SPDX-License-Identifier: GPL-3.0-or-later
// The XML document layer on arbitrary bytes: loading never crashes and
// refuses with Error; what loads can be formatted, the formatted bytes load
// again and format to themselves; text and markup walk any tree.
#include "data/Error.h"
#include "data/XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using larkspool::Error;
using larkspool::XmlDocument;

namespace {

[[noreturn]] void broken(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "fuzz_xml: %s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    XmlDocument document;
    try {
        document = XmlDocument::fromBytes(input, QStringLiteral("fuzz.xml"));
    } catch (const Error&) {
        return 0;
    }
    (void)larkspool::xml::text(document.root());
    (void)larkspool::xml::markup(document.root());

    // What loaded is within the depth limit, so it formats.
    const QByteArray kept = document.formatted(false);
    const QByteArray normalised = document.formatted(true);
    // The program must be able to read every file it writes.
    XmlDocument again;
    try {
        (void)XmlDocument::fromBytes(kept, QStringLiteral("kept.xml"));
        again = XmlDocument::fromBytes(normalised, QStringLiteral("normalised.xml"));
    } catch (const Error& error) {
        broken("formatted output does not load again", error.message().toUtf8() + "\n--- input\n" + input);
    }
    // Formatting a formatted file changes nothing.
    const QByteArray twice = again.formatted(true);
    if (twice != XmlDocument::fromBytes(twice, QStringLiteral("twice.xml")).formatted(true))
        broken("formatting is not stable", "--- input\n" + input + "\n--- formatted\n" + twice);
    return 0;
}
