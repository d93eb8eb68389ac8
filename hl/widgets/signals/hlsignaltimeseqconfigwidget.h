#ifndef HLSIGNALTIMESEQCONFIGWIDGET_H
#define HLSIGNALTIMESEQCONFIGWIDGET_H

#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/signals/hlsignallistconfigwidget.h"
#include "hl/widgets/signals/hlsignalpointsmodel.h"

#include <QPointer>

using HLSignalTimeSeqStepParamDuration = HLSignalTimeColumn<Acq::AnalogSignalTimeSeqConfig::Step>;

// The steps of a time sequence as table rows ("Duration", "Signal"), in the configuration's order: it follows every
// announcement of the list (added, removed, moved, rebuilt), so it never holds a stale step. The signal cell opens the
// signal dialog (HLDacSyncSignalDelegate); columns write through the editor's submit. GUI thread only.
class HLSignalTimeSeqStepsModel final : public TableParamsModel<const Acq::AnalogSignalTimeSeqConfig::Step>
{
public:
    using Config = Acq::AnalogSignalTimeSeqConfig;
    using Step = Config::Step;

    explicit HLSignalTimeSeqStepsModel(HLSignalListSubmit<Config> submit, QObject *parent = nullptr);

    const Acq::Unit &timeUnit() const { return *m_timeUnit; }
    // channel and valueDescr (not owned, may be null) go to the step signals' dialog with plugins.
    void setStepsConfig(Config *config, const HLConfigChannel *channel, const HLConfigChannelDataDescr *valueDescr,
                        const HLSignalPlugin::Family::List &plugins);
    void setTimeUnit(const Acq::Unit &unit);
    // The row the next removal is expected at (the editor removes by row): found at once there.
    void expectRemoval(int row) { m_removalHint = row; }

    void onAppend(const Step *step);
    void onRemoved(const Step *step);
    void onMoved();
    void onReconstructed();

private:
    bool write(const Step *step, const QString &key, std::function<void(Config &, int)> change);

    HLSignalListSubmit<Config> m_submit;
    QPointer<Config> m_config;
    HLSignalTimeSeqStepParamDuration *m_duration = nullptr;
    const Acq::Unit *m_timeUnit = &Acq::Units::Time::ms();
    int m_removalHint = -1;
};

// The editor of a time sequence: its steps (duration, signal of any analog kind) in a table; "Add step" opens the
// signal dialog and appends the chosen signal for 1000 ms, "Remove steps" removes the selected rows.
class HLSignalTimeSeqConfigWidget final : public HLSignalListConfigWidget
{
    Q_OBJECT
public:
    HLSignalTimeSeqConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                                const HLConfigChannelDataDescr *valueDescr, bool editEnabled);

    HLSignalTimeSeqStepsModel *stepsModel() const { return m_model; }

public slots:
    void addNewStep();
    void removeSteps() { removeSelectedRows(); }
    void selectSteps(int first_idx, int last_idx) { selectRows(first_idx, last_idx); }

protected:
    void removeRow(int row) override;
    void applyTimeUnit(const Acq::Unit &unit) override { m_model->setTimeUnit(unit); }

private:
    const HLConfigChannel *m_channel;
    const HLConfigChannelDataDescr *m_valueDescr;
    // A child: it outlives the view, which the frame's destructor still reads.
    HLSignalTimeSeqStepsModel *m_model;
};

#endif // HLSIGNALTIMESEQCONFIGWIDGET_H
