// SPDX-License-Identifier: GPL-3.0-or-later
// artgen: renders every picture the program carries (icons, window pictures,
// buttons, message-box icons, help-page pictures, cursor frames) into the
// resources folder, from the game-icons set and plain QPainter drawing.
//
//   artgen <game-icons icons.json> <repository root> [--pages <dir>]
//
// The output depends only on the icon set, the committed Heuristica font and
// the code below: no clocks, no unseeded randomness.

#include "Catalogue.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QtMath>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// ---- palette ------------------------------------------------------------------
const QColor kParchment(0xEB, 0xD4, 0xAA);
const QColor kInk(0x4A, 0x25, 0x00);
const QColor kCream(0xFF, 0xF6, 0xE2);
const QColor kGoldLight(0xF0, 0xCF, 0x78);
const QColor kGoldDark(0xA8, 0x7A, 0x2C);
const QColor kWoodDark(0x3F, 0x20, 0x08);
const QColor kWood(0x62, 0x38, 0x18);

// Base colour of a family's medallion, reused for the matching category buttons in renderButtons;
// each listed enumerator has its own colour.
QColor familyColour(Family f)
{
    switch (f) {
    case Family::Market:
        return QColor(0xA3, 0x3A, 0x2A);
    case Family::BuildingMaterial:
        return QColor(0x9A, 0x66, 0x28);
    case Family::Mine:
        return QColor(0x55, 0x60, 0x6C);
    case Family::RawMaterial:
        return QColor(0x55, 0x7A, 0x2C);
    case Family::Intermediate:
        return QColor(0x6B, 0x4C, 0x86);
    case Family::WarShip:
        return QColor(0x2B, 0x40, 0x66);
    case Family::TradeShip:
        return QColor(0x2A, 0x6A, 0x86);
    case Family::AirShip:
        return QColor(0x4F, 0x7F, 0xA6);
    }
    // Reached only for a value outside the listed enumerators; such an entry gets the wood colour.
    return kWood;
}

// Ends the run: the message goes to standard error with the artgen prefix and the process exits
// with status 1, so a call never returns to its caller.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "artgen: %s\n", qPrintable(message));
    std::exit(1);
}

// ---- icon set -------------------------------------------------------------------
class GlyphSet
{
public:
    // Reads the whole icon set at once. A file that cannot be opened, or whose icons object is
    // missing or empty, stops the run; JSON that does not parse also lands there, because object()
    // is then empty. The set's width and height default to 512 and serve as each icon's default
    // viewBox size.
    explicit GlyphSet(const QString& iconsJson)
    {
        QFile f(iconsJson);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(iconsJson));
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        m_width = root.value(QStringLiteral("width")).toInt(512);
        m_height = root.value(QStringLiteral("height")).toInt(512);
        m_icons = root.value(QStringLiteral("icons")).toObject();
        m_aliases = root.value(QStringLiteral("aliases")).toObject();
        if (m_icons.isEmpty())
            fail(QStringLiteral("no icons in %1").arg(iconsJson));
    }

    // The glyph as a stand-alone SVG document in one colour.
    QByteArray svg(const QString& name, const QColor& colour) const
    {
        QString key = name;
        // Follows alias entries to their parent at most four times, so an alias of an alias
        // resolves in two steps. A name still not among the icons after that, including an alias
        // without a parent, ends in the fail below.
        for (int depth = 0; !m_icons.contains(key) && depth < 4; ++depth)
            key = m_aliases.value(key).toObject().value(QStringLiteral("parent")).toString();
        if (!m_icons.contains(key))
            fail(QStringLiteral("icon \"%1\" is not in the icon set").arg(name));
        const QJsonObject icon = m_icons.value(key).toObject();
        const int w = icon.value(QStringLiteral("width")).toInt(m_width);
        const int h = icon.value(QStringLiteral("height")).toInt(m_height);
        QString body = icon.value(QStringLiteral("body")).toString();
        // Glyph bodies paint with currentColor. Replacing it with #rrggbb sets the colour, while
        // the alpha, which a HexRgb name drops, goes into the group's opacity below: alphaF 0.45
        // becomes opacity="0.450".
        body.replace(QStringLiteral("currentColor"), colour.name(QColor::HexRgb));
        // viewBox and width/height both take the icon's own size, so QSvgRenderer scales the glyph
        // to whatever target rectangle draw() passes.
        const QString doc = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                                           "width=\"%1\" height=\"%2\"><g opacity=\"%3\">%4</g></svg>")
                                .arg(w)
                                .arg(h)
                                .arg(colour.alphaF(), 0, 'f', 3)
                                .arg(body);
        return doc.toUtf8();
    }

    void draw(QPainter& p, const QString& name, const QRectF& target, const QColor& colour) const
    {
        // A fresh SVG document is built and parsed on each call, so name and colour can change
        // freely from call to call with no cached state.
        QSvgRenderer renderer(svg(name, colour));
        if (!renderer.isValid())
            fail(QStringLiteral("icon \"%1\" does not render").arg(name));
        renderer.render(&p, target);
    }

    // Glyph with a soft drop shadow beneath it.
    void drawRaised(QPainter& p, const QString& name, const QRectF& target, const QColor& colour,
                    qreal shadowOffset) const
    {
        // The shadow is the same glyph in dark brown at 45% opacity. It is drawn first, shifted
        // down by shadowOffset pixels, so the coloured glyph covers all of it but its lower edge.
        QColor shadow(0x1E, 0x0E, 0x00);
        shadow.setAlphaF(0.45);
        draw(p, name, target.translated(0, shadowOffset), shadow);
        draw(p, name, target, colour);
    }

private:
    QJsonObject m_icons;
    QJsonObject m_aliases;
    int m_width = 512;
    int m_height = 512;
};

// ---- output bookkeeping ---------------------------------------------------------
struct Produced
{
    QString path; // relative to the repository root
    QImage image;
    // Only icons that are exactly 128 by 128 get the three-size layout on the contact sheet; every
    // other picture is scaled to fit a cell.
    bool icon; // shown at 128, 64 and 36 on the contact sheet
};

class Output
{
public:
    // root is the absolute repository folder, and every relPath below is joined to it with a
    // slash.
    explicit Output(QString root) : m_root(std::move(root)) {}

    // Creates the file's folder first, then writes the PNG. It also records the picture for the
    // contact sheet, so the sheet's order is the order of the save calls across the render
    // functions.
    void save(const QString& relPath, const QImage& image, bool icon = false)
    {
        const QString full = m_root + QLatin1Char('/') + relPath;
        QDir().mkpath(QFileInfo(full).absolutePath());
        QImageWriter writer(full, "png");
        writer.setQuality(0); // strongest zlib level
        // Every file is written from non-premultiplied ARGB32, whatever format the caller painted
        // in.
        if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
            fail(QStringLiteral("cannot write %1: %2").arg(full, writer.errorString()));
        m_produced.push_back({relPath, image, icon});
    }

