#ifndef HLGRAPHAXISAPPEARCONFIGWIDGET_H
#define HLGRAPHAXISAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphlineappearconfigwidget.h"
#include "hl/dataview/appear/hlpenconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphaxisappear.h"

#include <QList>

class HLGraphAxisTickLabelSideBox;
class HLSpinBox;
class HLUnitValueEdit;
class QCheckBox;
class QGroupBox;
class QLabel;

// An axis' look: base line, grid, tick labels, ticks and subticks, each an embedded editor of its own. Every change
// goes, prefixed by each editor on the way, to the owner's host; undo and redo focus the changed control. None of
// the edits merges. Read-only or disabled and connected to nothing while editing is disabled. GUI thread only.

// The grid: main grid ("pen", "visible"), subgrid ("subgrid_pen", "subgrid_visible"), zero line ("zeroline_pen").
using HLGraphAxisGridAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisGridAppear>;
using HLGraphAxisGridAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisGridAppear>;
using HLGraphAxisGridAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisGridAppear>;
// The pens' hosts: "axis_grid_pen_" ("%1 main grid"), "axis_subgrid_pen_" ("%1 subgrid"),
// "axis_grid_zeroline_pen_" ("%1 zero line").
using HLGraphAxisGridAppearConfigPenOp = HLEmbeddedSubHost<HLConfigGraphAxisGridAppear, HLConfigPen>;
using HLGraphAxisGridAppearConfigOpExecPen = HLGraphAxisGridAppearConfigPenOp;
using HLGraphAxisGridAppearConfigSubgridPenOp = HLGraphAxisGridAppearConfigPenOp;
using HLGraphAxisGridAppearConfigOpExecSubgridPen = HLGraphAxisGridAppearConfigPenOp;
using HLGraphAxisGridAppearConfigZerolinePenOp = HLGraphAxisGridAppearConfigPenOp;
using HLGraphAxisGridAppearConfigOpExecZerolinePen = HLGraphAxisGridAppearConfigPenOp;

// Key "axis_grid_visible", "Enable %1 main grid display" or "Disable ...".
struct HLGraphAxisGridAppearConfigSubOpSetVisible : HLGraphAxisGridAppearConfigSubOp
{
    HLGraphAxisGridAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// Key "axis_subgrid_visible", "Enable %1 subgrid display" or "Disable ...".
struct HLGraphAxisGridAppearConfigSubOpSetSubgridVisible : HLGraphAxisGridAppearConfigSubOp
{
    HLGraphAxisGridAppearConfigSubOpSetSubgridVisible(bool oldVisible, bool newVisible);
};

class HLGraphAxisGridAppearConfigWidget : public HLBaseConfigWidget,
                                          public HLEmbeddedEditor<HLConfigGraphAxisGridAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAxisGridAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphAxisGridAppearConfigWidget() override;

    // grid is not owned and may be null.
    void init(HLConfigGraphAxisGridAppear *grid, bool editEnabled);
    HLConfigGraphAxisGridAppear *gridConfig() const { return static_cast<HLConfigGraphAxisGridAppear *>(config()); }
    void setPreviewBackground(HLStoredObject *background);
    HLPenConfigWidget *penEditor() const { return m_pen; }
    HLPenConfigWidget *subgridPenEditor() const { return m_subPen; }
    HLPenConfigWidget *zeroLinePenEditor() const { return m_zeroPen; }
    QCheckBox *visibleBox() const { return m_visible; }
    QCheckBox *subgridVisibleBox() const { return m_subVisible; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    void setMainGridVisible();
    void setSubgridVisible();

protected:
    HLConfigGraphAxisGridAppear *editedValue() const override { return gridConfig(); }

private:
    HLPenConfigWidget *m_pen;
    QCheckBox *m_visible;
    HLPenConfigWidget *m_subPen;
    QCheckBox *m_subVisible;
    HLPenConfigWidget *m_zeroPen;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
    HLGraphAxisGridAppearConfigPenOp m_penHost;
    HLGraphAxisGridAppearConfigPenOp m_subPenHost;
    HLGraphAxisGridAppearConfigPenOp m_zeroPenHost;
};

// The tick labels: "visible", "textStyle", "side", "rotation" (-90 to 90 degrees).
using HLGraphAxisTickLabelConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisTickLabelAppear>;
using HLGraphAxisTickLabelConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisTickLabelAppear>;
using HLGraphAxisTickLabelConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisTickLabelAppear>;
// The text style's host: "text_", the name unchanged.
using HLGraphAxisTickLabelConfigTextStyleOp = HLEmbeddedSubHost<HLConfigGraphAxisTickLabelAppear, HLConfigTextStyle>;
using HLGraphAxisTickLabelConfigOpExecTextStyle = HLGraphAxisTickLabelConfigTextStyleOp;

// Key "tick_labels_visible", "Enable %1 display" or "Disable ...".
struct HLGraphAxisTickLabelConfigSubOpSetVisible : HLGraphAxisTickLabelConfigSubOp
{
    HLGraphAxisTickLabelConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// Key "tick_labels_side", "Change %1 position from '%2' to '%3'".
struct HLGraphAxisTickLabelConfigSubOpSetSide : HLGraphAxisTickLabelConfigSubOp
{
    HLGraphAxisTickLabelConfigSubOpSetSide(const HLConfigGraphAxisTickLabelSide &oldSide,
                                           const HLConfigGraphAxisTickLabelSide &newSide);
};

// Key "tick_labels_rotation", "Change %1 rotation from %2° to %3°"; angles equal but for 1e-12 of their size change
// nothing.
struct HLGraphAxisTickLabelConfigSubOpSetRotation : HLGraphAxisTickLabelConfigSubOp
{
    HLGraphAxisTickLabelConfigSubOpSetRotation(double oldRotation, double newRotation);
};

class HLGraphAxisTickLabelConfigWidget : public HLBaseConfigWidget,
                                         public HLEmbeddedEditor<HLConfigGraphAxisTickLabelAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAxisTickLabelConfigWidget(QWidget *parent = nullptr);
    ~HLGraphAxisTickLabelConfigWidget() override;

