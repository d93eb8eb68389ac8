#ifndef HLUNITDISPLAYVALUECONFIGWIDGET_H
#define HLUNITDISPLAYVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigunitdispvalue.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCoreApplication>
#include <QPointer>

class HLUnitDisplayValueConfigWidget;
class HLUnitDisplayValueConfigSubOp;

using HLUnitDisplayValueConfigBgWgtUpdater =
    HLConfigModificationSubOpWgtUpdater<HLUnitDisplayValueConfigSubOp, HLUnitDisplayValueConfigWidget>;

class HLUnitDisplayValueConfigSubOp
    : public HLConfigModificationSubOp<HLConfigUnitDispValue, HLUnitDisplayValueConfigBgWgtUpdater,
                                       HLUnitDisplayValueConfigSubOp>
{};

using HLUnitDisplayValueConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLUnitDisplayValueConfigSubOp, HLConfigUnitDispValue>;
using HLUnitDisplayValueConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLUnitDisplayValueConfigSubOp, HLConfigUnitDispValue>;

class HLUnitDisplayValueConfigSubOpSetBaseValue final : public HLUnitDisplayValueConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLUnitDisplayValueConfigSubOpSetBaseValue)
public:
    // The description shows both values in the display unit config has now.
    HLUnitDisplayValueConfigSubOpSetBaseValue(const HLConfigUnitDispValue &config, double newBaseValue);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigUnitDispValue &config, AcqError &err) override;
    void undo(HLConfigUnitDispValue &config, AcqError &err) override;
    const HLUnitDisplayValueConfigBgWgtUpdater &wgtUpdater() const override;

private:
    double m_oldBase;
    double m_newBase;
    const Acq::Unit *m_dispUnit;
    double m_oldDisp;
    double m_newDisp;
};

class HLUnitDisplayValueConfigSubOpSetDispUnit final : public HLUnitDisplayValueConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLUnitDisplayValueConfigSubOpSetDispUnit)
public:
    HLUnitDisplayValueConfigSubOpSetDispUnit(const Acq::Unit &oldUnit, const Acq::Unit &newUnit);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigUnitDispValue &config, AcqError &err) override;
    void undo(HLConfigUnitDispValue &config, AcqError &err) override;
    const HLUnitDisplayValueConfigBgWgtUpdater &wgtUpdater() const override;

private:
    const Acq::Unit *m_old;
    const Acq::Unit *m_new;
};

// A value edit bound to an HLConfigUnitDispValue: the value is typed in any unit of the value's list and the
// chosen unit is kept in the configuration as its display unit.
class HLUnitDisplayValueConfigWidget : public HLMultiUnitValueEdit,
                                       public HLConfigSubOpWidget<HLUnitDisplayValueConfigSubOp, HLConfigUnitDispValue>
{
    Q_OBJECT
public:
    explicit HLUnitDisplayValueConfigWidget(QWidget *parent = nullptr);

    // Without editEnabled value and unit are read-only and no sub-operation is built; a null config unbinds.
    void setConfig(HLConfigUnitDispValue *config, bool editEnabled = true);
    HLConfigUnitDispValue *valueConfig() const { return m_config; }
    bool isEditEnabled() const { return m_editEnabled; }
    void setEditEnabled(bool enabled);

public slots:
    void uiUpdate();
    void setCfgValue();
    void setCfgUnit();

protected:
    HLConfigUnitDispValue *subOpConfig() const override { return m_config; }

private:
    void showConfig();

    QPointer<HLConfigUnitDispValue> m_config;
    QMetaObject::Connection m_configConnection;
    bool m_updating = false;
    bool m_editEnabled = true;
};

#endif // HLUNITDISPLAYVALUECONFIGWIDGET_H
