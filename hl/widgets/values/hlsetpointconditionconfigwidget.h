#ifndef HLSETPOINTCONDITIONCONFIGWIDGET_H
#define HLSETPOINTCONDITIONCONFIGWIDGET_H

#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/widgets/values/hlenumvaluebox.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <QPointer>

#include <memory>

class HLConfigChannelDataDescr;
class HLDoubleSpinBox;
class HLSetpointConditionConfigWidget;
class QFormLayout;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigSetpointConditionType *)

// The condition kinds in their fixed order; "Disabled" until a condition is shown.
class HLSetpointConditionTypeConfigBox : public HLEnumValueBox<HLConfigSetpointConditionType>
{
    Q_OBJECT
public:
    explicit HLSetpointConditionTypeConfigBox(QWidget *parent = nullptr);
};

using HLSetpointConditionConfigSubOp = HLEmbeddedEdit<HLConfigSetpointCondition>;
using HLSetpointConditionConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigSetpointCondition>;
using HLSetpointConditionConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigSetpointCondition>;
using HLSetpointConditionConfigWidgetOpFinishUpdater = HLSetpointConditionConfigSubOp::Show;

struct HLConfigSetpointConditionConfigSubOpSetType : HLSetpointConditionConfigSubOp
{
    HLConfigSetpointConditionConfigSubOpSetType(const HLConfigSetpointCondition &config,
                                                const HLConfigSetpointConditionType &type);
};

// One of the three numbers of a condition (numbers in the user-interface language's locale): its key, the text with
// %1 to %3, its setter and its field.
struct HLSetpointConditionConfigSubOpNumber : HLSetpointConditionConfigSubOp
{
    using Setter = void (HLConfigSetpointCondition::*)(double);
    using Field = HLDoubleSpinBox *(HLSetpointConditionConfigWidget::*)() const;
    HLSetpointConditionConfigSubOpNumber(const QString &key, const char *text, double oldValue, double newValue,
                                         Setter set, Field field);
};
struct HLConfigSetpointConditionConfigSubOpSetUpperThreshold : HLSetpointConditionConfigSubOpNumber
{
    HLConfigSetpointConditionConfigSubOpSetUpperThreshold(const HLConfigSetpointCondition &config, double value);
};
struct HLConfigSetpointConditionConfigSubOpSetLowerThreshold : HLSetpointConditionConfigSubOpNumber
{
    HLConfigSetpointConditionConfigSubOpSetLowerThreshold(const HLConfigSetpointCondition &config, double value);
};
struct HLConfigSetpointConditionConfigSubOpSetHyst : HLSetpointConditionConfigSubOpNumber
{
    HLConfigSetpointConditionConfigSubOpSetHyst(const HLConfigSetpointCondition &config, double value);
};

// The host of the activation or deactivation delay's editor: its changes seen from the condition editor, key prefix
// "sp_delaytime_"; after undo and redo the delay's editor gets the keyboard focus.
using HLSetpointConditionOpDelayTime = HLEmbeddedSubHost<HLConfigSetpointCondition, HLConfigTimeOptionalLen>;
using HLSetpointConditionConfigOpExecDelay = HLSetpointConditionOpDelayTime;

// Edits a setpoint condition: its kind, thresholds, hysteresis and the two delays. With the watched channel's data
// descriptor the thresholds take the channel's range and unit.
class HLSetpointConditionConfigWidget
    : public HLBaseConfigWidget,
      public HLEmbeddedEditor<HLConfigSetpointCondition>
{
    Q_OBJECT
public:
    explicit HLSetpointConditionConfigWidget(QWidget *parent = nullptr);
    ~HLSetpointConditionConfigWidget() override;

    // config is never null (the delay editors are bound to its members).
    void setConfig(HLConfigSetpointCondition *config, bool editEnabled);
    HLConfigSetpointCondition *conditionConfig() const { return static_cast<HLConfigSetpointCondition *>(config()); }
    // descr (not owned) may be null.
    void setDataDescr(const HLConfigChannelDataDescr *descr);

    HLSetpointConditionTypeConfigBox *typeBox() const { return m_type; }
    HLDoubleSpinBox *upperThresholdBox() const { return m_upper; }
    HLDoubleSpinBox *lowerThresholdBox() const { return m_lower; }
    HLDoubleSpinBox *hystBox() const { return m_hyst; }
    HLTimeOptionalLenConfigWidget *activationDelayEditor() const { return m_activationDelay; }
    HLTimeOptionalLenConfigWidget *deactivationDelayEditor() const { return m_deactivationDelay; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void updateDataDescr();
    void updateCondUiState();
    void setConditionType();
    void setUpperThreshold();
    void setLowerThreshold();
    void setHyst();

protected:
    HLConfigSetpointCondition *editedValue() const override { return conditionConfig(); }

private:
    QFormLayout *m_form;
    QLabel *m_labels[6];
    HLSetpointConditionTypeConfigBox *m_type;
    HLDoubleSpinBox *m_upper;
    HLDoubleSpinBox *m_lower;
    HLDoubleSpinBox *m_hyst;
    HLTimeOptionalLenConfigWidget *m_activationDelay;
    HLTimeOptionalLenConfigWidget *m_deactivationDelay;
    HLSetpointConditionOpDelayTime m_activationExec;
    HLSetpointConditionOpDelayTime m_deactivationExec;
    QPointer<const HLConfigChannelDataDescr> m_descr;
    QList<QMetaObject::Connection> m_descrConnections;
    // Set while the descriptor's range is applied: the fields' clamping makes no edit.
    bool m_applyingDescr = false;
};

#endif // HLSETPOINTCONDITIONCONFIGWIDGET_H