    // Windows icon with PNG-compressed entries at the usual sizes.
    void saveIco(const QString& relPath, const QImage& image)
    {
        // Six entries; the directory written below lists them in this same order.
        const int sizes[] = {16, 24, 32, 48, 64, 256};
        std::vector<QByteArray> entries;
        for (int size : sizes) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(0);
            writer.write(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32));
            entries.push_back(png);
        }
        QByteArray ico;
        QDataStream out(&ico, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // ICO header: a reserved zero, type 1 for an icon, then the entry count, all as
        // little-endian 16-bit values.
        out << quint16(0) << quint16(1) << quint16(entries.size());
        // Image data starts after the 6-byte header and one 16-byte directory entry per size: 6 +
        // 16 × 6 = 102 bytes for the first PNG. Each later offset adds the previous entry's byte
        // length.
        quint32 offset = 6 + 16 * quint32(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const int size = sizes[i];
            // Width and height are single bytes, so 256 is written as 0. Then come a colour count
            // and a reserved byte of 0, one plane, 32 bits per pixel, the PNG's length and its
            // offset.
            out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0) << quint8(0)
                << quint16(1) << quint16(32) << quint32(entries[i].size()) << offset;
            offset += quint32(entries[i].size());
        }
        // The PNG payloads follow the directory in the same order, which matches the offsets just
        // computed.
        for (const QByteArray& e : entries)
            out.writeRawData(e.constData(), int(e.size()));
        // Unlike save(), this neither creates the folder nor records the picture. It needs an
        // earlier save into the same folder, and the icon appears neither on the contact sheet nor
        // in main's count.
        QFile file(m_root + QLatin1Char('/') + relPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
            fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }

    const std::vector<Produced>& produced() const { return m_produced; }
    const QString& root() const { return m_root; }

private:
    QString m_root;
    std::vector<Produced> m_produced;
};

// Every picture starts fully transparent, so anything a render step leaves unpainted is
// see-through in the PNG.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter& p)
{
    // Most painters here start with these hints: antialiased shapes, smooth scaling for the
    // rasterised SVG glyphs, and smoothed text.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// Bold serif at a whole pixel size of at least 1. Hinting is off, so outlines are not snapped to
// the pixel grid.
QFont serif(qreal pixelSize)
{
    QFont f(QStringLiteral("Heuristica"));
    f.setBold(true);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Largest pixel size at which text fits into width (and height).
QFont fittedSerif(const QString& text, qreal maxWidth, qreal maxPixel, qreal letterSpacing = 0)
{
    // Steps down by half a pixel from maxPixel until the text's advance fits maxWidth. Because
    // serif() rounds to whole pixels, each whole size is tried about twice: 26, 26, 25, 25 and so
    // on for maxPixel 26. Only the width is checked; callers bound the height through maxPixel.
    for (qreal px = maxPixel; px > 6; px -= 0.5) {
        QFont f = serif(px);
        if (letterSpacing)
            f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        if (QFontMetricsF(f).horizontalAdvance(text) <= maxWidth)
            return f;
    }
    // Reached when nothing down to 6.5 px, rounded to 7, fitted; the text then comes at 6 px,
    // whether it fits or not.
    return serif(6);
}

// Builds the text as an outline and moves it so the centre of its ink bounds lands on centre. This
// centres by the visible glyphs rather than by baseline and advance, so a lone "?" or "i" sits in
// the middle.
QPainterPath textPath(const QString& text, const QFont& font, const QPointF& centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    path.translate(centre - b.center());
    return path;
}

// ---- the medallion: the common frame of every icon ----------------------------
void medallion(QPainter& p, const QRectF& r, const QColor& base)
{
    // All ring insets are designed for a 120-px circle and scaled by s: the 240-px app icon gets s
    // = 2, and the 50-px logo medallion gets s ≈ 0.42.
    const qreal s = r.width() / 120.0;
    p.save();
    p.setPen(Qt::NoPen);
    QColor shade = kInk;
    shade.setAlphaF(0.35);
    p.setBrush(shade);
    // The drop shadow is the whole circle moved 2·s down at 35% ink. Callers therefore leave a
    // margin below the circle; iconPicture's circle ends at y 122 on a 128-px canvas.
    p.drawEllipse(r.translated(0, 2.0 * s));

    p.setBrush(kInk);
    p.drawEllipse(r);

    QLinearGradient gold(r.topLeft(), r.bottomRight());
    gold.setColorAt(0.0, kGoldLight);
    gold.setColorAt(0.55, QColor(0xD2, 0xA4, 0x48));
    gold.setColorAt(1.0, kGoldDark);
    p.setBrush(gold);
    // Layers from the outside in: an ink edge, a gold ring inset 2.2·s, an ink line inset 6.5·s,
    // and the coloured disc inset 7.5·s, which leaves 1·s of that ink line visible around the
    // disc.
    p.drawEllipse(r.adjusted(2.2 * s, 2.2 * s, -2.2 * s, -2.2 * s));

    p.setBrush(kInk);
    p.drawEllipse(r.adjusted(6.5 * s, 6.5 * s, -6.5 * s, -6.5 * s));

    const QRectF disc = r.adjusted(7.5 * s, 7.5 * s, -7.5 * s, -7.5 * s);
    // The gradient's centre sits up and left of the disc centre, so the disc is 35% lighter at the
    // top left and 35% darker toward the far edge.
    QRadialGradient fill(disc.center() - QPointF(disc.width() * 0.18, disc.height() * 0.22), disc.width() * 0.75);
    fill.setColorAt(0.0, base.lighter(135));
    fill.setColorAt(0.6, base);
    fill.setColorAt(1.0, base.darker(135));
    p.setBrush(fill);
    p.drawEllipse(disc);

    QColor rim(255, 255, 255, 55);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, 1.2 * s));
    p.drawEllipse(disc.adjusted(2.0 * s, 2.0 * s, -2.0 * s, -2.0 * s));
    p.restore();
}

