#ifndef HLSETPOINTLEVELCONFIGWIDGET_H
#define HLSETPOINTLEVELCONFIGWIDGET_H

#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QCoreApplication>

class HLLineEdit;
class HLSetpointLevelConfigWidget;
class HLSetpointLevelConfigSubOp;
class HLSpinBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigSetpointLevelType *)

// The level kinds in their fixed order; "Custom" until a level is shown.
class HLSetpointLevelTypeConfigBox : public HLEnumValueBox<HLConfigSetpointLevelType>
{
    Q_OBJECT
public:
    explicit HLSetpointLevelTypeConfigBox(QWidget *parent = nullptr);
};

using HLSetpointLevelConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLSetpointLevelConfigSubOp, HLSetpointLevelConfigWidget>;

class HLSetpointLevelConfigSubOp
    : public HLConfigModificationSubOp<HLConfigSetpointLevel, HLSetpointLevelConfigWidgetOpFinishUpdater,
                                       HLSetpointLevelConfigSubOp>
{};

using HLSetpointLevelConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLSetpointLevelConfigSubOp, HLConfigSetpointLevel>;
using HLSetpointLevelConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLSetpointLevelConfigSubOp, HLConfigSetpointLevel>;

class HLSetpointLevelConfigSubOpSetType final : public HLSetpointLevelConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointLevelConfigWidget)
public:
    HLSetpointLevelConfigSubOpSetType(const HLConfigSetpointLevel &config, const HLConfigSetpointLevelType &type);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigSetpointLevel &config, AcqError &err) override;
    void undo(HLConfigSetpointLevel &config, AcqError &err) override;
    const HLSetpointLevelConfigWidgetOpFinishUpdater &wgtUpdater() const override;

private:
    const HLConfigSetpointLevelType *m_old;
    const HLConfigSetpointLevelType *m_new;
};

class HLSetpointLevelConfigSubOpSetCustomSeverity final : public HLSetpointLevelConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointLevelConfigWidget)
public:
    HLSetpointLevelConfigSubOpSetCustomSeverity(const HLConfigSetpointLevel &config, int severity);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigSetpointLevel &config, AcqError &err) override;
    void undo(HLConfigSetpointLevel &config, AcqError &err) override;
    const HLSetpointLevelConfigWidgetOpFinishUpdater &wgtUpdater() const override;

private:
    int m_old;
    int m_new;
};

class HLSetpointLevelConfigSubOpSetCustomName final : public HLSetpointLevelConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLSetpointLevelConfigWidget)
public:
    // change.prevText is the level's name before the change.
    explicit HLSetpointLevelConfigSubOpSetCustomName(const HLTextChangeInfo &change);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigSetpointLevel &config, AcqError &err) override;
    void undo(HLConfigSetpointLevel &config, AcqError &err) override;
    const HLSetpointLevelConfigWidgetOpFinishUpdater &wgtUpdater() const override;

    const HLTextChangeInfo &change() const { return m_change; }

private:
    HLTextChangeInfo m_change;
};

// Edits a setpoint level: its kind, and the severity and name of a custom level.
class HLSetpointLevelConfigWidget : public HLBaseConfigWidget,
                                    public HLConfigSubOpWidget<HLSetpointLevelConfigSubOp, HLConfigSetpointLevel>
{
    Q_OBJECT
public:
    explicit HLSetpointLevelConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled nothing can be changed.
    void setConfig(HLConfigSetpointLevel *config, bool editEnabled);
    HLConfigSetpointLevel *levelConfig() const { return static_cast<HLConfigSetpointLevel *>(config()); }

    HLSetpointLevelTypeConfigBox *typeBox() const { return m_type; }
    HLSpinBox *severityBox() const { return m_severity; }
    HLLineEdit *nameEdit() const { return m_name; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void updateTypeUiState();
    void setLevelType();
    void setCustomSeverity();
    void setCustomName(const HLTextChangeInfo &change);

protected:
    HLConfigSetpointLevel *subOpConfig() const override { return levelConfig(); }

private:
    QLabel *m_typeLabel;
    QLabel *m_severityLabel;
    QLabel *m_nameLabel;
    HLSetpointLevelTypeConfigBox *m_type;
    HLSpinBox *m_severity;
    HLLineEdit *m_name;
    // Set while an edit of the name runs: the line edit already shows the text and its cursor.
    bool m_ownNameEdit = false;
};

#endif // HLSETPOINTLEVELCONFIGWIDGET_H
