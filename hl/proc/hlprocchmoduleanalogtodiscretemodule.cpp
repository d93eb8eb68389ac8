/*
 * Turns each analog input into a discrete signal of one bit per sample by comparing against two
 * thresholds. createChannelInstance copies the thresholds and the start level out of the config
 * once, and from then on the instance works on its own copies. Only m_state passes from one block
 * to the next, so the blocks of an input must arrive in time order.
 */
#include "hl/proc/hlprocchmoduleanalogtodiscretemodule.h"

#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"

namespace {
// One input: each analog block becomes a discrete block of the same samples, packed from bit 0.
class HLProcChModuleAnalogToDiscreteChInst final : public HLProcChModuleChInstance
{
public:
    HLProcChModuleAnalogToDiscreteChInst(const HLConfigProcChModule *config, double upper, double lower, bool state,
                                         QObject *parent)
        : HLProcChModuleChInstance(config, parent)
        , m_upper(upper)
        , m_lower(lower)
        , m_state(state)
    {}

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        // A block of another data type fails the cast and is dropped without output, leaving
        // m_state as it was.
        const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
        if (!data)
            return;
        const qint32 n = data->count();
        // The size is rounded up, so 9 samples take 2 bytes. The bytes must start at zero because
        // the loop only ORs bits in.
        QByteArray bits((n + 7) / 8, '\0');
        const double *x = data->samples().constData();
        auto *out = reinterpret_cast<quint8 *>(bits.data());
        bool state = m_state;
        // One threshold per sample, strict comparisons: a sample on a threshold or a NaN never switches.
        for (qint32 i = 0; i < n; ++i) {
            // Between the thresholds the level holds. With 3.0 and 1.0 from low, the samples 0,
            // 3.5, 2, 0.5 give 0, 1, 1, 0.
            if (state)
                state = !(x[i] < m_lower);
            else
                state = x[i] > m_upper;
            // Sample 10 lands in byte 1, bit 2.
            out[i >> 3] |= quint8(quint8(state) << (i & 7));
        }
        m_state = state;
        sendData(QSharedPointer<HLChannelDiscreteData>::create(data->firstTime(), data->dt(), bits, n, 0));
    }

private:
    const double m_upper;
    const double m_lower;
    bool m_state;
};
} // namespace

HLProcChModuleAnalogToDiscreteModule::HLProcChModuleAnalogToDiscreteModule(HLConfigProcChModule *config,
                                                                           QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleAnalogToDiscreteModule::~HLProcChModuleAnalogToDiscreteModule() = default;

HLProcChModuleChInstance *HLProcChModuleAnalogToDiscreteModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                                                      HLConfigChannel *channel,
                                                                                      const QList<HLConfigChannel *> &)
{
    const auto *module = qobject_cast<HLProcChModuleAnalogToDiscreteConfig *>(config);
    // A config of another class makes module null, which ends in the same fallback as a channel
    // without settings.
    const HLProcChModuleAnalogToDiscreteChannelConfig *settings =
        module ? module->channelsConfig()->channelConfig(channel) : nullptr;
    // The settings follow the input, so every input has them; a new channel's defaults otherwise.
    if (!settings)
        return new HLProcChModuleAnalogToDiscreteChInst(config, 3.0, 1.0, false, this);
    return new HLProcChModuleAnalogToDiscreteChInst(config, settings->upperThreshold(), settings->lowerThreshold(),
                                                    settings->initValue(), this);
}