// Round corner badge. A glyph name wins when both a glyph and a text are given; with neither, only
// the plain disc is drawn.
void badge(QPainter& p, const GlyphSet& glyphs, const QPointF& centre, qreal radius, const char* glyph,
           const char* text)
{
    p.save();
    p.setPen(QPen(kInk, radius * 0.14));
    QRadialGradient fill(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    fill.setColorAt(0.0, QColor(0xFF, 0xFB, 0xF0));
    fill.setColorAt(1.0, QColor(0xF0, 0xDC, 0xB4));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    if (glyph) {
        const qreal g = radius * 1.35;
        glyphs.draw(p, QString::fromLatin1(glyph), QRectF(centre.x() - g / 2, centre.y() - g / 2, g, g), kInk);
    } else if (text) {
        const QString t = QString::fromUtf8(text);
        // The text is fitted to 1.45 × radius in width, with 1.05 × radius as the largest pixel
        // size. For the radius 24 that iconPicture uses, that is at most 34.8 px wide and 25.2 px
        // tall.
        const QFont f = fittedSerif(t, radius * 1.45, radius * 1.05);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(textPath(t, f, centre));
    }
    p.restore();
}

// Icon for one catalogue entry: a medallion in the family colour, the entry's glyph raised in
// cream, and a badge at the lower right when the entry has a badge glyph or text.
QImage iconPicture(const GlyphSet& glyphs, const IconEntry& e)
{
    QImage img = canvas(128, 128);
    QPainter p(&img);
    prepare(p);
    const QRectF circle(4, 2, 120, 120);
    medallion(p, circle, familyColour(e.family));
    const bool ship = e.family == Family::WarShip || e.family == Family::TradeShip || e.family == Family::AirShip;
    const bool marked = e.badgeGlyph || e.badgeText;
    // Ship glyphs get 10 px more than the others. A badge takes 6 px off the glyph and moves its
    // centre from (64, 62) up and left to (57, 55), clearing the corner for the badge at (99, 97).
    const qreal size = ship ? (marked ? 80 : 86) : (marked ? 70 : 76);
    const QPointF c = marked ? QPointF(57, 55) : QPointF(64, 62);
    glyphs.drawRaised(p, QString::fromLatin1(e.glyph), QRectF(c.x() - size / 2, c.y() - size / 2, size, size), kCream,
                      2.5);
    if (marked)
        badge(p, glyphs, QPointF(99, 97), 24, e.badgeGlyph, e.badgeText);
    return img;
}

// A medallion with a single symbol drawn by a callback in disc coordinates.
template <typename F>
QImage symbolMedallion(const QColor& base, F&& symbol)
{
    // The callback draws in the 128 × 128 canvas coordinates, over a medallion at the same place
    // iconPicture uses.
    QImage img = canvas(128, 128);
    QPainter p(&img);
    prepare(p);
    medallion(p, QRectF(4, 2, 120, 120), base);
    symbol(p);
    return img;
}

// Line symbols such as the tick and the cross, drawn in round-capped cream over the same 2.5-px
// dark shadow used by fillSymbol and drawRaised.
void strokeSymbol(QPainter& p, const QPainterPath& path, qreal width)
{
    QColor shadow(0x1E, 0x0E, 0x00);
    shadow.setAlphaF(0.45);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shadow, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, 2.5));
    p.setPen(QPen(kCream, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Filled counterpart of strokeSymbol, for closed outlines such as those made by textPath.
void fillSymbol(QPainter& p, const QPainterPath& path, const QColor& colour = kCream)
{
    QColor shadow(0x1E, 0x0E, 0x00);
    shadow.setAlphaF(0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(path.translated(0, 2.5));
    p.setBrush(colour);
    p.drawPath(path);
}

QPainterPath checkPath(const QPointF& c, qreal s)
{
    QPainterPath path;
    path.moveTo(c + QPointF(-0.42, 0.02) * s);
    path.lineTo(c + QPointF(-0.12, 0.32) * s);
    path.lineTo(c + QPointF(0.45, -0.30) * s);
    return path;
}

// Two strokes across a square of side 0.64·s, that is 51.2 px for s = 80. They are separate
// subpaths, so the two strokes are not joined.
QPainterPath crossPath(const QPointF& c, qreal s)
{
    QPainterPath path;
    path.moveTo(c + QPointF(-0.32, -0.32) * s);
    path.lineTo(c + QPointF(0.32, 0.32) * s);
    path.moveTo(c + QPointF(0.32, -0.32) * s);
    path.lineTo(c + QPointF(-0.32, 0.32) * s);
    return path;
}

// Ten points alternating between the outer and inner radius, 36° apart. The first point is at
// −90°, straight up, so the star stands on two points with one tip at the top.
QPainterPath starPath(const QPointF& c, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2) ? inner : outer;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void goldStar(QPainter& p, const QPointF& c, qreal outer)
{
    // The inner radius is 45% of the outer one, and the shadow drops by 8% of it, which is 2.16 px
    // for the 27-px star in Star.png.
    const QPainterPath star = starPath(c, outer, outer * 0.45);
    p.save();
    QColor shade = kInk;
    shade.setAlphaF(0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(star.translated(0, outer * 0.08));
    QLinearGradient g(c - QPointF(outer, outer), c + QPointF(outer, outer));
    g.setColorAt(0.0, QColor(0xFF, 0xE4, 0x8A));
    g.setColorAt(0.5, QColor(0xF2, 0xBE, 0x3A));
    g.setColorAt(1.0, QColor(0xB8, 0x80, 0x18));
    p.setBrush(g);
    p.setPen(QPen(kInk, outer * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(star);
    p.restore();
}

// A paper sheet with a folded corner and "</>" on it: the picture of an XML file.
void xmlSheet(QPainter& p)
{
    // The outline in 128-px canvas coordinates cuts off the corner from (80, 10) to (104, 34), and
    // the fold triangle drawn below fills that corner.
    QPainterPath sheet;
    sheet.moveTo(22, 10);
    sheet.lineTo(80, 10);
    sheet.lineTo(104, 34);
    sheet.lineTo(104, 116);
    sheet.lineTo(22, 116);
    sheet.closeSubpath();
    QColor shade = kInk;
    shade.setAlphaF(0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(sheet.translated(0, 3));
    QLinearGradient g(22, 10, 104, 116);
    g.setColorAt(0, QColor(0xFF, 0xFB, 0xF0));
    g.setColorAt(1, QColor(0xEC, 0xD8, 0xAE));
    p.setBrush(g);
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(80, 10);
    fold.lineTo(80, 34);
    fold.lineTo(104, 34);
    p.setBrush(QColor(0xD8, 0xBE, 0x8A));
    p.drawPath(fold);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The tag is drawn last, in ink, centred at (60, 66), a little below the sheet's vertical
    // middle at 63.
    p.drawPath(textPath(QStringLiteral("</>"), serif(30), QPointF(60, 66)));
}

// ---- collection -----------------------------------------------------------------
void renderCollection(const GlyphSet& glyphs, Output& out)
{
    // The saves here come first, so they fill the first rows of the contact sheet.
    const QString dir = QStringLiteral("resources/images/collection/");
    // Each entry of kGoods, and then of kShips, becomes collection/<name>.png through iconPicture.
    for (const IconEntry& e : kGoods)
        out.save(dir + QLatin1String(e.name) + QStringLiteral(".png"), iconPicture(glyphs, e), true);
    for (const IconEntry& e : kShips)
        out.save(dir + QLatin1String(e.name) + QStringLiteral(".png"), iconPicture(glyphs, e), true);

    // NoIcon: a neutral medallion with a question mark.
    out.save(
        dir + QStringLiteral("NoIcon.png"),
        symbolMedallion(QColor(0x8A, 0x7E, 0x70),
                        [](QPainter& p) { fillSymbol(p, textPath(QStringLiteral("?"), serif(78), QPointF(64, 62))); }),
        true);

    // Slots: an empty, recessed cargo slot.
    {
        // Slots.png is drawn directly rather than as a medallion: a rounded tray with an inner
        // groove and a faint crate glyph at 45% opacity.
        QImage img = canvas(128, 128);
        QPainter p(&img);
        prepare(p);
        const QRectF r(6, 6, 116, 116);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xC9, 0xAB, 0x76));
        g.setColorAt(1, QColor(0xDD, 0xC4, 0x96));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x8A, 0x66, 0x36), 4));
        p.drawRoundedRect(r, 16, 16);
        p.setPen(QPen(QColor(0x6E, 0x4C, 0x22, 110), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(6, 6, -6, -6), 11, 11);
        QColor faint(0x8A, 0x66, 0x36);
        faint.setAlphaF(0.45);
        glyphs.draw(p, QStringLiteral("cargo-crate"), QRectF(34, 34, 60, 60), faint);
        p.end();
        out.save(dir + QStringLiteral("Slots.png"), img, true);
    }

    // Star: a gold star in the lower-left corner, transparent elsewhere.
    {
        // The centre (30, 97) and outer radius 27 keep the star within x 3–57 and y 70–124, with
        // its shadow a little lower.
        QImage img = canvas(128, 128);
        QPainter p(&img);
        prepare(p);
        goldStar(p, QPointF(30, 97), 27);
        p.end();
        out.save(dir + QStringLiteral("Star.png"), img, true);
    }

    // Ja and Nein use the same tick, cross and colours as Okay and Fehler in renderHelp.
    out.save(dir + QStringLiteral("Ja.png"),
             symbolMedallion(QColor(0x4E, 0x7D, 0x2E),
                             [](QPainter& p) { strokeSymbol(p, checkPath(QPointF(64, 64), 80), 14); }),
             true);
    out.save(dir + QStringLiteral("Nein.png"),
             symbolMedallion(QColor(0xA8, 0x32, 0x28),
                             [](QPainter& p) { strokeSymbol(p, crossPath(QPointF(64, 62), 80), 14); }),
             true);
    // Rendered once and saved to two paths; both copies appear on the contact sheet.
    const QImage values = symbolMedallion(QColor(0xA0, 0x72, 0x1E), [&glyphs](QPainter& p) {
        glyphs.drawRaised(p, QStringLiteral("coins"), QRectF(26, 22, 76, 76), kCream, 2.5);
    });
    out.save(dir + QStringLiteral("Values.png"), values, true);
    out.save(QStringLiteral("resources/datapack/XMLF/Values.png"), values, true);

    // Built here from a trade-ship entry without a badge, so it passes through iconPicture just
    // like the catalogue entries.
    IconEntry active{"Active", Family::TradeShip, "sailboat", nullptr, nullptr};
    out.save(QStringLiteral("resources/datapack/XMLF/Active.png"), iconPicture(glyphs, active), true);
}

// ---- message-box icons -------------------------------------------------------------
void renderHelp(const GlyphSet& glyphs, Output& out)
{
    // Message-box pictures. Every one except Header.png is flagged as a 128-px icon.
    const QString dir = QStringLiteral("resources/images/help/");
    {
        QImage img = canvas(128, 128);
        QPainter p(&img);
        prepare(p);
        QPainterPath tri;
        // Warning triangle with its apex at (64, 8) and its base from x 6 to 122 at y 114. The
        // shadow copy is stroked 10 px wide and the face 9 px, so the shadow shows around the edge
        // as well as below it.
        tri.moveTo(64, 8);
        tri.lineTo(122, 114);
        tri.lineTo(6, 114);
        tri.closeSubpath();
        QColor shade = kInk;
        shade.setAlphaF(0.35);
        p.setPen(QPen(shade, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(shade);
        p.drawPath(tri.translated(0, 3));
        QLinearGradient g(64, 8, 64, 114);
        g.setColorAt(0, QColor(0xF8, 0xD6, 0x6A));
        g.setColorAt(1, QColor(0xD8, 0x98, 0x22));
        p.setBrush(g);
        p.setPen(QPen(kInk, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // The exclamation mark is a 14 × 44 bar and a dot of radius 8, both centred on x 64.
        p.drawRoundedRect(QRectF(57, 40, 14, 44), 6, 6);
        p.drawEllipse(QPointF(64, 97), 8, 8);
        p.end();
        out.save(dir + QStringLiteral("Achtung.png"), img, true);
    }
    out.save(dir + QStringLiteral("Fehler.png"),
             symbolMedallion(QColor(0xA8, 0x32, 0x28),
                             [](QPainter& p) { strokeSymbol(p, crossPath(QPointF(64, 62), 80), 14); }),
             true);
    out.save(
        dir + QStringLiteral("Frage.png"),
        symbolMedallion(QColor(0x2C, 0x5C, 0x8A),
                        [](QPainter& p) { fillSymbol(p, textPath(QStringLiteral("?"), serif(84), QPointF(64, 62))); }),
        true);
    out.save(
        dir + QStringLiteral("Information.png"),
        symbolMedallion(QColor(0x2A, 0x6A, 0x86),
                        [](QPainter& p) { fillSymbol(p, textPath(QStringLiteral("i"), serif(86), QPointF(64, 62))); }),
        true);
    out.save(dir + QStringLiteral("Okay.png"),
             symbolMedallion(QColor(0x4E, 0x7D, 0x2E),
                             [](QPainter& p) { strokeSymbol(p, checkPath(QPointF(64, 64), 80), 14); }),
             true);
    // One recipe gives two pictures: a red medallion with a cross for XMLError.png, and a green
    // one with a tick for NoXmlError.png, each over the XML sheet.
    for (const bool error : {true, false}) {
        QImage img = canvas(128, 128);
        QPainter p(&img);
        prepare(p);
        xmlSheet(p);
        const QPointF c(96, 96);
        // A 56-px medallion centred at (96, 96) over the sheet's lower-right corner. Its s is
        // 56/120 ≈ 0.47, so its rings shrink to match.
        const QRectF r(c.x() - 28, c.y() - 28, 56, 56);
        medallion(p, r, error ? QColor(0xA8, 0x32, 0x28) : QColor(0x4E, 0x7D, 0x2E));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kCream, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With s = 34 the cross is about 21.8 px across; the tick is moved 1 px down.
        p.drawPath(error ? crossPath(c, 34) : checkPath(c + QPointF(0, 1), 34));
        p.end();
        out.save(dir + (error ? QStringLiteral("XMLError.png") : QStringLiteral("NoXmlError.png")), img, true);
    }
    {
        // Header emblem: sits on the coloured header bar of the message box.
        QImage img = canvas(20, 20);
        // Header.png is 20 × 20 and not flagged as an icon, so the contact sheet shows it enlarged
        // four times, at 80 × 80.
        QPainter p(&img);
        prepare(p);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kCream);
        p.drawEllipse(QRectF(1, 1, 18, 18));
        glyphs.draw(p, QStringLiteral("seagull"), QRectF(4, 4, 12, 12), kInk);
        p.end();
        out.save(dir + QStringLiteral("Header.png"), img);
    }
}

// ---- window pictures -----------------------------------------------------------
void bannerBand(QPainter& p, const QRectF& r)
{
    // The band has a 1-px light line at the top and a 1-px and a 2-px dark line at the bottom. A
    // QRectF's bottom() is top + height, so for a 24-px band these fill rows 21–24 and the last
    // two rows are the darkest.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xE6, 0xCC, 0x9C));
    g.setColorAt(1, QColor(0xD9, 0xBA, 0x84));
    p.fillRect(r, g);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(0xF7, 0xEA, 0xCC));
    p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 1), QColor(0xC0, 0x96, 0x4C));
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), QColor(0x7A, 0x55, 0x30));
}

// Fades the given number of pixels at each edge to transparency. DestinationIn scales the existing
// pixels by the source alpha, and each ramp takes that alpha from 0 at the edge to 255 inward. A
// width of zero leaves that edge untouched.
void fadeEdges(QImage& img, int left, int right, int top = 0, int bottom = 0)
{
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    auto ramp = [&p](const QRectF& r, QPointF from, QPointF to) {
        QLinearGradient g(from, to);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 255));
        p.fillRect(r, g);
    };
    const int w = img.width(), h = img.height();
    if (left)
        ramp(QRectF(0, 0, left, h), QPointF(0, 0), QPointF(left, 0));
    if (right)
        ramp(QRectF(w - right, 0, right, h), QPointF(w, 0), QPointF(w - right, 0));
    if (top)
        ramp(QRectF(0, 0, w, top), QPointF(0, 0), QPointF(0, top));
    if (bottom)
        ramp(QRectF(0, h - bottom, w, bottom), QPointF(0, h), QPointF(0, h - bottom));
}

