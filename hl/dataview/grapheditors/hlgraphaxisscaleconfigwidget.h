#ifndef HLGRAPHAXISSCALECONFIGWIDGET_H
#define HLGRAPHAXISSCALECONFIGWIDGET_H

#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <functional>
#include <utility>

class HLUnitValueEdit;
class QCheckBox;
class QLabel;

using HLGraphAxisScaleConfigSubOp = HLEmbeddedEdit<HLConfigGraphAxisScale>;
using HLGraphAxisScaleConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAxisScale>;
using HLGraphAxisScaleConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAxisScale>;

// The host of an editor of run-time settings (a graph's copy of its configured scales, which no document holds,
// though it names the script as its root): each edit runs on the value at once, unrecorded, a failure shown; the
// script stays as saved. GUI thread only.
template <class Value> class HLGraphExecConfigEditHost final : public HLEmbeddedEditHost<Value>
{
public:
    // value gives the edited copy now (null drops the edit).
    explicit HLGraphExecConfigEditHost(std::function<Value *()> value)
        : m_value(std::move(value))
    {}
    bool submit(HLEmbeddedEdit<Value> edit) override
    {
        Value *value = m_value ? m_value() : nullptr;
        return value && hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*value, err); });
    }

private:
    std::function<Value *()> m_value;
};

// "autoscale"; none of the scale's edits merges.
struct HLGraphAxisScaleConfigSubOpSetAutoscale : HLGraphAxisScaleConfigSubOp
{
    HLGraphAxisScaleConfigSubOpSetAutoscale(bool oldAutoscale, bool newAutoscale);
};

// "scale_max"; values equal within the scale's tolerance change nothing.
struct HLGraphAxisScaleConfigSubOpSetScaleMax : HLGraphAxisScaleConfigSubOp
{
    HLGraphAxisScaleConfigSubOpSetScaleMax(double oldMax, double newMax);
};

// "scale_min", as the maximum.
struct HLGraphAxisScaleConfigSubOpSetScaleMin : HLGraphAxisScaleConfigSubOp
{
    HLGraphAxisScaleConfigSubOpSetScaleMin(double oldMin, double newMin);
};

// The scale of one graph axis: autoscale, maximum and minimum (no check keeps the minimum below the maximum; both stay
// editable while autoscale is on). The axis editors call init for each axis they show; the edits go to the owner's
// host, and after undo and redo the control that made them gets the focus. Values are taken when the user finishes
// a number (keyboard tracking off). Read-only while editing is disabled. GUI thread only.
class HLGraphAxisScaleConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphAxisScale>
{
    Q_OBJECT
public:
    explicit HLGraphAxisScaleConfigWidget(QWidget *parent = nullptr);

    // scale is not owned and may be null.
    void init(HLConfigGraphAxisScale *scale, bool editEnabled);
    void setSubOpExecutor(HLGraphAxisScaleConfigSubOpExecutor *executor) { setEditHost(executor); }
    HLConfigGraphAxisScale *scaleConfig() const { return static_cast<HLConfigGraphAxisScale *>(config()); }

    QCheckBox *autoscaleBox() const { return m_autoscale; }
    HLUnitValueEdit *maxEdit() const { return m_max; }
    HLUnitValueEdit *minEdit() const { return m_min; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Nothing unless modifyAllowed().
    void setAutoscale();
    void setMinValue();
    void setMaxValue();

protected:
    HLConfigGraphAxisScale *editedValue() const override { return scaleConfig(); }

private:
    QLabel *m_autoscaleLabel;
    QLabel *m_maxLabel;
    QLabel *m_minLabel;
    QCheckBox *m_autoscale;
    HLUnitValueEdit *m_max;
    HLUnitValueEdit *m_min;
};

#endif // HLGRAPHAXISSCALECONFIGWIDGET_H
