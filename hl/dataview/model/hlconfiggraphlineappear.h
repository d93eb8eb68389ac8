/*
 * Describes a line by a pen and an upper and lower ending, each ending made of a shared style plus
 * its own width, length and direction flag. The line's constructor decides once whether both ends
 * count and which style they start with. After that callers edit the parts through the getters,
 * and applyToLine() copies the result to the plot item.
 */
#ifndef HLCONFIGGRAPHLINEAPPEAR_H
#define HLCONFIGGRAPHLINEAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

#include <QList>

// A declaration is enough even for QCPLineEnding, which qcpLineEnding() returns by value, but code
// that calls that method must include qcustomplot.h itself.
class QCPItemLine;
class QCPLineEnding;

// A line of a graph (a measurement line, an axis base line) and its endings. qcpStyle holds the plotting
// library's QCPLineEnding::EndingStyle as an int.
class HLConfigGraphLineEndingStyle final : public HLConfigAppearEnumValue
{
public:
    HLConfigGraphLineEndingStyle(const char *id, const char *name, int qcpStyle, bool width, bool length, bool inverse);
    int qcpStyle() const { return m_style; }
    // These three flags only describe the style. They do not filter anything in qcpLineEnding(),
    // which passes on all the settings.
    bool usesWidth() const { return m_width; }
    bool usesLength() const { return m_length; }
    bool usesInverse() const { return m_inverse; }

private:
    int m_style;
    bool m_width;
    bool m_length;
    bool m_inverse;
};

class HLConfigGraphLineEndingStyles
{
public:
    static const HLConfigGraphLineEndingStyle &none();
    static const HLConfigGraphLineEndingStyle &flatArrow();
    static const HLConfigGraphLineEndingStyle &spikeArrow();
    static const HLConfigGraphLineEndingStyle &lineArrow();
    static const HLConfigGraphLineEndingStyle &disc();
    static const HLConfigGraphLineEndingStyle &square();
    static const HLConfigGraphLineEndingStyle &diamond();
    static const HLConfigGraphLineEndingStyle &bar();
    static const HLConfigGraphLineEndingStyle &halfBar();
    static const HLConfigGraphLineEndingStyle &skewedBar();
    static QList<const HLConfigGraphLineEndingStyle *> all();
    // def has no default argument, unlike the trace point version, because each ending brings its
    // own fallback.
    static const HLConfigGraphLineEndingStyle &fromJson(const QJsonValue &value,
                                                        const HLConfigGraphLineEndingStyle &def);
};

class HLConfigGraphLineEnding : public HLConfigObject
{
    Q_OBJECT
public:
    // Keeps the address of defaultStyle, so pass one of the shared values and not a temporary.
    HLConfigGraphLineEnding(HLConfig *root, const HLConfigGraphLineEndingStyle &defaultStyle,
                            QObject *parent = nullptr);
    const HLConfigGraphLineEndingStyle &style() const { return *m_style; }
    double width() const { return m_width; }
    double length() const { return m_length; }
    bool isInverse() const { return m_inverse; }
    void setStyle(const HLConfigGraphLineEndingStyle &style);
    void setWidth(double width);
    void setLength(double length);
    void setInverse(bool inverse);
    QCPLineEnding qcpLineEnding() const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Set only by the constructor. setStyle() leaves it alone, so a later load without a style
    // returns to it.
    const HLConfigGraphLineEndingStyle *m_default;
    const HLConfigGraphLineEndingStyle *m_style;
    // This value and the two after it equal the fallbacks in loadConfig(). Keep them the same.
    double m_width = 8.0;
    double m_length = 10.0;
    bool m_inverse = false;
};

class HLConfigGraphLineAppear : public HLConfigObject
{
    Q_OBJECT
public:
    // style goes to the upper ending, and to the lower one only when twoEnds is true. Otherwise
    // the lower ending starts as none().
    HLConfigGraphLineAppear(HLConfig *root, bool twoEnds, const HLConfigGraphLineEndingStyle &style,
                            QObject *parent = nullptr);
    bool hasTwoEnds() const { return m_twoEnds; }
    HLConfigPen *pen() const { return m_pen; }
    HLConfigGraphLineEnding *upper() const { return m_upper; }
    // Exists for one-ended lines too, so check hasTwoEnds() before offering it for editing: it is
    // not saved for them.
    HLConfigGraphLineEnding *lower() const { return m_lower; }
    // Pen, head (upper ending) and tail (lower ending) of line.
    void applyToLine(QCPItemLine *line) const;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Has no setter. It decides whether the lower ending is read and written.
    bool m_twoEnds;
    HLConfigPen *m_pen;
    HLConfigGraphLineEnding *m_upper;
    HLConfigGraphLineEnding *m_lower;
};

#endif // HLCONFIGGRAPHLINEAPPEAR_H