// A square turned 45°, with r measured from the centre to each tip, outlined in 1-px ink.
void diamond(QPainter& p, const QPointF& c, qreal r, const QColor& fill)
{
    QPainterPath d;
    d.moveTo(c + QPointF(0, -r));
    d.lineTo(c + QPointF(r, 0));
    d.lineTo(c + QPointF(0, r));
    d.lineTo(c + QPointF(-r, 0));
    d.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(d);
}

// A gold rule with a diamond in its middle, used in the panel headers.
void ornamentRule(QPainter& p, qreal x1, qreal x2, qreal y)
{
    // Two gradient lines fade out at the outer ends and leave 9 px on each side of the middle for
    // the 5-px diamond.
    const qreal mid = (x1 + x2) / 2;
    QLinearGradient g(x1, y, x2, y);
    g.setColorAt(0, QColor(0xD2, 0xA4, 0x48, 0));
    g.setColorAt(0.5, kGoldLight);
    g.setColorAt(1, QColor(0xD2, 0xA4, 0x48, 0));
    p.setPen(QPen(QBrush(g), 1.5));
    p.drawLine(QPointF(x1, y), QPointF(mid - 9, y));
    p.drawLine(QPointF(mid + 9, y), QPointF(x2, y));
    diamond(p, QPointF(mid, y), 5, kGoldLight);
}

