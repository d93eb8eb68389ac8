/*
 * Integrates each analog input over time as a running sum of sample times step, one output sample
 * per input sample. The channel instance carries the sum and a started flag from block to block,
 * so the result depends on blocks arriving in order.
 */
#include "hl/proc/hlprocchmoduletimeintegrationmodule.h"

namespace {
class HLProcChModuleTimeIntegrationChInst final : public HLProcChModuleChInstance
{
public:
    using HLProcChModuleChInstance::HLProcChModuleChInstance;

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
        if (!data || data->count() < 1)
            return;
        const qint32 n = data->count();
        const double dt = data->sampleInterval();
        QVector<double> y(n);
        const double *x = data->samples().constData();
        double *out = y.data();
        double total = m_total;
        qint32 i = 0;
        // The first sample only marks the starting point. With a step of 0.5, samples 2, 4, 6 give
        // 0, 2, 5; a following block starting with 2 goes on at 6.
        if (!m_started) {
            m_started = true;
            out[i++] = total;
        }
        for (; i < n; ++i) {
            total = x[i] * dt + total;
            out[i] = total;
        }
        // Stored before sending, so the state is complete when consumers run.
        m_total = total;
        sendData(QSharedPointer<HLChannelAnalogData>::create(data->firstTime(), HLRelTime::fromSecs(dt), y));
    }
    // Clears only the flag; m_total is kept on purpose.
    void processSegmentBreak(const HLMapIndex &) override { m_started = false; }

private:
    bool m_started = false;
    double m_total = 0.0;
};
} // namespace

HLProcChModuleTimeIntegrationModule::HLProcChModuleTimeIntegrationModule(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleTimeIntegrationModule::~HLProcChModuleTimeIntegrationModule() = default;

HLProcChModuleChInstance *HLProcChModuleTimeIntegrationModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                                                     HLConfigChannel *,
                                                                                     const QList<HLConfigChannel *> &)
{
    return new HLProcChModuleTimeIntegrationChInst(config, this);
}
