/*
 * Models the look of an axis as a small tree of configuration objects with HLConfigGraphAxisAppear
 * at the top. Callers fetch a part through its getter and change it there, since the top object
 * has no setters. The parts receive their owner as QObject parent and are not replaced after
 * construction. The side of the tick labels is one of a fixed set of shared values, which are
 * referred to and not copied.
 */
#ifndef HLCONFIGGRAPHAXISAPPEAR_H
#define HLCONFIGGRAPHAXISAPPEAR_H

#include "hl/dataview/model/hlconfiggraphlineappear.h"

#include <QList>

// The look of a graph axis: base line, grid, tick labels, ticks and subticks. qcpSide holds the plotting
// library's QCPAxis::LabelSide as an int.
class HLConfigGraphAxisTickLabelSide final : public HLConfigAppearEnumValue
{
public:
    // id is the text that stands for the value in the configuration, such as "axis_side_out", and
    // name is the text to be translated for display.
    HLConfigGraphAxisTickLabelSide(const char *id, const char *name, int qcpSide);
    int qcpSide() const { return m_side; }

private:
    int m_side;
};

class HLConfigGraphAxisTickLabelSides
{
public:
    static const HLConfigGraphAxisTickLabelSide &outside();
    static const HLConfigGraphAxisTickLabelSide &inside();
    // Gives pointers to the shared static values; the caller must not delete them.
    static QList<const HLConfigGraphAxisTickLabelSide *> all();
    static const HLConfigGraphAxisTickLabelSide &fromJson(const QJsonValue &value,
                                                          const HLConfigGraphAxisTickLabelSide &def = outside());
};

// Adds no settings of its own; it exists as the level of nesting around the line.
class HLConfigGraphAxisBaseLineAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisBaseLineAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphLineAppear *line() const { return m_line; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigGraphLineAppear *m_line;
};

class HLConfigGraphAxisGridAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisGridAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isSubgridVisible() const { return m_subVisible; }
    // Independent of setVisible(): neither call changes the other's flag, and both flags are
    // stored.
    void setSubgridVisible(bool visible);
    HLConfigPen *pen() const { return m_pen; }
    HLConfigPen *subgridPen() const { return m_subPen; }
    HLConfigPen *zeroLinePen() const { return m_zeroPen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // The initial value equals the fallback that loadConfig() uses for a missing key; keep the two
    // in step, or a new object and one loaded from an empty object would differ. The same goes for
    // the tick labels and the ticks.
    bool m_visible = true;
    HLConfigPen *m_pen;
    bool m_subVisible = false;
    HLConfigPen *m_subPen;
    HLConfigPen *m_zeroPen;
};

class HLConfigGraphAxisTickLabelAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisTickLabelAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    const HLConfigGraphAxisTickLabelSide &side() const { return *m_side; }
    void setSide(const HLConfigGraphAxisTickLabelSide &side);
    double rotation() const { return m_rotation; }
    void setRotation(double rotation);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = true;
    // Not null at any time: the constructor sets it to outside(), and later assignments come from
    // references, so side() can dereference it without a test.
    const HLConfigGraphAxisTickLabelSide *m_side;
    double m_rotation = 0;
    HLConfigTextStyle *m_text;
};

// Serves both ticks and subticks, which is why the default lengths come in through the
// constructor.
class HLConfigGraphAxisTickAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigGraphAxisTickAppear(HLConfig *root, int defaultInner, int defaultOuter, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int innerLength() const { return m_inner; }
    int outerLength() const { return m_outer; }
    void setInnerLength(int length);
    void setOuterLength(int length);
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // The defaults are kept beside the current lengths because loadConfig() needs them again when
    // a stored "Length" lacks a member; the setters do not change them.
    int m_defaultInner;
    int m_defaultOuter;
    bool m_visible = true;
    // Without an initial value here, as the constructor copies the default lengths into this field
    // and the next one.
    int m_inner;
    int m_outer;
};

class HLConfigGraphAxisAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphAxisAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigGraphAxisBaseLineAppear *baseLine() const { return m_baseLine; }
    HLConfigGraphAxisGridAppear *grid() const { return m_grid; }
    HLConfigGraphAxisTickLabelAppear *tickLabels() const { return m_tickLabels; }
    HLConfigGraphAxisTickAppear *ticks() const { return m_ticks; }
    HLConfigGraphAxisTickAppear *subticks() const { return m_subticks; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Set once in the constructor; loading fills the objects behind these pointers and does not
    // exchange them.
    HLConfigGraphAxisBaseLineAppear *m_baseLine;
    HLConfigGraphAxisGridAppear *m_grid;
    HLConfigGraphAxisTickLabelAppear *m_tickLabels;
    HLConfigGraphAxisTickAppear *m_ticks;
    HLConfigGraphAxisTickAppear *m_subticks;
};

#endif // HLCONFIGGRAPHAXISAPPEAR_H
