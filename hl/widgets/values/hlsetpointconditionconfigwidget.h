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
class HLSetpointConditionConfigSubOp;
class HLSetpointConditionOpDelayTime;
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

using HLSetpointConditionConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLSetpointConditionConfigSubOp, HLSetpointConditionConfigWidget>;

class HLSetpointConditionConfigSubOp
    : public HLConfigModificationSubOp<HLConfigSetpointCondition, HLSetpointConditionConfigWidgetOpFinishUpdater,
                                       HLSetpointConditionConfigSubOp>
{};

using HLSetpointConditionConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLSetpointConditionConfigSubOp, HLConfigSetpointCondition>;
using HLSetpointConditionConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLSetpointConditionConfigSubOp, HLConfigSetpointCondition>;

class HLConfigSetpointConditionConfigSubOpSetType final : public HLSetpointConditionConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointConditionConfigWidget)
public:
    HLConfigSetpointConditionConfigSubOpSetType(const HLConfigSetpointCondition &config,
                                                const HLConfigSetpointConditionType &type);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigSetpointCondition &config, AcqError &err) override;
    void undo(HLConfigSetpointCondition &config, AcqError &err) override;
    const HLSetpointConditionConfigWidgetOpFinishUpdater &wgtUpdater() const override;

private:
    const HLConfigSetpointConditionType *m_old;
    const HLConfigSetpointConditionType *m_new;
};

// One of the three numbers of a condition; the subclasses name the field.
class HLSetpointConditionConfigSubOpNumber : public HLSetpointConditionConfigSubOp
{
public:
    HLSetpointConditionConfigSubOpNumber(double oldValue, double newValue);

    bool hasEffect() const override;

protected:
    // The description's text with %1 to %3 filled in (numbers in the user-interface language's locale).
    QString numberText(const QString &text, const QString &parentName) const;

    double m_old;
    double m_new;
};

class HLConfigSetpointConditionConfigSubOpSetUpperThreshold final : public HLSetpointConditionConfigSubOpNumber
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointConditionConfigWidget)
public:
    HLConfigSetpointConditionConfigSubOpSetUpperThreshold(const HLConfigSetpointCondition &config, double value);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    void exec(HLConfigSetpointCondition &config, AcqError &err) override;
    void undo(HLConfigSetpointCondition &config, AcqError &err) override;
    const HLSetpointConditionConfigWidgetOpFinishUpdater &wgtUpdater() const override;
};

class HLConfigSetpointConditionConfigSubOpSetLowerThreshold final : public HLSetpointConditionConfigSubOpNumber
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointConditionConfigWidget)
public:
    HLConfigSetpointConditionConfigSubOpSetLowerThreshold(const HLConfigSetpointCondition &config, double value);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    void exec(HLConfigSetpointCondition &config, AcqError &err) override;
    void undo(HLConfigSetpointCondition &config, AcqError &err) override;
    const HLSetpointConditionConfigWidgetOpFinishUpdater &wgtUpdater() const override;
};

class HLConfigSetpointConditionConfigSubOpSetHyst final : public HLSetpointConditionConfigSubOpNumber
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointConditionConfigWidget)
public:
    HLConfigSetpointConditionConfigSubOpSetHyst(const HLConfigSetpointCondition &config, double value);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    void exec(HLConfigSetpointCondition &config, AcqError &err) override;
    void undo(HLConfigSetpointCondition &config, AcqError &err) override;
    const HLSetpointConditionConfigWidgetOpFinishUpdater &wgtUpdater() const override;
};

using HLSetpointConditionWidgetOpFinishUpdaterDelayTime = HLConfigModificationSubOpProxyWidgetUpdater<
    HLSetpointConditionConfigWidgetOpFinishUpdater, HLSetpointConditionConfigWidget, HLTimeOptionalLenConfigWidget,
    HLTimeOptionalLenConfigSubOp, HLSetpointConditionConfigSubOp, HLSetpointConditionOpDelayTime>;

// A change of the activation or deactivation delay, seen from the condition editor.
class HLSetpointConditionOpDelayTime final
    : public HLConfigModificationSubOpProxy<
          HLConfigSetpointCondition, HLConfigTimeOptionalLen, HLSetpointConditionWidgetOpFinishUpdaterDelayTime,
          HLSetpointConditionConfigWidgetOpFinishUpdater, HLSetpointConditionConfigWidget,
          HLTimeOptionalLenConfigWidget, HLTimeOptionalLenConfigSubOp, HLSetpointConditionConfigSubOp,
          HLSetpointConditionOpDelayTime>
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointConditionConfigWidget)
public:
    // Takes ownership of child.
    HLSetpointConditionOpDelayTime(HLTimeOptionalLenConfigSubOp *child, bool activation);

    QString keyPrefix() const override { return QStringLiteral("sp_delaytime_"); }
    QString childName(const QString &parentName) const override;
    HLConfigTimeOptionalLen &childConfig(HLConfigSetpointCondition &config) const override;
    // Gives the delay's editor the keyboard focus.
    HLTimeOptionalLenConfigWidget *childWidget(HLSetpointConditionConfigWidget &widget) const override;

private:
    bool m_activation;
};

// Wraps one delay editor's sub-operations for the condition editor.
class HLSetpointConditionConfigOpExecDelay final : public HLTimeOptionalLenConfigSubOpExecutor
{
public:
    HLSetpointConditionConfigOpExecDelay(HLSetpointConditionConfigWidget *owner, bool activation)
        : m_owner(owner)
        , m_activation(activation)
    {}

    // Binds the matching delay editor to the matching delay of the owner's condition and installs this executor.
    void bindChild(bool editEnabled);
    bool exec(HLConfigTimeOptionalLen &config, HLTimeOptionalLenConfigSubOp *subOp) override;

private:
    HLSetpointConditionConfigWidget *m_owner;
    bool m_activation;
};

// Edits a setpoint condition: its kind, thresholds, hysteresis and the two delays. With the watched channel's data
// descriptor the thresholds take the channel's range and unit.
class HLSetpointConditionConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLSetpointConditionConfigSubOp, HLConfigSetpointCondition>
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
    HLConfigSetpointCondition *subOpConfig() const override { return conditionConfig(); }

private:
    QFormLayout *m_form;
    QLabel *m_labels[6];
    HLSetpointConditionTypeConfigBox *m_type;
    HLDoubleSpinBox *m_upper;
    HLDoubleSpinBox *m_lower;
    HLDoubleSpinBox *m_hyst;
    HLTimeOptionalLenConfigWidget *m_activationDelay;
    HLTimeOptionalLenConfigWidget *m_deactivationDelay;
    std::unique_ptr<HLSetpointConditionConfigOpExecDelay> m_activationExec;
    std::unique_ptr<HLSetpointConditionConfigOpExecDelay> m_deactivationExec;
    QPointer<const HLConfigChannelDataDescr> m_descr;
    QList<QMetaObject::Connection> m_descrConnections;
    // Set while the descriptor's range is applied: the fields' clamping makes no edit.
    bool m_applyingDescr = false;
};

#endif // HLSETPOINTCONDITIONCONFIGWIDGET_H
