/*
 * Computes the running average, maximum and minimum of each analog input, giving for each sample
 * the statistic of all samples so far. createChannelInstance turns the enabled parameters into an
 * ordered list of statistics, and the channel instance computes those and sends their blocks in
 * that same order. The totals and extremes live in the instance and are not reset by the code
 * here, so a run lasts as long as the instance.
 */
#include "hl/proc/hlprocchmoduletotalcurparams.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

namespace {
// The values also index the array of result vectors in processData, so they have to stay 0 to 2.
enum Statistic { Average, Maximum, Minimum };

class HLProcChModuleTotalCurParamsChannelInst final : public HLProcChModuleChInstance
{
public:
    // order: the enabled statistics in the order of the outputs.
    HLProcChModuleTotalCurParamsChannelInst(const HLConfigProcChModule *config, const QVector<Statistic> &order,
                                            HLRelTime outInterval, QObject *parent)
        : HLProcChModuleChInstance(config, parent)
        , m_order(order)
        , m_outInterval(outInterval)
        , m_avgEnabled(order.contains(Average))
        , m_maxEnabled(order.contains(Maximum))
        , m_minEnabled(order.contains(Minimum))
    {}

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
        if (!data || data->count() < 1)
            return;
        const qint32 n = data->count();
        const double *x = data->samples().constData();
        QVector<double> out[3];
        if (m_avgEnabled) {
            out[Average].resize(n);
            double *avg = out[Average].data();
            // Samples 2, 4, 9 give 2, 3, 5. Count and total cover the whole run, not just this
            // block.
            for (qint32 i = 0; i < n; ++i) {
                ++m_count;
                m_total += x[i];
                avg[i] = m_total / double(m_count);
            }
        }
        // Strict comparisons: the first sample of the run becomes both extremes whatever it is, a later NaN
        // never replaces one.
        if (m_maxEnabled) {
            out[Maximum].resize(n);
            double *max = out[Maximum].data();
            // A local copy, because the minimum below needs the same starting flag. Setting
            // m_haveValue here would make the minimum compare its first sample with the initial 0
            // and miss a run that stays above it.
            bool have = m_haveValue;
            for (qint32 i = 0; i < n; ++i) {
                if (!have || x[i] > m_maxValue)
                    m_maxValue = x[i];
                have = true;
                max[i] = m_maxValue;
            }
        }
        if (m_minEnabled) {
            out[Minimum].resize(n);
            double *min = out[Minimum].data();
            bool have = m_haveValue;
            for (qint32 i = 0; i < n; ++i) {
                if (!have || x[i] < m_minValue)
                    m_minValue = x[i];
                have = true;
                min[i] = m_minValue;
            }
        }
        // Only now, after both extremes have seen the first block.
        m_haveValue = true;
        HLChannelDataConstList list;
        // The enabled flags come from this same list, so each vector picked here has been filled
        // with n values. The blocks carry the interval of the output channel, not the step of the
        // input block.
        for (Statistic s : m_order)
            list << QSharedPointer<HLChannelAnalogData>::create(data->firstTime(), m_outInterval, out[s]);
        emit chDataReceived(list);
    }

private:
    const QVector<Statistic> m_order;
    const HLRelTime m_outInterval;
    const bool m_avgEnabled;
    const bool m_maxEnabled;
    const bool m_minEnabled;
    qint64 m_count = 0;
    double m_total = 0.0;
    double m_maxValue = 0.0;
    double m_minValue = 0.0;
    bool m_haveValue = false;
};
} // namespace

HLProcChModuleTotalCurParams::HLProcChModuleTotalCurParams(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    // Called from this constructor because a virtual call from the base class's constructor would
    // not reach the createChannelInstance below.
    createChInstances(config);
}

HLProcChModuleTotalCurParams::~HLProcChModuleTotalCurParams() = default;

HLProcChModuleChInstance *HLProcChModuleTotalCurParams::createChannelInstance(HLConfigProcChModule *config, int,
                                                                              HLConfigChannel *,
                                                                              const QList<HLConfigChannel *> &outputs)
{
    // Follows the order of the enabled parameters, which decides the order of the blocks sent.
    // Parameters with other ids are passed over.
    QVector<Statistic> order;
    for (const HLConfigProcChModuleCalcParam *param : config->enabledCalcParams()) {
        const QString id = param->plugin()->paramId();
        if (id == HLProcChModulePlugin::totalAvgParamId())
            order << Average;
        else if (id == HLProcChModulePlugin::totalMaxParamId())
            order << Maximum;
        else if (id == HLProcChModulePlugin::totalMinParamId())
            order << Minimum;
    }
    // Without a statistic there is no output to take the interval from, and nothing to compute.
    const HLConfigChannel *first = outputs.value(0);
    if (order.isEmpty() || !first)
        return nullptr;
    // The interval is read from the first output and used for all statistics of the instance.
    return new HLProcChModuleTotalCurParamsChannelInst(config, order, HLRelTime::fromSecs(first->dataDescr()->dx()),
                                                       this);
}
