#ifndef HLCHANNELSFREQMANUALPARAMSWIDGET_H
#define HLCHANNELSFREQMANUALPARAMSWIDGET_H

#include "hl/widgets/channels/hlchannelsfreqparamswidget.h"

class HLChannelsFreqManualConfig;
class HLFreqConfigWidget;

// The editor of the hand-entered frequency: one frequency edit "freq" that writes into the configuration
// directly and marks it modified. With editing off the value cannot be typed.
class HLChannelsFreqManualParamsWidget : public HLChannelsFreqParamsWidget
{
    Q_OBJECT
public:
    HLChannelsFreqManualParamsWidget(QWidget *parent, HLChannelsFreqManualConfig *config, bool editEnabled);

    HLFreqConfigWidget *freqEdit() const { return m_freq; }

    using HLChannelsFreqParamsWidget::restoreUiState;
    using HLChannelsFreqParamsWidget::saveUiState;
    void restoreUiState(HLUiStateWidgetSettings &settings, const QString &prefix,
                        const Acq::Unit *defaultUnit) override;
    void saveUiState(HLUiStateWidgetSettings &settings, const QString &prefix) override;
    int unitMultCoef() const override;
    void setUnitMultCoef(int mult) override;

public slots:
    void setFreq(double freq);

protected:
    void editEnabledChanged(bool enabled) override;

private:
    HLChannelsFreqManualConfig *m_config;
    HLFreqConfigWidget *m_freq;
};

#endif // HLCHANNELSFREQMANUALPARAMSWIDGET_H
