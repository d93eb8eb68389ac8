#ifndef HLVISTIMEPANELCONFIGWIDGET_H
#define HLVISTIMEPANELCONFIGWIDGET_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/values/hltimeformatconfigwidget.h"

class HLTimeEditWidget;
class HLVisTimePanelConfigWidget;
class QGroupBox;
class QLabel;

// One of the panel's two formats as the time-format editor's operations find it again: the element by its address,
// then its time format or its interval format; described "Time panel '%1' time" or "Time panel '%1' interval" with
// the element's name when the provider was made. Undo and redo re-show the element's editor.
class HLVisTimePanelConfigOpFmtProvider : public HLTimeFormatConfigOpProvider
{
public:
    HLVisTimePanelConfigOpFmtProvider(const HLVisTimePanelConfig *config, bool interval);

    QString objectDescription() const override;
    HLConfigTimeFormat *findObject(HLConfig *root) const override;
    const HLModificationOpBgFinishTracker *bgFinishTracker() const override { return &m_tracker; }
    HLVisTimePanelConfigOpFmtProvider *clone() const override { return new HLVisTimePanelConfigOpFmtProvider(*this); }

private:
    HLDataviewOpElementCfgBgFinishTracker m_tracker;
    bool m_interval;
};

class HLVisTimePanelConfigOpTimeFmtProvider final : public HLVisTimePanelConfigOpFmtProvider
{
public:
    explicit HLVisTimePanelConfigOpTimeFmtProvider(const HLVisTimePanelConfig *config)
        : HLVisTimePanelConfigOpFmtProvider(config, false)
    {}
    HLVisTimePanelConfigOpTimeFmtProvider *clone() const override
    {
        return new HLVisTimePanelConfigOpTimeFmtProvider(*this);
    }
};

class HLVisTimePanelConfigOpIntervalFmtProvider final : public HLVisTimePanelConfigOpFmtProvider
{
public:
    explicit HLVisTimePanelConfigOpIntervalFmtProvider(const HLVisTimePanelConfig *config)
        : HLVisTimePanelConfigOpFmtProvider(config, true)
    {}
    HLVisTimePanelConfigOpIntervalFmtProvider *clone() const override
    {
        return new HLVisTimePanelConfigOpIntervalFmtProvider(*this);
    }
};

// The panel's edits of its own ("ve_timepanel_"), named by the element's name, shown in its editor after undo and
// redo.
class HLVisTimePanelConfigOpExec final
    : public HLDataviewElementConfigOpSubExec<HLVisTimePanelConfig, HLVisTimePanelConfig, HLVisTimePanelConfigWidget>
{
public:
    explicit HLVisTimePanelConfigOpExec(HLVisTimePanelConfigWidget *editor);

protected:
    QString valueName() const override { return elementName(); }
};

// A new length of the view interval: "Change time panel '%1' interval"; every change its own step.
struct HLVisTimePanelConfigOpSetInterval final : HLEmbeddedEdit<HLVisTimePanelConfig>
{
    explicit HLVisTimePanelConfigOpSetInterval(HLRelTime length);
};

// The editor of the time control panel: the interval's format and length ("Interval "), the format of shown times
// ("Time Display Format"). The length is shown and entered in the interval format, made anew when that changes.
// GUI thread only.
class HLVisTimePanelConfigWidget final : public HLDataviewVisualElementConfigWidget, private HLTimeFormatDepElement
{
    Q_OBJECT
public:
    HLVisTimePanelConfigWidget(QWidget *parent, HLVisTimePanelConfig *config, bool editEnabled);
    ~HLVisTimePanelConfigWidget() override;

    HLVisTimePanelConfig *panelConfig() const { return static_cast<HLVisTimePanelConfig *>(elementConfig()); }
    HLTimeFormatConfigWidget *intervalFormatEditor() const { return m_intervalFormat; }
    HLTimeFormatConfigWidget *timeFormatEditor() const { return m_timeFormat; }
    HLTimeEditWidget *intervalEditor() const { return m_intervalValue; }
    // The run-time format the length is shown in.
    HLTimeFormat *intervalTimeFormat() const;

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // A length entered: one operation; nothing while refreshing or while editing is disabled.
    void setInterval(HLRelTime value);
    void updateIntervalConfig();

private:
    QGroupBox *m_intervalGroup;
    HLTimeFormatConfigWidget *m_intervalFormat;
    QLabel *m_valueLabel;
    HLTimeEditWidget *m_intervalValue;
    QGroupBox *m_timeGroup;
    HLTimeFormatConfigWidget *m_timeFormat;
    void setTimeFormat(HLTimeFormat *format) override;

    HLTimeFormatHolder m_intervalFormatHolder;
    HLVisTimePanelConfigOpExec m_exec;
};

#endif // HLVISTIMEPANELCONFIGWIDGET_H
