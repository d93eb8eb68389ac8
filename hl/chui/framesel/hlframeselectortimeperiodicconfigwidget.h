#ifndef HLFRAMESELECTORTIMEPERIODICCONFIGWIDGET_H
#define HLFRAMESELECTORTIMEPERIODICCONFIGWIDGET_H

#include "hl/chui/framesel/hlframeselectorop.h"
#include "hl/chui/framesel/hlframeselectorparamwidget.h"
#include "hl/chui/hlpointtimeconfigwidget.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

class HLConfigPointTimeParam;
class HLFrameSelectorInputRefConfigWidget;
class HLFrameSelectorTimePeriodicConfig;
class QLabel;
class QSplitter;

// A change of one length of a periodic frame selector, a snapshot edit of the length's stored form (the selector
// takes it by assign). The text (source and context) gets the selector's display name. No effect for the length it
// has. GUI thread only.
class HLFrameSelectorTimePeriodicParamOp : public HLFrameSelectorSnapshotOp
{
public:
    // The edited length of the selector.
    using Param = HLConfigPointTimeParam *(HLFrameSelectorTimePeriodicConfig::*)() const;

    HLFrameSelectorTimePeriodicParamOp(const HLConfigFrameSelector *selector, const HLConfigPointTimeParam &before,
                                       const HLConfigPointTimeParam &after, Param param, const char *text);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;

private:
    HLConfigPointTimeParam *findParam(HLConfig *target, AcqError &err) const;

    Param m_param;
};

class HLFrameSelectorTimePeriodicDurationOp final : public HLFrameSelectorTimePeriodicParamOp
{
public:
    HLFrameSelectorTimePeriodicDurationOp(const HLConfigFrameSelector *selector, const HLConfigPointTimeParam &before,
                                          const HLConfigPointTimeParam &after);
};

class HLFrameSelectorTimePeriodicPeriodOp final : public HLFrameSelectorTimePeriodicParamOp
{
public:
    HLFrameSelectorTimePeriodicPeriodOp(const HLConfigFrameSelector *selector, const HLConfigPointTimeParam &before,
                                        const HLConfigPointTimeParam &after);
};

// Turns the changes of one length editor into Op on the selector, run by the global tracker.
template <class Op> class HLFrameSelectorTimePeriodicOpExecutor final : public HLConfigPointTimeParamChangeOpExecutor
{
public:
    explicit HLFrameSelectorTimePeriodicOpExecutor(HLConfigFrameSelector *selector)
        : m_selector(selector)
    {}

    void execChange(const HLConfigPointTimeParamChange &change) override;

private:
    QPointer<HLConfigFrameSelector> m_selector;
};

using HLFrameSelectorTimePeriodicDurationOpExecutor =
    HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicDurationOp>;
using HLFrameSelectorTimePeriodicPeriodOpExecutor =
    HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicPeriodOp>;

// "TimePeriodic": the input channels over "Frame duration" and "Frame period". The splitter is kept as
// "InChSplitterState" of the module editors' view state. GUI thread only.
class HLFrameSelectorTimePeriodicConfigWidget final : public HLFrameSelectorParamWidget
{
    Q_OBJECT
public:
    HLFrameSelectorTimePeriodicConfigWidget(QWidget *parent, HLConfigFrameSelector *selector, bool editEnabled);
    ~HLFrameSelectorTimePeriodicConfigWidget() override;

    QSplitter *inChSplitter() const { return m_splitter; }
    HLFrameSelectorInputRefConfigWidget *input() const { return m_input; }
    HLPointTimeConfigWidget *duration() const { return m_duration; }
    HLPointTimeConfigWidget *period() const { return m_period; }

    void retranslateUi() override;

private:
    QSplitter *m_splitter;
    HLFrameSelectorInputRefConfigWidget *m_input;
    QLabel *m_durationLabel;
    QLabel *m_periodLabel;
    HLPointTimeConfigWidget *m_duration;
    HLPointTimeConfigWidget *m_period;
    std::unique_ptr<HLFrameSelectorTimePeriodicDurationOpExecutor> m_durationExec;
    std::unique_ptr<HLFrameSelectorTimePeriodicPeriodOpExecutor> m_periodExec;
};

#endif // HLFRAMESELECTORTIMEPERIODICCONFIGWIDGET_H
