/*
 * Applies a gain and an offset to analog blocks. The coefficients are read from the configuration
 * once, when a channel instance is built, and stay constant for its lifetime. Each analog block
 * then yields one output block of the same length, with nothing kept in between.
 */
#include "hl/proc/hlprocchmodulelineartransf.h"

#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"

namespace {
class HLProcChModuleLinearTransfChannelInst final : public HLProcChModuleChInstance
{
public:
    HLProcChModuleLinearTransfChannelInst(const HLConfigProcChModule *config, double k, double b, QObject *parent)
        : HLProcChModuleChInstance(config, parent)
        , m_k(k)
        , m_b(b)
    {}

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        // A null block fails the cast just like one of another kind; both are dropped without
        // output.
        const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
        if (!data)
            return;
        const qint32 n = data->count();
        QVector<double> y(n);
        const double *x = data->samples().constData();
        double *out = y.data();
        for (qint32 i = 0; i < n; ++i)
            out[i] = x[i] * m_k + m_b;
        sendData(QSharedPointer<HLChannelAnalogData>::create(data->firstTime(), data->dt(), y, data->flags()));
    }

private:
    const double m_k;
    const double m_b;
};
} // namespace

HLProcChModuleLinearTransf::HLProcChModuleLinearTransf(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleLinearTransf::~HLProcChModuleLinearTransf() = default;

HLProcChModuleChInstance *HLProcChModuleLinearTransf::createChannelInstance(HLConfigProcChModule *config, int,
                                                                            HLConfigChannel *,
                                                                            const QList<HLConfigChannel *> &)
{
    // Identity by default: with a configuration of another type the samples pass unchanged, since
    // x * 1 + 0 = x.
    double k = 1.0;
    double b = 0.0;
    if (const auto *module = qobject_cast<const HLProcChModuleLinearTransfConfig *>(config))
        module->effectiveCoefs(k, b);
    return new HLProcChModuleLinearTransfChannelInst(config, k, b, this);
}
