#ifndef HLCHANNELSFREQPARAMSWIDGET_H
#define HLCHANNELSFREQPARAMSWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QString>

#include <functional>

class HLConfigChannelsFreq;
class HLUiStateWidgetSettings;
namespace Acq {
class Unit;
}

// Base of the parameter editors of frequency sources. It edits its frequency configuration directly; the
// configuration is not bound as the base's configuration. GUI thread only.
class HLChannelsFreqParamsWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLChannelsFreqParamsWidget(QWidget *parent, HLConfigChannelsFreq *freqConfig, bool editEnabled);

    HLConfigChannelsFreq *freqConfig() const { return m_freqConfig; }

    using HLBaseConfigWidget::restoreUiState;
    using HLBaseConfigWidget::saveUiState;
    // The editor's view state under keys starting with prefix, in the owner's group; nothing by default.
    // defaultUnit (may be null) is the unit shown when nothing is stored.
    virtual void restoreUiState(HLUiStateWidgetSettings &settings, const QString &prefix, const Acq::Unit *defaultUnit);
    virtual void saveUiState(HLUiStateWidgetSettings &settings, const QString &prefix);
    // The multiplier of the unit the editor shows; 0 when it shows none (the default).
    virtual int unitMultCoef() const;
    virtual void setUnitMultCoef(int mult);

private:
    HLConfigChannelsFreq *m_freqConfig;
};

// The parameter editor of a frequency source, attached to the kind's type id: a new editor of config (not owned)
// without parent.
struct HLChannelsFreqParamsWidgetHook
{
    using Factory = std::function<HLChannelsFreqParamsWidget *(HLConfigChannelsFreq *config, bool editEnabled)>;

    // A new editor of config made by the editor attached to its kind, or null when none is.
    static HLChannelsFreqParamsWidget *createParamsWidget(HLConfigChannelsFreq *config, bool editEnabled);
};

#endif // HLCHANNELSFREQPARAMSWIDGET_H
