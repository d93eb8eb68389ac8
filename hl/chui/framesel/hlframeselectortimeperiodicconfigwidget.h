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

// A change of one length of a periodic frame selector: exec assigns the new value, undo the old one. Never
// merges. GUI thread only.
class HLFrameSelectorTimePeriodicParamOp : public HLFrameSelectorSpecOp
{
public:
    HLFrameSelectorTimePeriodicParamOp(const HLConfigFrameSelector *selector, const HLConfigPointTimeParam &before,
                                       const HLConfigPointTimeParam &after);
    ~HLFrameSelectorTimePeriodicParamOp() override;

    bool hasEffect() const override;

protected:
    void execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) override;
    void undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) override;
    // The edited length of the selector.
    virtual HLConfigPointTimeParam *param(HLFrameSelectorTimePeriodicConfig *selector) const = 0;

private:
    void apply(HLConfigFrameSelector *selector, const HLConfigPointTimeParam &value, AcqError &err);

    std::unique_ptr<HLConfigPointTimeParam> m_before;
    std::unique_ptr<HLConfigPointTimeParam> m_after;
};

class HLFrameSelectorTimePeriodicDurationOp final : public HLFrameSelectorTimePeriodicParamOp
{
    Q_DECLARE_TR_FUNCTIONS(HLFrameSelectorTimePeriodicConfigWidget)
public:
    using HLFrameSelectorTimePeriodicParamOp::HLFrameSelectorTimePeriodicParamOp;
    QString description() const override;

protected:
    HLConfigPointTimeParam *param(HLFrameSelectorTimePeriodicConfig *selector) const override;
};

class HLFrameSelectorTimePeriodicPeriodOp final : public HLFrameSelectorTimePeriodicParamOp
{
    Q_DECLARE_TR_FUNCTIONS(HLFrameSelectorTimePeriodicConfigWidget)
public:
    using HLFrameSelectorTimePeriodicParamOp::HLFrameSelectorTimePeriodicParamOp;
    QString description() const override;

protected:
    HLConfigPointTimeParam *param(HLFrameSelectorTimePeriodicConfig *selector) const override;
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

using HLFrameSelectorTimePeriodicDurationOpExecutor = HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicDurationOp>;
using HLFrameSelectorTimePeriodicPeriodOpExecutor = HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicPeriodOp>;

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
