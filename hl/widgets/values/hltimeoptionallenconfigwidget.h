#ifndef HLTIMEOPTIONALLENCONFIGWIDGET_H
#define HLTIMEOPTIONALLENCONFIGWIDGET_H

#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <QCoreApplication>

#include <memory>

class HLMultiUnitValueEdit;
class HLTimeFormat;
class HLTimeOptionalLenConfigWidget;
class HLTimeOptionalLenConfigSubOp;
class QCheckBox;

using HLTimeOptionalLenConfigWidgetFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLTimeOptionalLenConfigSubOp, HLTimeOptionalLenConfigWidget>;

class HLTimeOptionalLenConfigSubOp
    : public HLConfigModificationSubOp<HLConfigTimeOptionalLen, HLTimeOptionalLenConfigWidgetFinishUpdater,
                                       HLTimeOptionalLenConfigSubOp>
{};

using HLTimeOptionalLenConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLTimeOptionalLenConfigSubOp, HLConfigTimeOptionalLen>;
using HLTimeOptionalLenConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLTimeOptionalLenConfigSubOp, HLConfigTimeOptionalLen>;

class HLTimeOptionalLenConfigSubOpSetEnabled final : public HLTimeOptionalLenConfigSubOp
{
public:
    HLTimeOptionalLenConfigSubOpSetEnabled(const HLConfigTimeOptionalLen &config, bool enabled);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigTimeOptionalLen &config, AcqError &err) override;
    void undo(HLConfigTimeOptionalLen &config, AcqError &err) override;
    const HLTimeOptionalLenConfigWidgetFinishUpdater &wgtUpdater() const override;

private:
    bool m_old;
    bool m_new;
};

class HLTimeOptionalLenConfigSubOpSetLenValue final : public HLTimeOptionalLenConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeOptionalLenConfigSubOpSetLenValue)
public:
    // The description gives both lengths as the length's format and display unit show them now.
    HLTimeOptionalLenConfigSubOpSetLenValue(const HLConfigTimeOptionalLen &config, HLRelTime len);
    ~HLTimeOptionalLenConfigSubOpSetLenValue() override;

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigTimeOptionalLen &config, AcqError &err) override;
    void undo(HLConfigTimeOptionalLen &config, AcqError &err) override;
    const HLTimeOptionalLenConfigWidgetFinishUpdater &wgtUpdater() const override;

    HLRelTime newLen() const { return m_new; }

private:
    QString lenText(HLRelTime len) const;

    HLRelTime m_old;
    HLRelTime m_new;
    const Acq::Unit *m_unit;
    // The run-time format of the length's format configuration; none when no folder attached one.
    std::unique_ptr<HLTimeFormat> m_format;
};

class HLTimeOptionalLenConfigSubOpSetLenTimeUnit final : public HLTimeOptionalLenConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeOptionalLenConfigSubOpSetLenTimeUnit)
public:
    HLTimeOptionalLenConfigSubOpSetLenTimeUnit(const HLConfigTimeOptionalLen &config, const Acq::Unit &unit);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigTimeOptionalLen &config, AcqError &err) override;
    void undo(HLConfigTimeOptionalLen &config, AcqError &err) override;
    const HLTimeOptionalLenConfigWidgetFinishUpdater &wgtUpdater() const override;

private:
    const Acq::Unit *m_old;
    const Acq::Unit *m_new;
};

// An optional time length: the length with its display unit, and a box that switches it on.
class HLTimeOptionalLenConfigWidget : public HLBaseConfigWidget,
                                      public HLConfigSubOpWidget<HLTimeOptionalLenConfigSubOp, HLConfigTimeOptionalLen>
{
    Q_OBJECT
public:
    explicit HLTimeOptionalLenConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled the controls only show the length.
    void setConfig(HLConfigTimeOptionalLen *config, bool editEnabled);
    HLConfigTimeOptionalLen *lenConfig() const { return static_cast<HLConfigTimeOptionalLen *>(config()); }
    HLMultiUnitValueEdit *lenEdit() const { return m_len; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;

public slots:
    void setLenEnabled();
    void setTimeLen();
    void setTimeUnit();

protected:
    HLConfigTimeOptionalLen *subOpConfig() const override { return lenConfig(); }

private:
    void updateEditState();

    HLMultiUnitValueEdit *m_len;
    QCheckBox *m_en;
    bool m_settingUnits = false;
};

#endif // HLTIMEOPTIONALLENCONFIGWIDGET_H
