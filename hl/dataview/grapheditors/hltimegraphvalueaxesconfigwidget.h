#ifndef HLTIMEGRAPHVALUEAXESCONFIGWIDGET_H
#define HLTIMEGRAPHVALUEAXESCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/edit/tableparamsmodel.h"

#include <QJsonObject>
#include <QWidget>

class HLChannelValueDisplayFormatConfigWidget;
class HLDataDisplayFormatRealConfigWidget;
class HLGraphAxisAppearConfigWidget;
class HLGraphAxisScaleConfigWidget;
class HLGraphValueAxisPositionBox;
class HLSideToolBarCtl;
class HLTimeGraphConfigWidget;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSplitter;
class TableParamsView;

// The address of an edit of one value axis: the element's, the axis id and the axis name when the edit was made.
// After undo and redo the time graph's editor shows "Value Axes" with the axis selected (none when it is gone).
class HLTimeGraphYAxisConfigOpBgFinishTracker : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    HLTimeGraphYAxisConfigOpBgFinishTracker(const HLTimeGraphConfig *config, int axisId, const QString &axisName);
    HLTimeGraphYAxisConfigOpBgFinishTracker(const HLTimeGraphYAxisConfigOpBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) override;

    int axisId() const { return m_axisId; }
    const QString &axisName() const { return m_axisName; }

private:
    int m_axisId;
    QString m_axisName;
};

// Base of the edits of one existing value axis, found again by its id ("Specified axis not found in visual element
// configuration" when it is gone). None merges.
class HLTimeGraphValueAxisConfigOp : public HLDataviewElementConfigOp
{
public:
    HLTimeGraphValueAxisConfigOp(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis);

    const HLTimeGraphYAxisConfigOpBgFinishTracker &axisTracker() const
    {
        return static_cast<const HLTimeGraphYAxisConfigOpBgFinishTracker &>(finishTracker());
    }
    const QString &axisName() const { return axisTracker().axisName(); }

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    // Run with the axis found; contract of HLDataviewTargetOp::execOn.
    virtual void execAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &err) = 0;
    virtual void undoAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &err) = 0;
};

// One value of an axis, from its value when the edit is made to value; no effect when they are equal.
template <class T> class HLTimeGraphValueAxisValueOp : public HLTimeGraphValueAxisConfigOp
{
public:
    using Get = T (*)(const HLConfigGraphValueAxis &axis);
    using Set = void (*)(HLConfigGraphValueAxis &axis, const T &value);
    // The undo text from the element's and the axis' names and the old and new values.
    using Describe = QString (*)(const QString &element, const QString &axis, const T &from, const T &to);

    HLTimeGraphValueAxisValueOp(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis, Get get, Set set,
                                Describe describe, const T &value)
        : HLTimeGraphValueAxisConfigOp(config, axis)
        , m_set(set)
        , m_describe(describe)
        , m_old(get(*axis))
        , m_new(value)
    {}

    QString description() const override
    {
        return m_describe(axisTracker().elementName(), axisName(), m_old, m_new);
    }
    bool hasEffect() const override { return !(m_old == m_new); }

protected:
    void execAxis(HLTimeGraphConfig *, HLConfigGraphValueAxis *axis, AcqError &) override { m_set(*axis, m_new); }
    void undoAxis(HLTimeGraphConfig *, HLConfigGraphValueAxis *axis, AcqError &) override { m_set(*axis, m_old); }

private:
    Set m_set;
    Describe m_describe;
    T m_old;
    T m_new;
};

// "Rename visual element '%1' value axis from '%2' to '%3'"; any text is taken, also empty or another axis' name.
class HLTimeGraphConfigOpValueAxisSetName final : public HLTimeGraphValueAxisValueOp<QString>
{
public:
    HLTimeGraphConfigOpValueAxisSetName(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis,
                                        const QString &name);
};

// "Change visual element '%1' value axis '%2' position type from '%3' to '%4'".
class HLTimeGraphConfigOpValueAxisSetPositionType final
    : public HLTimeGraphValueAxisValueOp<const HLConfigGraphValueAxisPosition *>
{
public:
    HLTimeGraphConfigOpValueAxisSetPositionType(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis,
                                                const HLConfigGraphValueAxisPosition *position);
};

// "%3 visual element '%1' value axis '%2' custom appearance".
class HLTimeGraphConfigOpValueAxisSetCustomAppearEn final : public HLTimeGraphValueAxisValueOp<bool>
{
public:
    HLTimeGraphConfigOpValueAxisSetCustomAppearEn(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis,
                                                  bool enabled);
};

// Moves an axis from fromIndex to toIndex; undo moves it back.
class HLTimeGraphValueAxisMoveOp final : public HLTimeGraphValueAxisConfigOp
{
public:
    HLTimeGraphValueAxisMoveOp(const HLTimeGraphConfig *config, int fromIndex, int toIndex);

    QString description() const override;
    bool hasEffect() const override { return m_from != m_to; }

protected:
    void execAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &err) override;
    void undoAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &err) override;

private:
    int m_from;
    int m_to;
};

