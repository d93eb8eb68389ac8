#ifndef Z780DINCONFIGWIDGET_H
#define Z780DINCONFIGWIDGET_H

#include "hl/devui/channels/hldiginchannelconfigui.h"
#include "hl/devui/hldeviceconfigpage.h"

#include <QList>
#include <QPair>

class HLDevChannelsConfigView;
class HLFreqConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class Z780DinConfigPullResistor;

// "Pull Resistors" of a Z780 device's digital-input page: a check box per pull resistor the type offers; each
// click is one Z780DinConfigSetPullState edit. GUI thread only.
class Z780DinPullResistorsConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit Z780DinPullResistorsConfigWidget(QWidget *parent = nullptr);

    // Builds the check boxes once.
    void setConfig(HLConfigDevice *device, bool editEnabled);
    void updateFromConfig() override;
    int count() const { return m_boxes.size(); }
    QCheckBox *checkBox(int flag) const;
    void focusPullResistor(int flag);

public slots:
    void setPullState();

private:
    HLConfigDevice *m_device = nullptr;
    QGroupBox *m_group;
    QList<QPair<const Z780DinConfigPullResistor *, QCheckBox *>> m_boxes;
};

// The digital-input page of a Z780 device ("Discrete Input"): the lines' table, the frequency and the pull
// resistors. It answers "din"; the frequency's unit is kept under "FreqUnit" in the group "Z780DinConfigWidget".
// GUI thread only.
class Z780DinConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780DinConfigWidget(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void updateFromConfig() override;
    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

    HLFreqConfigWidget *freqEdit() const { return m_freq; }
    Z780DinPullResistorsConfigWidget *pullResistors() const { return m_pull; }
    HLDevChannelsConfigView *channelsView() const { return m_view; }

public slots:
    void setDinFreq(double freq);
    void updateDinFreq();

private:
    HLDigInChannelsConfigModel m_model;
    HLDevChannelsConfigView *m_view;
    QLabel *m_freqLabel;
    HLFreqConfigWidget *m_freq;
    Z780DinPullResistorsConfigWidget *m_pull;
};

#endif // Z780DINCONFIGWIDGET_H
