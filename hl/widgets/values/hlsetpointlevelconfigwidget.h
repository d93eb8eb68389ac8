#ifndef HLSETPOINTLEVELCONFIGWIDGET_H
#define HLSETPOINTLEVELCONFIGWIDGET_H

#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hltextchangeinfo.h"
#include "hl/widgets/values/hlenumvaluebox.h"


class HLLineEdit;
class HLSetpointLevelConfigWidget;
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

using HLSetpointLevelConfigSubOp = HLEmbeddedEdit<HLConfigSetpointLevel>;
using HLSetpointLevelConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigSetpointLevel>;
using HLSetpointLevelConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigSetpointLevel>;
using HLSetpointLevelConfigWidgetOpFinishUpdater = HLSetpointLevelConfigSubOp::Show;

struct HLSetpointLevelConfigSubOpSetType : HLSetpointLevelConfigSubOp
{
    HLSetpointLevelConfigSubOpSetType(const HLConfigSetpointLevel &config, const HLConfigSetpointLevelType &type);
};
struct HLSetpointLevelConfigSubOpSetCustomSeverity : HLSetpointLevelConfigSubOp
{
    HLSetpointLevelConfigSubOpSetCustomSeverity(const HLConfigSetpointLevel &config, int severity);
};
// change.prevText is the level's name before the change; undo puts the cursor where it was before, redo after.
struct HLSetpointLevelConfigSubOpSetCustomName : HLSetpointLevelConfigSubOp
{
    explicit HLSetpointLevelConfigSubOpSetCustomName(const HLTextChangeInfo &change);
};

// Edits a setpoint level: its kind, and the severity and name of a custom level.
class HLSetpointLevelConfigWidget : public HLBaseConfigWidget,
                                    public HLEmbeddedEditor<HLConfigSetpointLevel>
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
    HLConfigSetpointLevel *editedValue() const override { return levelConfig(); }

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
