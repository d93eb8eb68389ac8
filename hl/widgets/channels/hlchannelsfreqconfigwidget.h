#ifndef HLCHANNELSFREQCONFIGWIDGET_H
#define HLCHANNELSFREQCONFIGWIDGET_H

#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QMetaType>
#include <QString>

class HLChannelsFreqParamsWidget;
class HLComboBox;
class HLFreqConfigWidget;
class HLUiStateWidgetSettings;
class QVBoxLayout;
namespace Acq {
class Unit;
}

Q_DECLARE_METATYPE(const HLChannelsFreqPlugin *)

// The choice of the frequency source of a set of channels, the source's own editor and the resulting frequency.
// A change of source replaces the configuration directly (no undo step) and marks the script modified. GUI thread
// only.
class HLChannelsFreqConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLChannelsFreqConfigWidget(QWidget *parent = nullptr);
    ~HLChannelsFreqConfigWidget() override;

    // Binds freqRef (not owned) keeping the edit flag, then refreshes.
    void setFreqConfig(HLConfigChannelsFreqRef *freqRef, bool updateNow);
    HLConfigChannelsFreqRef *freqRef() const;

    using HLBaseConfigWidget::restoreUiState;
    using HLBaseConfigWidget::saveUiState;
    // The chosen units, under keys starting with prefix in the owner's group; the resulting frequency's under
    // prefix + "ResultUnit". defaultUnit (may be null: hertz) is shown when nothing is stored.
    void restoreUiState(HLUiStateWidgetSettings &settings, const QString &prefix, const Acq::Unit *defaultUnit);
    void saveUiState(HLUiStateWidgetSettings &settings, const QString &prefix);

    HLComboBox *freqTypeBox() const { return m_type; }
    HLFreqConfigWidget *resultFreq() const { return m_result; }
    // The current source's editor, or null when it has none.
    HLChannelsFreqParamsWidget *paramsWidget() const { return m_params; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;

public slots:
    void setFreqType();

private:
    HLComboBox *m_type;
    QVBoxLayout *m_paramsLayout;
    HLFreqConfigWidget *m_result;
    HLChannelsFreqParamsWidget *m_params = nullptr;
};

#endif // HLCHANNELSFREQCONFIGWIDGET_H
