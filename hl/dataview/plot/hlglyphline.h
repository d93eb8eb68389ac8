#ifndef HLGLYPHLINE_H
#define HLGLYPHLINE_H

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

// One line of text placed glyph by glyph from the characters' advances, without shaping: a values box lays out
// new numbers at every cursor move. A character takes part only after the shaper has been seen to place it so,
// alone and beside every character taken before (no kerning, ligature, fallback font or mark); a text with any
// other character, or ending in white space, is left to QTextLayout. GUI thread only.
class HLGlyphLine
{
public:
    // The line's glyphs from x = 0 on its baseline, and its width and height as QTextLine gives them.
    struct Laid
    {
        QGlyphRun run;
        double width = 0.0;
        double ascent = 0.0;
        double height = 0.0;
    };

    // The lines of font as the screen measures it, kept for a few fonts.
    static HLGlyphLine *forFont(const QFont &font);

    explicit HLGlyphLine(const QFont &font);

    const QFont &font() const { return m_font; }
    // False when the text must be shaped.
    bool layout(const QString &text, Laid *laid);

private:
    struct Glyph
    {
        quint32 index = 0;
        double advance = 0.0;
        bool placeable = false;
    };

    const Glyph &learn(QChar c);
    bool placesAlike(const Glyph &first, QChar a, const Glyph &second, QChar b) const;

    QFont m_font;
    bool m_usable;
    QRawFont m_raw;
    double m_ascent = 0.0;
    double m_height = 0.0;
    bool m_metricsKnown = false;
    QHash<ushort, Glyph> m_glyphs;
    // Characters taken, in the order learnt.
    QString m_placeable;
};

#endif // HLGLYPHLINE_H