    // tickLabel is not owned and may be null.
    void init(HLConfigGraphAxisTickLabelAppear *tickLabel, bool editEnabled);
    HLConfigGraphAxisTickLabelAppear *tickLabelConfig() const
    {
        return static_cast<HLConfigGraphAxisTickLabelAppear *>(config());
    }
    QCheckBox *visibleBox() const { return m_visible; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }
    HLGraphAxisTickLabelSideBox *sideBox() const { return m_side; }
    HLUnitValueEdit *rotationEdit() const { return m_rotation; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    void setVisible();
    void setSide();
    void setRotation();

protected:
    HLConfigGraphAxisTickLabelAppear *editedValue() const override { return tickLabelConfig(); }

private:
    QCheckBox *m_visible;
    HLTextStyleConfigWidget *m_textStyle;
    HLGraphAxisTickLabelSideBox *m_side;
    HLUnitValueEdit *m_rotation;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
    HLGraphAxisTickLabelConfigTextStyleOp m_textStyleHost;
};

// The ticks or subticks: "visible", "innerLen" and "outerLen" (0 to 20 pixels, each keystroke an edit).
using HLGraphAxisTicksAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisTickAppear>;
using HLGraphAxisTicksAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisTickAppear>;
using HLGraphAxisTicksAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisTickAppear>;

// Key "ticks_visible", "Enable %1 display" or "Disable ...".
struct HLGraphAxisTicksAppearConfigSubOpSetVisible : HLGraphAxisTicksAppearConfigSubOp
{
    HLGraphAxisTicksAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// Key "ticks_inner_len", "Change %1 inner length from %2 to %3".
struct HLGraphAxisTicksAppearConfigSubOpSetInnerLen : HLGraphAxisTicksAppearConfigSubOp
{
    HLGraphAxisTicksAppearConfigSubOpSetInnerLen(int oldLength, int newLength);
};

// Key "ticks_outer_len", "Change %1 outer length from %2 to %3".
struct HLGraphAxisTicksAppearConfigSubOpSetOuterLen : HLGraphAxisTicksAppearConfigSubOp
{
    HLGraphAxisTicksAppearConfigSubOpSetOuterLen(int oldLength, int newLength);
};

class HLGraphAxisTicksAppearConfigWidget : public HLBaseConfigWidget,
                                           public HLEmbeddedEditor<HLConfigGraphAxisTickAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAxisTicksAppearConfigWidget(QWidget *parent = nullptr);

    // ticks is not owned and may be null.
    void init(HLConfigGraphAxisTickAppear *ticks, bool editEnabled);
    HLConfigGraphAxisTickAppear *ticksConfig() const { return static_cast<HLConfigGraphAxisTickAppear *>(config()); }
    // The ticks draw no preview.
    void setPreviewBackground(HLStoredObject *) {}
    QCheckBox *visibleBox() const { return m_visible; }
    HLSpinBox *innerLenBox() const { return m_inner; }
    HLSpinBox *outerLenBox() const { return m_outer; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setVisible();
    void setInnerLen();
    void setOuterLen();

protected:
    HLConfigGraphAxisTickAppear *editedValue() const override { return ticksConfig(); }

private:
    QCheckBox *m_visible;
    HLSpinBox *m_inner;
    HLSpinBox *m_outer;
    QLabel *m_visibleLabel;
    QLabel *m_lengthLabel;
    QLabel *m_innerLabel;
    QLabel *m_outerLabel;
    QList<QMetaObject::Connection> m_connections;
};

// The base line: "line", its line appearance.
using HLGraphAxisBaseLineAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisBaseLineAppear>;
using HLGraphAxisBaseLineAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisBaseLineAppear>;
using HLGraphAxisBaseLineAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisBaseLineAppear>;
// The line's host: "axis_baseline_line_", "%1 baseline".
using HLGraphAxisBaseLineAppearConfigOpLine = HLEmbeddedSubHost<HLConfigGraphAxisBaseLineAppear, HLConfigGraphLineAppear>;
using HLGraphAxisBaseLineAppearConfigOpExecLine = HLGraphAxisBaseLineAppearConfigOpLine;

class HLGraphAxisBaseLineAppearConfigWidget : public HLBaseConfigWidget,
                                              public HLEmbeddedEditor<HLConfigGraphAxisBaseLineAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAxisBaseLineAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphAxisBaseLineAppearConfigWidget() override;

