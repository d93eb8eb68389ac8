#ifndef MBXMEZZADCPAGE_H
#define MBXMEZZADCPAGE_H

#include "hl/devui/hldeviceconfigpage.h"

class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class HLUiStateWidgetSettings;
class QFormLayout;
class QLabel;

// The "ADC" page of a mezzanine carrier, the frame its model fills: a label over the channel table, a form of the
// model's settings (fields at their size hint) with a spacer at its right, free space, then the transfer speeds.
// It answers "default" and "adc". The view state (the table under "ChannelsView", the model's own editors, then the
// speeds) is kept in the group named after the model's page class. GUI thread only.
class MBXMezzAdcPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    QStringList pageIds() const override;
    bool selectChannel(const QString &configKey) override;
    void saveUiState() override;
    void restoreUiState() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }
    QLabel *channelsLabel() const { return m_label; }

protected:
    // uiStateGroup: the model page's class name; label: "ADC Channels" translated in the model page's context.
    MBXMezzAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label);

    QFormLayout *form() const { return m_form; }
    // The model's editors' view state, between the table's and the speeds'.
    virtual void saveEditors(HLUiStateWidgetSettings &settings) const;
    virtual void restoreEditors(HLUiStateWidgetSettings &settings);

private:
    QString m_uiStateGroup;
    QLabel *m_label;
    HLDevChannelsConfigView *m_view;
    QFormLayout *m_form;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

#endif // MBXMEZZADCPAGE_H