// Adds a new axis at position (-1: the end); redo brings back an axis of the same id with default settings.
class HLTimeGraphValueAxisAddOp final : public HLDataviewElementConfigOp
{
public:
    HLTimeGraphValueAxisAddOp(const HLTimeGraphConfig *config, int position);

    QString description() const override;
    int addedAxisId() const { return m_addedId; }

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;

private:
    int m_position;
    int m_addedId = -1;
};

// Removes an axis; undo puts an axis of the same id and stored form back at its place, and the channels that kept
// its id bind to it again.
class HLTimeGraphValueAxisRemoveOp final : public HLDataviewElementConfigOp
{
public:
    HLTimeGraphValueAxisRemoveOp(const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis);

    QString description() const override;

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) override;

private:
    int m_position;
    int m_removedId;
    QString m_removedName;
    QJsonObject m_saved;
};

// The host of one embedded editor of the selected axis' settings (Part of the axis): each edit finds its axis again
// by the id it had when the edit was made, whichever axis is selected later; after undo and redo "Value Axes" shows
// with that axis selected and the sub-editor brought up.
template <class Part> class HLGraphValueAxisSubExec final
    : public HLDataviewElementConfigOpSubExec<HLTimeGraphConfig, Part, HLTimeGraphConfigWidget>
{
    using Base = HLDataviewElementConfigOpSubExec<HLTimeGraphConfig, Part, HLTimeGraphConfigWidget>;

public:
    using AxisPart = Part *(*)(HLConfigGraphValueAxis &axis);
    using Current = std::function<HLConfigGraphValueAxis *()>;
    using AxisEditor = QWidget *(*)(HLTimeGraphConfigWidget &editor);

    // parentText: the undo text's name, %1 the element, %2 the axis (translated in "HLGraphValueAxisConfigWidget").
    HLGraphValueAxisSubExec(HLTimeGraphConfigWidget *editor, QString keyPrefix, const char *parentText, Current current,
                            AxisPart part, AxisEditor axisEditor)
        : Base(editor, std::move(keyPrefix), typename Base::SubConfig(), typename Base::SubWidget())
        , m_parentText(parentText)
        , m_current(std::move(current))
        , m_part(part)
        , m_axisEditor(axisEditor)
    {}

protected:
    typename Base::SubConfig partFinder() const override
    {
        HLConfigGraphValueAxis *axis = m_current();
        const int id = axis ? axis->id() : -1;
        return [id, part = m_part](HLTimeGraphConfig &config, AcqError &err) -> Part * {
            HLConfigGraphValueAxis *found = config.valueAxes()->axisById(id);
            if (!found) {
                err.keepFirst(HLErrors::axisNotFound());
                return nullptr;
            }
            return part(*found);
        };
    }
    typename Base::SubWidget subWidgetFinder() const override;
    QString valueName() const override
    {
        HLConfigGraphValueAxis *axis = m_current();
        return QCoreApplication::translate("HLGraphValueAxisConfigWidget", m_parentText)
            .arg(this->elementName(), axis ? axis->name() : QString());
    }
    HLEditFocusKey focusKey() const override
    {
        HLEditFocusKey key = Base::focusKey();
        HLConfigGraphValueAxis *axis = m_current();
        key.object += QStringLiteral("/axis%1").arg(axis ? axis->id() : -1);
        return key;
    }

private:
    const char *m_parentText;
    Current m_current;
    AxisPart m_part;
    AxisEditor m_axisEditor;
};

// The host of the axis' own appearance editor: key prefix "graph_val_axis_appear_", named "visual element '%1' value
// axis '%2'".
using HLGraphValueAxisOpExecCustomAppear = HLGraphValueAxisSubExec<HLConfigGraphAxisAppear>;

// The settings of the selected value axis: position, scale, the axis values' and the graphs' values' formats, and
// whether it has an appearance of its own, whose editor shows while it has (its previews on the graph's plot
// background). Disabled, its title empty, while no axis is selected. GUI thread only.
class HLGraphValueAxisConfigWidget final : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLGraphValueAxisConfigWidget(QWidget *parent, HLTimeGraphConfigWidget *editor, bool editEnabled);
    ~HLGraphValueAxisConfigWidget() override;

    HLConfigGraphValueAxis *axis() const { return static_cast<HLConfigGraphValueAxis *>(config()); }
    QGroupBox *groupBox() const { return m_group; }
    HLGraphValueAxisPositionBox *positionBox() const { return m_position; }
    HLGraphAxisScaleConfigWidget *scaleEditor() const { return m_scale; }
    HLDataDisplayFormatRealConfigWidget *axisValuesFormatEditor() const { return m_axisFmt; }
    HLChannelValueDisplayFormatConfigWidget *graphValuesFormatEditor() const { return m_graphFmt; }
    QCheckBox *customAppearBox() const { return m_customEn; }
    HLGraphAxisAppearConfigWidget *customAppearEditor() const { return m_customAppear; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Null: no axis.
    void setAxis(HLConfigGraphValueAxis *cfg);
    void updateTitle();
    // Shows the appearance editor while "Custom appearance" is ticked.
    void updateCustomAppear();
    void setPositionType();
    void setCustomAppearEn();

private:
    HLTimeGraphConfigWidget *m_editor;
    bool m_editEnabled;
    QGroupBox *m_group;
    QLabel *m_positionLabel;
    HLGraphValueAxisPositionBox *m_position;
    QGroupBox *m_scaleGroup;
    HLGraphAxisScaleConfigWidget *m_scale;
    QGroupBox *m_axisFmtGroup;
    HLDataDisplayFormatRealConfigWidget *m_axisFmt;
    QGroupBox *m_graphFmtGroup;
    HLChannelValueDisplayFormatConfigWidget *m_graphFmt;
    QCheckBox *m_customEn;
    HLGraphAxisAppearConfigWidget *m_customAppear;
    std::unique_ptr<HLGraphValueAxisSubExec<HLConfigGraphAxisScale>> m_execScale;
    std::unique_ptr<HLGraphValueAxisSubExec<HLConfigDataDisplayFormatReal>> m_execAxisFmt;
    std::unique_ptr<HLGraphValueAxisSubExec<HLConfigChannelValueDisplayFormat>> m_execGraphFmt;
    std::unique_ptr<HLGraphValueAxisOpExecCustomAppear> m_execCustomAppear;
};