// Common frame of the two panels: dark wooden header and frame around a
// parchment body that begins at bodyTop.
QImage panelFrame(int bodyTop)
{
    // Both panels share a 427 × 688 canvas. The body runs from bodyTop down to y 682, which is 572
    // px tall for bodyTop 110.
    QImage img = canvas(427, 688);
    QPainter p(&img);
    prepare(p);
    const QRectF outer(1, 1, 425, 686);
    QColor shade = kInk;
    shade.setAlphaF(0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    // The shadow is the frame's rounded rectangle with its top moved 2 px lower and its bottom 1
    // px lower.
    p.drawRoundedRect(outer.adjusted(0, 2, 0, 1), 14, 14);
    QLinearGradient wood(outer.topLeft(), outer.bottomLeft());
    wood.setColorAt(0, kWood);
    wood.setColorAt(0.15, kWoodDark);
    wood.setColorAt(1, QColor(0x4A, 0x28, 0x0C));
    p.setBrush(wood);
    p.setPen(QPen(QColor(0x2A, 0x12, 0x02), 2));
    p.drawRoundedRect(outer, 14, 14);
    // gold line inside the frame
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xC8, 0x9A, 0x42), 1.5));
    p.drawRoundedRect(outer.adjusted(3.5, 3.5, -3.5, -3.5), 11, 11);

    const QRectF body(6, bodyTop, 415, 682 - bodyTop);
    QLinearGradient parchment(body.topLeft(), body.bottomLeft());
    parchment.setColorAt(0, QColor(0xF0, 0xDE, 0xBA));
    parchment.setColorAt(1, QColor(0xE4, 0xCB, 0x9C));
    p.setBrush(parchment);
    p.setPen(QPen(QColor(0xA8, 0x7C, 0x3E), 1.5));
    p.drawRoundedRect(body, 9, 9);

    // One ornament sits in the header at y 24, the other 8 px above the body's top edge.
    ornamentRule(p, 40, 387, 24);
    ornamentRule(p, 40, 387, bodyTop - 8);
    return img;
}