    // baseLine is not owned and may be null.
    void init(HLConfigGraphAxisBaseLineAppear *baseLine, bool editEnabled);
    HLConfigGraphAxisBaseLineAppear *baseLineConfig() const
    {
        return static_cast<HLConfigGraphAxisBaseLineAppear *>(config());
    }
    void setPreviewBackground(HLStoredObject *background) { m_line->setPreviewBackground(background); }
    HLGraphLineAppearConfigWidget *lineEditor() const { return m_line; }

    void retranslateUi() override;

protected:
    HLConfigGraphAxisBaseLineAppear *editedValue() const override { return baseLineConfig(); }

private:
    QLabel *m_label;
    HLGraphLineAppearConfigWidget *m_line;
    HLGraphAxisBaseLineAppearConfigOpLine m_lineHost;
};

// The whole: "Base Line", "Grid", "Tick Label" on the left, "Ticks", "Subticks" on the right.
using HLGraphAxisAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisAppear>;
using HLGraphAxisAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisAppear>;
using HLGraphAxisAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisAppear>;
// The children's hosts: "axis_baseline_" ("%1 base line"), "axis_grid_" (the name unchanged), "tick_label_"
// ("%1 tick label"), "mainticks_" ("%1 ticks"), "subticks_" ("%1 subticks").
using HLGraphAxisAppearConfigBaseLineOp = HLEmbeddedSubHost<HLConfigGraphAxisAppear, HLConfigGraphAxisBaseLineAppear>;
using HLGraphAxisAppearConfigOpExecBaseLine = HLGraphAxisAppearConfigBaseLineOp;
using HLGraphAxisAppearConfigGridOp = HLEmbeddedSubHost<HLConfigGraphAxisAppear, HLConfigGraphAxisGridAppear>;
using HLGraphAxisAppearConfigOpExecGrid = HLGraphAxisAppearConfigGridOp;
using HLGraphAxisAppearConfigTickLabelOp =
    HLEmbeddedSubHost<HLConfigGraphAxisAppear, HLConfigGraphAxisTickLabelAppear>;
using HLGraphAxisAppearConfigOpExecTickLabel = HLGraphAxisAppearConfigTickLabelOp;
using HLGraphAxisAppearConfigTicksOp = HLEmbeddedSubHost<HLConfigGraphAxisAppear, HLConfigGraphAxisTickAppear>;
using HLGraphAxisAppearConfigOpExecTicksAppear = HLGraphAxisAppearConfigTicksOp;

class HLGraphAxisAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphAxisAppear>
{
    Q_OBJECT
public:
    explicit HLGraphAxisAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphAxisAppearConfigWidget() override;

    // axis is not owned and may be null; init may be called again with another axis' appearance.
    void init(HLConfigGraphAxisAppear *axis, bool editEnabled);
    HLConfigGraphAxisAppear *axisConfig() const { return static_cast<HLConfigGraphAxisAppear *>(config()); }
    // The background of the base line's and the grid's previews; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLGraphAxisBaseLineAppearConfigWidget *baseLineEditor() const { return m_baseLine; }
    HLGraphAxisGridAppearConfigWidget *gridEditor() const { return m_grid; }
    HLGraphAxisTickLabelConfigWidget *tickLabelEditor() const { return m_tickLabel; }
    HLGraphAxisTicksAppearConfigWidget *ticksEditor() const { return m_ticks; }
    HLGraphAxisTicksAppearConfigWidget *subticksEditor() const { return m_subticks; }

    void retranslateUi() override;

protected:
    HLConfigGraphAxisAppear *editedValue() const override { return axisConfig(); }

private:
    QList<QGroupBox *> m_groups;
    HLGraphAxisBaseLineAppearConfigWidget *m_baseLine;
    HLGraphAxisGridAppearConfigWidget *m_grid;
    HLGraphAxisTickLabelConfigWidget *m_tickLabel;
    HLGraphAxisTicksAppearConfigWidget *m_ticks;
    HLGraphAxisTicksAppearConfigWidget *m_subticks;
    HLGraphAxisAppearConfigBaseLineOp m_baseLineHost;
    HLGraphAxisAppearConfigGridOp m_gridHost;
    HLGraphAxisAppearConfigTickLabelOp m_tickLabelHost;
    HLGraphAxisAppearConfigTicksOp m_ticksHost;
    HLGraphAxisAppearConfigTicksOp m_subticksHost;
};

#endif // HLGRAPHAXISAPPEARCONFIGWIDGET_H
