/*
 * Lays out short texts by adding up remembered character advances instead of shaping each text
 * anew. forFont hands out one cached object per font; its layout asks learn about each character,
 * and learn shapes an unknown character once, alone and in pairs, to decide whether it may be
 * placed by advance. Raw font, ascent and height are shared by the whole line and come from the
 * first character that shapes to a single glyph. When layout returns false, the caller has to
 * shape the text itself.
 */
#include "hl/dataview/plot/hlglyphline.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <QVector>

#include <algorithm>
#include <vector>

namespace {
// Characters learnt per font: a values box shows digits, signs, units and names.
constexpr int maxPlaceable = 160;
constexpr int maxFonts = 8;

// A cheap filter ahead of any shaping: characters whose form or order may depend on their
// neighbours, such as Arabic letters or combining marks, are refused here.
bool scriptWithoutJoining(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Cyrillic:
    case QChar::Script_Greek:
        break;
    default:
        return false;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        break;
    default:
        return false;
    }
    return !c.isSurrogate() && !c.isMark() && c.isPrint() && c != QChar::Nbsp && c != QLatin1Char('&');
}

// The single line text lays out in, and its glyph runs.
struct Shaped
{
    QList<QGlyphRun> runs;
    double width = 0.0;
    double advance = 0.0;
    double ascent = 0.0;
    double height = 0.0;
    bool valid = false;
};

Shaped shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    Shaped s;
    if (line.isValid()) {
        // Wide enough (16777216) that ordinary text doesn't wrap.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF());
    }
    layout.endLayout();
    if (!line.isValid() || layout.lineCount() != 1)
        return s;
    s.runs = layout.glyphRuns();
    s.width = line.naturalTextWidth();
    s.advance = line.horizontalAdvance();
    s.ascent = line.ascent();
    s.height = line.height();
    s.valid = true;
    return s;
}
} // namespace

namespace {
// Emptied with the application: the raw fonts hold font engines.
std::vector<std::unique_ptr<HLGlyphLine>> *keptLines()
{
    static std::vector<std::unique_ptr<HLGlyphLine>> *lines = nullptr;
    if (!lines) {
        lines = new std::vector<std::unique_ptr<HLGlyphLine>>;
        qAddPostRoutine([] {
            delete lines;
            // Runs when the application object is destroyed. The null lets a later call build a
            // new list and register its clean-up again.
            lines = nullptr;
        });
    }
    return lines;
}
} // namespace

// The list is kept in order of last use: with A, B, C kept, a hit on C gives C, A, B. A ninth font
// drops the last entry, so callers shouldn't hold the returned pointer across calls for other
// fonts.
HLGlyphLine *HLGlyphLine::forFont(const QFont &font)
{
    std::vector<std::unique_ptr<HLGlyphLine>> &lines = *keptLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->font() == font) {
            // The latest first.
            std::rotate(lines.begin(), lines.begin() + long(i), lines.begin() + long(i) + 1);
            return lines.front().get();
        }
    }
    if (lines.size() >= size_t(maxFonts))
        lines.pop_back();
    lines.insert(lines.begin(), std::make_unique<HLGlyphLine>(font));
    return lines.front().get();
}

// Bare glyph indexes carry neither line decorations nor changed capitals, so a font with either
// has all its texts refused.
HLGlyphLine::HLGlyphLine(const QFont &font)
    : m_font(font)
    , m_usable(!font.underline() && !font.overline() && !font.strikeOut() && font.capitalization() == QFont::MixedCase)
{}

// Shapes the pair and compares it with plain addition. With advances 7 and 5 the second glyph must
// sit at x = 7 and the pair must advance 12; kerning that moves it to 6.5 fails. The natural width
// leaves out trailing white space, so it is compared only when b isn't a space.
bool HLGlyphLine::placesAlike(const Glyph &first, QChar a, const Glyph &second, QChar b) const
{
    QString pair;
    pair.append(a).append(b);
    const Shaped s = shape(pair, m_font);
    if (!s.valid || s.runs.size() != 1 || !qFuzzyCompare(s.ascent, m_ascent) || !qFuzzyCompare(s.height, m_height))
        return false;
    const QGlyphRun &run = s.runs.first();
    const QVector<quint32> indexes = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    return run.rawFont() == m_raw && indexes.size() == 2 && indexes.at(0) == first.index &&
           indexes.at(1) == second.index && positions.at(0) == QPointF(0, m_ascent) &&
           positions.at(1) == QPointF(first.advance, m_ascent) && s.advance == first.advance + second.advance &&
           (b.isSpace() || s.width == s.advance);
}

// Refusals are remembered as well, so each character is examined once, and one refused because 160
// are already taken stays refused. The reference points into the hash and holds only until the
// next insertion.
const HLGlyphLine::Glyph &HLGlyphLine::learn(QChar c)
{
    auto it = m_glyphs.find(c.unicode());
    if (it != m_glyphs.end())
        return *it;
    Glyph g;
    if (m_usable && scriptWithoutJoining(c) && m_placeable.size() < maxPlaceable) {
        const Shaped s = shape(QString(c), m_font);
        if (s.valid && s.runs.size() == 1 && s.runs.first().glyphIndexes().size() == 1 &&
            s.runs.first().positions().first() == QPointF(0, s.ascent)) {
            const QGlyphRun &run = s.runs.first();
            bool sameFont = true;
            if (!m_metricsKnown) {
                m_raw = run.rawFont();
                m_ascent = s.ascent;
                m_height = s.height;
                m_metricsKnown = true;
            } else {
                sameFont = run.rawFont() == m_raw && s.ascent == m_ascent && s.height == m_height;
            }
            g.index = run.glyphIndexes().first();
            g.advance = s.advance;
            // Glyph index 0 is the font's missing-glyph box.
            g.placeable = sameFont && g.index != 0;
            // Kerning depends on the order, so both orders are tried. With 10 characters taken, a
            // new one costs up to 20 pair shapings here, which is why the number of characters is
            // limited.
            for (int i = 0; g.placeable && i < m_placeable.size(); ++i) {
                const QChar k = m_placeable.at(i);
                const Glyph &known = m_glyphs[k.unicode()];
                g.placeable = placesAlike(known, k, g, c) && placesAlike(g, c, known, k);
            }
            // Beside itself too.
            g.placeable = g.placeable && placesAlike(g, c, g, c);
        }
    }
    if (g.placeable)
        m_placeable.append(c);
    return *m_glyphs.insert(c.unicode(), g);
}

// Advances 7, 7 and 4 give positions 0, 7 and 14 and a width of 18. Text ending in white space is
// refused because the sum would count it while the natural line width doesn't. On failure laid
// keeps its old content.
bool HLGlyphLine::layout(const QString &text, Laid *laid)
{
    if (!m_usable || text.isEmpty() || text.back().isSpace())
        return false;
    QVector<quint32> indexes(text.size());
    QVector<QPointF> positions(text.size());
    double x = 0.0;
    for (int i = 0; i < text.size(); ++i) {
        // Must come before m_ascent is read below, since the first character learnt sets it.
        const Glyph &g = learn(text.at(i));
        if (!g.placeable)
            return false;
        indexes[i] = g.index;
        positions[i] = QPointF(x, m_ascent);
        x += g.advance;
    }
    laid->run = QGlyphRun();
    laid->run.setRawFont(m_raw);
    laid->run.setGlyphIndexes(indexes);
    laid->run.setPositions(positions);
    laid->width = x;
    laid->ascent = m_ascent;
    laid->height = m_height;
    return true;
}