void renderWindow(const GlyphSet& glyphs, Output& out)
{
    const QString dir = QStringLiteral("resources/images/window/");

    {
        // Top band, 1602 px wide, with its right 40 px faded out. BackLeftImage below is the same
        // band at 300 px wide, with no fading.
        QImage img = canvas(1602, 24);
        QPainter p(&img);
        prepare(p);
        bannerBand(p, QRectF(0, 0, 1602, 24));
        // faint rope pattern along the lower edge
        QColor rope(0x9C, 0x74, 0x3C, 90);
        p.setPen(QPen(rope, 1));
        // drawArc takes angles in sixteenths of a degree, so 180 × 16 draws the upper half of each
        // 8 × 4 ellipse. The 8-px step makes the arcs meet end to end.
        for (int x = 0; x < 1602; x += 8)
            p.drawArc(QRectF(x, 16, 8, 4), 0, 180 * 16);
        p.end();
        fadeEdges(img, 0, 40);
        out.save(dir + QStringLiteral("BackImage.png"), img);
    }
    {
        QImage img = canvas(300, 24);
        QPainter p(&img);
        prepare(p);
        bannerBand(p, QRectF(0, 0, 300, 24));
        QColor rope(0x9C, 0x74, 0x3C, 90);
        p.setPen(QPen(rope, 1));
        for (int x = 0; x < 300; x += 8)
            p.drawArc(QRectF(x, 16, 8, 4), 0, 180 * 16);
        p.end();
        out.save(dir + QStringLiteral("BackLeftImage.png"), img);
    }
    {
        // A vertical line of three colours, 912 px tall and faded over 60 px at the top and
        // bottom. It uses only axis-aligned fills, so no render hints are set.
        QImage img = canvas(8, 912);
        QPainter p(&img);
        p.fillRect(QRectF(2, 0, 1, 912), QColor(0xC8, 0xA0, 0x5C));
        p.fillRect(QRectF(3, 0, 2, 912), QColor(0x7A, 0x55, 0x30));
        p.fillRect(QRectF(5, 0, 1, 912), QColor(0xF5, 0xE6, 0xC4));
        p.end();
        fadeEdges(img, 0, 0, 60, 60);
        out.save(dir + QStringLiteral("BackLeftLineImage.png"), img);
    }
    {
        // Ship panel: names at the top, ship picture in a ring, the slot tray.
        QImage img = panelFrame(110);
        QPainter p(&img);
        prepare(p);
        // The centre of a 153-px square whose top-left corner is (132, 149). The halo of radius 96
        // and the rings of radius 90 and 86 are all concentric with it.
        const QPointF shipCentre(132 + 76.5, 149 + 76.5);
        QRadialGradient halo(shipCentre, 96);
        halo.setColorAt(0, QColor(0xF8, 0xEC, 0xD0));
        halo.setColorAt(0.8, QColor(0xEA, 0xD3, 0xA6));
        halo.setColorAt(1, QColor(0xE4, 0xCB, 0x9C, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(shipCentre, 96, 96);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xB8, 0x8C, 0x46), 2));
        p.drawEllipse(shipCentre, 86, 86);
        p.setPen(QPen(QColor(0xB8, 0x8C, 0x46, 120), 1));
        p.drawEllipse(shipCentre, 90, 90);
        // tray for the eight cargo slots and their amounts
        const QRectF tray(18, 362, 391, 206);
        p.setPen(QPen(QColor(0xA8, 0x7C, 0x3E), 1.5));
        p.setBrush(QColor(0xDF, 0xC3, 0x90));
        p.drawRoundedRect(tray, 10, 10);
        p.setPen(QPen(QColor(0xF6, 0xE8, 0xC8), 1));
        p.drawLine(QPointF(30, 465), QPointF(397, 465));
        p.setPen(QPen(QColor(0xB8, 0x90, 0x54), 1));
        p.drawLine(QPointF(30, 464), QPointF(397, 464));
        // small anchor at the foot of the panel
        QColor faint(0xA8, 0x7C, 0x3E);
        faint.setAlphaF(0.6);
        // The anchor is centred on x 213.5, the middle of the 427-px canvas, at 60% opacity.
        glyphs.draw(p, QStringLiteral("anchor"), QRectF(193.5, 598, 40, 40), faint);
        ornamentRule(p, 60, 367, 660);
        p.end();
        out.save(dir + QStringLiteral("SelectedShipLoadPanel.png"), img);
    }
    {
        // Product panel: name at the top, the category buttons row, the picker.
        QImage img = panelFrame(110);
        QPainter p(&img);
        prepare(p);
        // The category row spans y 122–186 and the picker spans y 194–598, both across the full
        // body width from x 6 to 421.
        const QRectF row(6, 122, 415, 64);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xDC, 0xBF, 0x8C));
        p.drawRect(row);
        p.setPen(QPen(QColor(0xA8, 0x7C, 0x3E), 1));
        p.drawLine(row.topLeft(), row.topRight());
        p.drawLine(row.bottomLeft(), row.bottomRight());
        // the picker area matches the window's parchment colour
        const QRectF picker(6, 194, 415, 404);
        p.setPen(Qt::NoPen);
        p.setBrush(kParchment);
        p.drawRect(picker);
        p.setPen(QPen(QColor(0xA8, 0x7C, 0x3E), 1));
        p.drawLine(picker.topLeft(), picker.topRight());
        p.drawLine(picker.bottomLeft(), picker.bottomRight());
        ornamentRule(p, 60, 367, 660);
        p.end();
        out.save(dir + QStringLiteral("ProductPanelImage.png"), img);
    }
    {
        // Our logo: a swallow in a medallion and the program's name.
        QImage img = canvas(166, 56);
        QPainter p(&img);
        prepare(p);
        medallion(p, QRectF(2, 2, 50, 50), QColor(0x2B, 0x40, 0x66));
        glyphs.draw(p, QStringLiteral("seagull"), QRectF(11, 10, 32, 32), kCream);
        const QString name = QStringLiteral("Larkspool");
        // The name is fitted to 106 px wide at no more than 26 px and centred at (110, 25), to the
        // right of the 50-px medallion. The rule below spans x 58–162, with its diamond at 110
        // under the name's centre.
        const QFont f = fittedSerif(name, 106, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(textPath(name, f, QPointF(110, 25)));
        QLinearGradient g(58, 0, 164, 0);
        g.setColorAt(0, QColor(0xB8, 0x86, 0x2C, 0));
        g.setColorAt(0.5, QColor(0xB8, 0x86, 0x2C));
        g.setColorAt(1, QColor(0xB8, 0x86, 0x2C, 0));
        p.setPen(QPen(QBrush(g), 1.6));
        p.drawLine(QPointF(58, 42), QPointF(162, 42));
        diamond(p, QPointF(110, 42), 3.5, kGoldLight);
        p.end();
        out.save(dir + QStringLiteral("AnnoImage.png"), img);
    }
    {
        // Maker's mark.
        QImage img = canvas(200, 24);
        QPainter p(&img);
        prepare(p);
        glyphs.draw(p, QStringLiteral("ribbon-shield"), QRectF(2, 1, 22, 22), kInk);
        const QString name = QStringLiteral("WENDLECREST");
        // The 1.6-px letter spacing is part of the fitting, so the spaced-out word still stays
        // within 168 px.
        const QFont f = fittedSerif(name, 168, 16, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(textPath(name, f, QPointF(112, 12)));
        p.end();
        out.save(dir + QStringLiteral("WendlecrestImage.png"), img);
    }
    {
        // A 50-px medallion (s ≈ 0.42) with the rotation glyph; its 1.2-px shadow is scaled down
        // to match the small size.
        QImage img = canvas(53, 54);
        QPainter p(&img);
        prepare(p);
        medallion(p, QRectF(1.5, 1, 50, 50), QColor(0x8E, 0x3B, 0x22));
        glyphs.drawRaised(p, QStringLiteral("anticlockwise-rotation"), QRectF(11.5, 10, 30, 30), kCream, 1.2);
        p.end();
        out.save(dir + QStringLiteral("Image1.png"), img);
    }
    {
        // A wooden plaque with an information medallion above a cream caption. The letter and the
        // caption are both centred at x 37, the plaque's middle.
        QImage img = canvas(74, 110);
        QPainter p(&img);
        prepare(p);
        const QRectF plaque(3, 3, 68, 104);
        QColor shade = kInk;
        shade.setAlphaF(0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRoundedRect(plaque.translated(0, 2), 10, 10);
        QLinearGradient wood(plaque.topLeft(), plaque.bottomLeft());
        wood.setColorAt(0, kWood);
        wood.setColorAt(1, kWoodDark);
        p.setBrush(wood);
        p.setPen(QPen(QColor(0xC8, 0x9A, 0x42), 2));
        p.drawRoundedRect(plaque, 10, 10);
        medallion(p, QRectF(10, 10, 54, 54), QColor(0x2A, 0x6A, 0x86));
        fillSymbol(p, textPath(QStringLiteral("i"), serif(40), QPointF(37, 36)));
        p.setPen(Qt::NoPen);
        p.setBrush(kCream);
        p.drawPath(textPath(QStringLiteral("Info"), serif(19), QPointF(37, 86)));
        p.end();
        out.save(dir + QStringLiteral("InfoImage.png"), img);
    }
    // clang-format off
    const std::pair<const char*, const char*> small[] = {
        {"StandardSlotCountImage", "cargo-crate"},
        {"StandardStackLImitImage", "weight"},
        {"StandardSpeedUpImage", "speedometer"},
    };
    // clang-format on
    for (const auto& [name, glyph] : small) {
        // Each of the three pictures is a single ink glyph inset by 1 px, and its file name is
        // taken from the table unchanged.
        QImage img = canvas(24, 24);
        QPainter p(&img);
        prepare(p);
        glyphs.draw(p, QString::fromLatin1(glyph), QRectF(1, 1, 22, 22), kInk);
        p.end();
        out.save(dir + QLatin1String(name) + QStringLiteral(".png"), img);
    }
    {
        // Background of the information window: plain parchment with a faint
        // sea chart (rhumb lines around a compass rose) and darker edges.
        QImage img = canvas(1602, 1000);
        QPainter p(&img);
        prepare(p);
        // The radial gradient is centred well left of the middle with a radius of 1100, so the far
        // corners come out in its darkest colour.
        QRadialGradient g(QPointF(300, 420), 1100);
        g.setColorAt(0, QColor(0xF0, 0xDF, 0xBC));
        g.setColorAt(0.55, kParchment);
        g.setColorAt(1, QColor(0xD6, 0xB8, 0x82));
        p.fillRect(img.rect(), g);
        const QPointF rose(420, 640);
        p.setPen(QPen(QColor(0x8A, 0x60, 0x2C, 34), 1));
        // 32 rhumb lines, 11.25° apart, run out from the rose. Each is 1800 px long, which carries
        // it past the canvas edge: the farthest corner, at (1602, 0), is about 1344 px from the
        // rose.
        for (int i = 0; i < 32; ++i) {
            const qreal a = i * M_PI / 16;
            p.drawLine(rose, rose + QPointF(std::cos(a), std::sin(a)) * 1800);
        }
        QColor faint(0x8A, 0x60, 0x2C);
        faint.setAlphaF(0.10);
        // The compass glyph is 340 px wide, centred on the rose, at 10% opacity.
        glyphs.draw(p, QStringLiteral("compass"), QRectF(rose.x() - 170, rose.y() - 170, 340, 340), faint);
        p.setPen(QPen(QColor(0x8A, 0x60, 0x2C, 60), 2));
        p.setBrush(Qt::NoBrush);
        // The border is inset 10 px on every side: 1582 = 1602 − 20 and 980 = 1000 − 20.
        p.drawRect(QRectF(10, 10, 1582, 980));
        p.end();
        out.save(dir + QStringLiteral("InfoBackground.png"), img);
    }
    {
        // 256-px app icon, so the medallion has s = 2 and the glyph a 4-px shadow. The same image
        // then feeds saveIco, which writes into the folder this save created.
        QImage img = canvas(256, 256);
        QPainter p(&img);
        prepare(p);
        medallion(p, QRectF(8, 6, 240, 240), QColor(0x2B, 0x40, 0x66));
        glyphs.drawRaised(p, QStringLiteral("seagull"), QRectF(50, 46, 156, 156), kCream, 4);
        p.end();
        out.save(dir + QStringLiteral("AppIcon.png"), img);
        out.saveIco(dir + QStringLiteral("AppIcon.ico"), img);
    }
}

// ---- category buttons ------------------------------------------------------------
enum class ButtonState { Up, Disabled, Pressed, Down };

// One 64 × 48 button picture per state. Up is the plain tile. Pressed drops the tile 1.5 px and
// loses its shadow. Disabled turns grey with a fainter shadow, no gold line and a flat faded
// glyph. Down is lighter and adds a gold glow.
QImage categoryButton(const GlyphSet& glyphs, const QColor& base, const char* glyph, ButtonState state)
{
    QImage img = canvas(64, 48);
    QPainter p(&img);
    prepare(p);
    const qreal dy = state == ButtonState::Pressed ? 1.5 : 0;
    QRectF tile(4, 3 + dy, 56, 40);
    QColor colour = base;
    if (state == ButtonState::Disabled)
        colour = QColor(0xA8, 0x9C, 0x88);
    else if (state == ButtonState::Pressed)
        colour = base.darker(125);
    else if (state == ButtonState::Down)
        colour = base.lighter(112);

    if (state != ButtonState::Pressed) {
        QColor shade = kInk;
        shade.setAlphaF(state == ButtonState::Disabled ? 0.15 : 0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRoundedRect(tile.translated(0, 2), 9, 9);
    }
    if (state == ButtonState::Down) {
        // a gold glow marks the chosen category
        p.setPen(QPen(QColor(0xF6, 0xD0, 0x5A), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(-1.5, -1.5, 1.5, 1.5), 10, 10);
    }
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    // Pressed reverses the lighting: the tile runs from darker at the top to the base colour at
    // the bottom. The other states run from 25% lighter to 18% darker.
    g.setColorAt(0, state == ButtonState::Pressed ? colour.darker(115) : colour.lighter(125));
    g.setColorAt(1, state == ButtonState::Pressed ? colour : colour.darker(118));
    p.setBrush(g);
    const QColor border = state == ButtonState::Disabled ? QColor(0x8C, 0x80, 0x70) : kInk;
    p.setPen(QPen(border, 1.5));
    p.drawRoundedRect(tile, 9, 9);
    if (state != ButtonState::Disabled) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(state == ButtonState::Down ? kGoldLight : QColor(0xD2, 0xA4, 0x48), 1.2));
        p.drawRoundedRect(tile.adjusted(2.5, 2.5, -2.5, -2.5), 7, 7);
    }
    // The glyph is centred on x 32, the canvas middle, and on the tile's vertical centre, so it
    // moves down with a pressed tile.
    const QRectF glyphRect(32 - 15, tile.center().y() - 15, 30, 30);
    if (state == ButtonState::Disabled) {
        QColor faded(0xF2, 0xEC, 0xE0);
        faded.setAlphaF(0.75);
        glyphs.draw(p, QString::fromLatin1(glyph), glyphRect, faded);
    } else {
        glyphs.drawRaised(p, QString::fromLatin1(glyph), glyphRect, kCream, 1.3);
    }
    return img;
}

void renderButtons(const GlyphSet& glyphs, Output& out)
{
    struct Category
    {
        const char* name;
        QColor colour;
        const char* glyph;
    };
    // clang-format off
    const Category categories[] = {
        {"All", QColor(0x6B, 0x44, 0x23), "cargo-crate"},
        {"Market", familyColour(Family::Market), "shopping-cart"},
        {"BuildingMaterial", familyColour(Family::BuildingMaterial), "brick-pile"},
        {"Mine", familyColour(Family::Mine), "mining"},
        {"Rawmaterial", familyColour(Family::RawMaterial), "wheat"},
        {"Intermediate", familyColour(Family::Intermediate), "gears"},
    };
    // clang-format on
    // clang-format off
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Up, "up"},
        {ButtonState::Disabled, "disabled"},
        {ButtonState::Pressed, "pressed"},
        {ButtonState::Down, "down"},
    };
    // clang-format on
    const QString dir = QStringLiteral("resources/images/buttons/");
    // Six categories times four states give 24 files named <category>_<state>.png, such as
    // Market_pressed.png.
    for (const Category& c : categories)
        for (const auto& [state, suffix] : states)
            out.save(dir + QStringLiteral("%1_%2.png").arg(QLatin1String(c.name), QLatin1String(suffix)),
                     categoryButton(glyphs, c.colour, c.glyph, state));

    // A small reset glyph: 24 px, in ink, without a medallion.
    QImage reset = canvas(24, 24);
    QPainter p(&reset);
    prepare(p);
    glyphs.draw(p, QStringLiteral("anticlockwise-rotation"), QRectF(2, 2, 20, 20), kInk);
    p.end();
    out.save(dir + QStringLiteral("Reset.png"), reset);
}

