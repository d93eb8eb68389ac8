#ifndef MBXMODULEADCPAGE_H
#define MBXMODULEADCPAGE_H

#include "hl/devui/hldeviceconfigpage.h"

#include <QSize>

class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class HLUiStateWidgetSettings;
class QFormLayout;
class QHBoxLayout;
class QLabel;

// The "ADC" page of a module, the frame its model fills: a label over the channel table, a form of the model's
// settings with a spacer at its right, free space, then the transfer speeds. It answers "default" and "adc". The
// view state (the table under "ChannelsView", the model's own editors, then the speeds) is kept in the group named
// after the model's page class. GUI thread only.
class MBXModuleAdcPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    // Where a model's page departs from the plain frame (the mezzanine carriers').
    struct Frame
    {
        QSize size{400, 300};
        // The page's margins; negative: the style's.
        int margins = -1;
        bool fieldsAtSizeHint = true;
        // The size hints of the spacers right of the form and of the speeds.
        int formSpacerWidth = 40;
        int statsSpacerWidth = 40;
    };

    QStringList pageIds() const override;
    bool selectChannel(const QString &configKey) override;
    void saveUiState() override;
    void restoreUiState() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

protected:
    // uiStateGroup: the model page's class name; label: "ADC Channels" translated in the model page's context.
    MBXModuleAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label);
    MBXModuleAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label, const Frame &frame);

    QFormLayout *form() const { return m_form; }
    // Puts a widget of the model's between the channel table and the form.
    void addUnderTable(QWidget *widget);
    // Tab reaches the speeds after the model's editors, as it would were they made last.
    void tabToStatsLast();
    // The model's editors' view state, between the table's and the speeds'.
    virtual void saveEditors(HLUiStateWidgetSettings &settings) const;
    virtual void restoreEditors(HLUiStateWidgetSettings &settings);

private:
    QString m_uiStateGroup;
    QLabel *m_label;
    HLDevChannelsConfigView *m_view;
    QFormLayout *m_form;
    QHBoxLayout *m_statsRow;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

#endif // MBXMODULEADCPAGE_H