// The rows of the value axes list: its axes in order, one "Name" column (renames are undoable; the own name makes
// none). Read-only while editing is disabled.
class HLTimeGraphValueAxesModel final : public TableParamsModel<HLConfigGraphValueAxis>
{
    Q_OBJECT
public:
    HLTimeGraphValueAxesModel();
    ~HLTimeGraphValueAxesModel() override;

    void setConfig(HLTimeGraphConfig *config, bool editEnabled);
    HLTimeGraphConfig *graph() const { return m_config; }
    int axisRow(const HLConfigGraphValueAxis *axis) const { return items.indexOf(const_cast<HLConfigGraphValueAxis *>(axis)); }
    HLConfigGraphValueAxis *axisAt(int row) const { return items.value(row); }

public slots:
    void addAxis(HLConfigGraphValueAxis *axis);
    void removeAxis(HLConfigGraphValueAxis *axis);
    void moveAxis(HLConfigGraphValueAxis *axis);

protected:
    void itemAdded(int row, HLConfigGraphValueAxis *item) override;
    void itemRemoved(int row, HLConfigGraphValueAxis *item) override;

private:
    HLTimeGraphConfig *m_config = nullptr;
    QList<QMetaObject::Connection> m_connections;
};

// "Value Axes List" with "Add axis", "Remove axis", "Move axis up" and "Move axis down" (a tool bar below and the
// list's context menu; Ctrl+A and Del while the list has the focus). Read-only while editing is disabled.
class HLTimeGraphValueAxisListWidget final : public QWidget
{
    Q_OBJECT
public:
    HLTimeGraphValueAxisListWidget(QWidget *parent, bool editEnabled);
    ~HLTimeGraphValueAxisListWidget() override;

    void setElementConfig(HLTimeGraphConfig *config);
    HLConfigGraphValueAxis *currentAxis() const;
    // Selects the row of the axis with this id, or nothing.
    void selectAxis(int axisId);

    TableParamsView *axesView() const { return m_view; }
    HLTimeGraphValueAxesModel *model() const { return m_model.get(); }
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }
    QAction *moveUpAction() const { return m_up; }
    QAction *moveDownAction() const { return m_down; }

signals:
    void currentAxisChanged(HLConfigGraphValueAxis *axis);

public slots:
    void selectionChanged();
    void updateActionsState();
    void addAxis();
    void removeAxis();
    void moveAxisUp();
    void moveAxisDown();

protected:
    void changeEvent(QEvent *event) override;

private:
    int currentRow() const;
    void retranslateUi();

    bool m_editEnabled;
    std::unique_ptr<HLTimeGraphValueAxesModel> m_model;
    HLTimeGraphConfig *m_config = nullptr;
    QGroupBox *m_group;
    TableParamsView *m_view;
    HLSideToolBarCtl *m_toolBar;
    QAction *m_add;
    QAction *m_remove;
    QAction *m_up;
    QAction *m_down;
};

// "Value Axes": the axes list beside the selected axis' settings. GUI thread only.
class HLTimeGraphValueAxesConfigWidget final : public QWidget
{
    Q_OBJECT
public:
    HLTimeGraphValueAxesConfigWidget(QWidget *parent, HLTimeGraphConfigWidget *editor, bool editEnabled);
    // Saves the splitter.
    ~HLTimeGraphValueAxesConfigWidget() override;

    void selectAxis(int axisId);
    HLTimeGraphValueAxisListWidget *list() const { return m_list; }
    HLGraphValueAxisConfigWidget *axisEditor() const { return m_cfg; }

private:
    QSplitter *m_splitter;
    HLTimeGraphValueAxisListWidget *m_list;
    HLGraphValueAxisConfigWidget *m_cfg;
};

#endif // HLTIMEGRAPHVALUEAXESCONFIGWIDGET_H
