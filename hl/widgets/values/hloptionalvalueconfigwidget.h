#ifndef HLOPTIONALVALUECONFIGWIDGET_H
#define HLOPTIONALVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <QCoreApplication>

class HLMultiUnitValueEdit;
class HLOptionalValueConfigWidget;
class HLOptionalValueConfigSubOp;
class QCheckBox;
namespace Acq {
class Unit;
}

using HLOptionalValueConfigWidgetFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLOptionalValueConfigSubOp, HLOptionalValueConfigWidget>;

class HLOptionalValueConfigSubOp
    : public HLConfigModificationSubOp<HLConfigOptionalValue, HLOptionalValueConfigWidgetFinishUpdater,
                                       HLOptionalValueConfigSubOp>
{};

using HLOptionalValueConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLOptionalValueConfigSubOp, HLConfigOptionalValue>;
using HLOptionalValueConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLOptionalValueConfigSubOp, HLConfigOptionalValue>;

class HLOptionalValueConfigSubOpSetEnabled final : public HLOptionalValueConfigSubOp
{
public:
    HLOptionalValueConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigOptionalValue &config, AcqError &err) override;
    void undo(HLConfigOptionalValue &config, AcqError &err) override;
    const HLOptionalValueConfigWidgetFinishUpdater &wgtUpdater() const override;

private:
    bool m_old;
    bool m_new;
};

class HLOptionalValueConfigSubOpSetValue final : public HLOptionalValueConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLOptionalValueConfigSubOpSetValue)
public:
    // Values in baseUnit. unit: the unit shown in the value edit; the description gives both values in it. Either
    // unit may be null: the description then shows the values as they are.
    HLOptionalValueConfigSubOpSetValue(double oldValue, double newValue, const Acq::Unit *baseUnit,
                                       const Acq::Unit *unit);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigOptionalValue &config, AcqError &err) override;
    void undo(HLConfigOptionalValue &config, AcqError &err) override;
    const HLOptionalValueConfigWidgetFinishUpdater &wgtUpdater() const override;

private:
    double m_old;
    double m_new;
    const Acq::Unit *m_baseUnit;
    const Acq::Unit *m_unit;
};

// An enable box and a number with a unit. The owner sets the units of valueEdit().
class HLOptionalValueConfigWidget : public HLBaseConfigWidget,
                                    public HLConfigSubOpWidget<HLOptionalValueConfigSubOp, HLConfigOptionalValue>
{
    Q_OBJECT
public:
    explicit HLOptionalValueConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled the controls are read-only and not connected.
    void setConfig(HLConfigOptionalValue *config, bool editEnabled);
    HLConfigOptionalValue *valueConfig() const { return static_cast<HLConfigOptionalValue *>(config()); }
    HLMultiUnitValueEdit *valueEdit() const { return m_value; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;

public slots:
    void setValueEnabled();
    void setValue();

protected:
    HLConfigOptionalValue *subOpConfig() const override { return valueConfig(); }

private:
    HLMultiUnitValueEdit *m_value;
    QCheckBox *m_en;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLOPTIONALVALUECONFIGWIDGET_H