// ---- pictures of the help page ---------------------------------------------------
void renderInfo(const GlyphSet& glyphs, Output& out)
{
    // Pictures for the help page: a banner and two catalogue-style icons.
    const QString dir = QStringLiteral("resources/images/info/");
    {
        QImage img = canvas(540, 96);
        QPainter p(&img);
        prepare(p);
        const QRectF band(2, 2, 536, 90);
        p.setPen(QPen(QColor(0xC8, 0x9A, 0x42), 2));
        p.setBrush(kWoodDark);
        p.drawRoundedRect(band, 12, 12);
        // stylised waves along the foot of the banner
        p.setPen(QPen(QColor(0x5A, 0x8A, 0xA8), 2));
        p.setBrush(Qt::NoBrush);
        // The waves run from x 110 to 518 in 24-px steps, each the upper half of a 24 × 8 ellipse,
        // meeting end to end to the right of the medallion, which ends at x 90.
        for (int x = 110; x < 518; x += 24)
            p.drawArc(QRectF(x, 78, 24, 8), 0, 180 * 16);
        medallion(p, QRectF(14, 10, 76, 76), QColor(0x2B, 0x40, 0x66));
        glyphs.draw(p, QStringLiteral("seagull"), QRectF(28, 22, 48, 48), kCream);
        p.setPen(Qt::NoPen);
        p.setBrush(kCream);
        p.drawPath(textPath(QStringLiteral("Larkspool"), serif(44), QPointF(312, 38)));
        // The rule spans x 160–464, so its diamond falls at 312, under the title's centre.
        ornamentRule(p, 160, 464, 66);
        p.end();
        out.save(dir + QStringLiteral("banner.png"), img);
    }
    // Both help icons are built inline as badge-less entries, so they share the look of the
    // collection icons.
    out.save(dir + QStringLiteral("ship.png"),
             iconPicture(glyphs, {"ship", Family::TradeShip, "cargo-ship", nullptr, nullptr}), true);
    out.save(dir + QStringLiteral("crane.png"),
             iconPicture(glyphs, {"crane", Family::BuildingMaterial, "cargo-crane", nullptr, nullptr}), true);
}

