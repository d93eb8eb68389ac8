#ifndef HLGRAPHAPPEARBOXES_H
#define HLGRAPHAPPEARBOXES_H

#include "hl/dataview/model/hlconfiggraphaxisappear.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"
#include "hl/dataview/model/hlconfiggraphlineappear.h"
#include "hl/widgets/values/hlenumvaluebox.h"

Q_DECLARE_METATYPE(const HLConfigGraphLineEndingStyle *)
Q_DECLARE_METATYPE(const HLConfigGraphAxisTickLabelSide *)
Q_DECLARE_METATYPE(const HLConfigGraphTracePointStyle *)

// The choosers of a graph's line ending, tick label side and trace point style; a value not in the list (or null)
// selects item 0.

// The line ending styles in their order; "None" at construction.
class HLGraphLineEndingStyleBox : public HLEnumValueBox<HLConfigGraphLineEndingStyle>
{
    Q_OBJECT
public:
    explicit HLGraphLineEndingStyleBox(QWidget *parent = nullptr);

    // Null when the current item holds none.
    const HLConfigGraphLineEndingStyle *currentStyle() const { return value(); }
    void setCurrentStyle(const HLConfigGraphLineEndingStyle *style) { setValue(style); }
};

// Outside, inside; "Outside" at construction.
class HLGraphAxisTickLabelSideBox : public HLEnumValueBox<HLConfigGraphAxisTickLabelSide>
{
    Q_OBJECT
public:
    explicit HLGraphAxisTickLabelSideBox(QWidget *parent = nullptr);

    const HLConfigGraphAxisTickLabelSide *currentSide() const { return value(); }
    void setCurrentSide(const HLConfigGraphAxisTickLabelSide *side) { setValue(side); }
};

// The trace point styles in their order; "None" at construction.
class HLGraphTracePointStyleBox : public HLEnumValueBox<HLConfigGraphTracePointStyle>
{
    Q_OBJECT
public:
    explicit HLGraphTracePointStyleBox(QWidget *parent = nullptr);

    const HLConfigGraphTracePointStyle *currentStyle() const { return value(); }
    void setCurrentStyle(const HLConfigGraphTracePointStyle *style) { setValue(style); }
};

#endif // HLGRAPHAPPEARBOXES_H