// ---- cursor frames ---------------------------------------------------------------
// An arrow whose tip is the pixel (0, 0); a gold glint runs down it over the frames.
void renderCursor(Output& out)
{
    // Six frames. The glint's centre t goes −4, 2, 8, 14, 20, 26, from just above the tip down to
    // the arrow's foot near y 26.5.
    constexpr int kFrames = 6;
    QPainterPath arrow;
    // The outline starts at 0.8, so the outer edge of the 1.6-px stroke reaches pixel (0, 0), the
    // tip.
    arrow.moveTo(0.8, 0.8);
    arrow.lineTo(0.8, 22);
    arrow.lineTo(6, 17);
    arrow.lineTo(10, 26.5);
    arrow.lineTo(14, 25);
    arrow.lineTo(10, 15.5);
    arrow.lineTo(17, 15.5);
    arrow.closeSubpath();
    for (int i = 0; i < kFrames; ++i) {
        QImage img = canvas(32, 32);
        QPainter p(&img);
        prepare(p);
        p.setPen(QPen(kCream, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(kInk);
        p.drawPath(arrow);
        // Clipping to the arrow keeps the 10-px glint band inside it. Clipping is switched off
        // again before the thinner 1-px outline is redrawn over the band's edges.
        p.setClipPath(arrow);
        const qreal t = -4 + i * 6.0; // glint position along the arrow
        QLinearGradient glint(QPointF(0, t - 5), QPointF(0, t + 5));
        glint.setColorAt(0, QColor(0xF6, 0xD0, 0x5A, 0));
        glint.setColorAt(0.5, QColor(0xF6, 0xD0, 0x5A, 230));
        glint.setColorAt(1, QColor(0xF6, 0xD0, 0x5A, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glint);
        p.drawRect(QRectF(0, t - 5, 32, 10));
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kCream, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(arrow);
        p.end();
        // The frames are named arrow_0.png to arrow_5.png.
        out.save(QStringLiteral("resources/cursors/arrow_%1.png").arg(i), img);
    }
}

// ---- contact sheet ----------------------------------------------------------------
QImage contactSheet(const std::vector<Produced>& items, int columns)
{
    // A grid of 240 × 168 cells in the given number of columns, each with a 132-px picture area
    // above a caption. Rows round up: 47 items in 10 columns make 5 rows.
    constexpr int kCellW = 240, kCellH = 168, kPicH = 132;
    const int rows = (int(items.size()) + columns - 1) / columns;
    QImage sheet(columns * kCellW, rows * kCellH, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kParchment);
    QPainter p(&sheet);
    prepare(p);
    QFont label(QStringLiteral("Heuristica"));
    label.setBold(true);
    label.setPixelSize(11);
    p.setFont(label);
    for (int i = 0; i < int(items.size()); ++i) {
        const Produced& it = items[i];
        const QRect cell((i % columns) * kCellW, (i / columns) * kCellH, kCellW, kCellH);
        p.setPen(QPen(QColor(0xC8, 0xAC, 0x7A), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        // Each 128-px icon is shown at full size on the left, and at 64 and 36 px on the right,
        // stacked at y +4 and +74 within the cell.
        if (it.icon && it.image.width() == 128 && it.image.height() == 128) {
            p.drawImage(QPoint(cell.x() + 4, cell.y() + 4), it.image);
            p.drawImage(QRect(cell.x() + 138, cell.y() + 4, 64, 64), it.image);
            p.drawImage(QRect(cell.x() + 138, cell.y() + 74, 36, 36), it.image);
        } else {
            // Other pictures are fitted to 232 × 128, keeping their aspect ratio. If that would
            // enlarge them, they are shown at four times their size when that fits, else at their
            // own size. So 24 × 24 becomes 96 × 96, 1602 × 24 becomes 232 × 3, and a 64 × 48
            // button stays 64 × 48, since 256 px would be too wide.
            QSize s = it.image.size();
            s.scale(QSize(kCellW - 8, kPicH - 4), Qt::KeepAspectRatio);
            if (s.width() > it.image.width() || s.height() > it.image.height())
                s = it.image.size().width() * 4 <= kCellW - 8 && it.image.height() * 4 <= kPicH - 4
                    ? it.image.size() * 4
                    : it.image.size();
            // Centred horizontally in the cell, and vertically in the picture area below its 4-px
            // top margin.
            const QRect target(cell.x() + (kCellW - s.width()) / 2, cell.y() + 4 + (kPicH - 4 - s.height()) / 2,
                               s.width(), s.height());
            p.drawImage(target, it.image);
        }
        p.setPen(kInk);
        const QString name = QFileInfo(it.path).fileName();
        const QString folder = QFileInfo(it.path).dir().dirName();
        // The caption reads folder/file (width×height), wrapped anywhere so that long names stay
        // inside the 236 × 32 caption box.
        const QString text =
            QStringLiteral("%1/%2 (%3x%4)").arg(folder, name).arg(it.image.width()).arg(it.image.height());
        p.drawText(QRect(cell.x() + 2, cell.y() + kPicH + 2, kCellW - 4, kCellH - kPicH - 4),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
    }
    return sheet;
}

} // namespace

// Renders every picture, then the contact sheet and, when asked, its pages. A failure in any
// checked step exits through fail with status 1.
int main(int argc, char** argv)
{
    // The platform has to be chosen before QGuiApplication is constructed; offscreen lets the tool
    // run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Argument 1 is the icon set's JSON and argument 2 the repository root; every output path is
    // built from the absolute form of that root.
    if (args.size() < 3)
        fail(QStringLiteral("usage: artgen <icons.json> <repository root> [--pages <dir>]"));
    const QString root = QDir(args.at(2)).absolutePath();
    QString pagesDir;
    // i > 0 skips the program name. A --pages given as the last argument has no value after it and
    // is ignored.
    if (const int i = args.indexOf(QStringLiteral("--pages")); i > 0 && i + 1 < args.size())
        pagesDir = args.at(i + 1);

    // Registration has to come before any rendering: serif() and the contact sheet ask for the
    // font by family name, and without it Qt would pick some other font.
    const QString fontFile = root + QStringLiteral("/resources/fonts/Heuristica-Bold.otf");
    if (QFontDatabase::addApplicationFont(fontFile) < 0)
        fail(QStringLiteral("cannot load %1 (run tools/fetch-font.sh first)").arg(fontFile));

    // A missing or empty icon set ends the run here, before any file is written.
    const GlyphSet glyphs(args.at(1));
    Output out(root);
    // The order of these calls is the order of the contact sheet, from the collection icons to the
    // cursor frames.
    renderCollection(glyphs, out);
    renderHelp(glyphs, out);
    renderWindow(glyphs, out);
    renderButtons(glyphs, out);
    renderInfo(glyphs, out);
    renderCursor(out);

    // The whole sheet is laid out in ten columns. Writing RGB32 drops the alpha, which the
    // parchment fill has already made opaque.
    const QImage sheet = contactSheet(out.produced(), 10);
    QImageWriter sheetWriter(root + QStringLiteral("/tools/artgen/contact-sheet.png"), "png");
    sheetWriter.setQuality(0);
    if (!sheetWriter.write(sheet.convertToFormat(QImage::Format_RGB32)))
        fail(QStringLiteral("cannot write the contact sheet"));

    if (!pagesDir.isEmpty()) {
        // Smaller pages of the same sheet, easier to review one by one.
        QDir().mkpath(pagesDir);
        const auto& all = out.produced();
        constexpr int kPerPage = 20;
        // Pages hold 20 pictures in five columns, i.e. four rows, and the last page takes what
        // remains: 47 pictures give pages of 20, 20 and 7. Page numbers are zero-padded to two
        // digits: page_00.png, page_01.png and so on.
        for (int start = 0, page = 0; start < int(all.size()); start += kPerPage, ++page) {
            const std::vector<Produced> part(all.begin() + start,
                                             all.begin() + std::min<int>(start + kPerPage, int(all.size())));
            contactSheet(part, 5).save(
                QStringLiteral("%1/page_%2.png").arg(pagesDir).arg(page, 2, 10, QLatin1Char('0')));
        }
    }
    // Counts the PNGs passed to save(); the .ico file is not among them.
    std::printf("artgen: %d pictures written\n", int(out.produced().size()));
    return 0;
}
