#include "hl/proc/hlprocchmodulelogicalnot.h"

namespace {
class HLProcChModuleLogicalNotChannelInst final : public HLProcChModuleChInstance
{
public:
    using HLProcChModuleChInstance::HLProcChModuleChInstance;

    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (const auto *data = dynamic_cast<const HLChannelDiscreteData *>(block.data())) {
            sendData(QSharedPointer<HLChannelDiscreteData>::create(data->firstTime(), data->dt(), inverted(*data),
                                                                   data->count(), 0));
        } else if (const auto *event = dynamic_cast<const HLChannelEventData *>(block.data())) {
            sendData(QSharedPointer<HLChannelEventData>::create(event->lastTime(), !event->state(), event->changed()));
        }
    }

private:
    // The block's samples inverted, from bit 0 of the first byte; the bits past the last sample stay 0.
    static QByteArray inverted(const HLChannelDiscreteData &data)
    {
        const qint32 n = qMax(data.count(), 0);
        const qint32 bytes = (n + 7) / 8;
        QByteArray out(bytes, '\0');
        const QByteArray &in = data.bits();
        const auto *src = reinterpret_cast<const quint8 *>(in.constData());
        auto *dst = reinterpret_cast<quint8 *>(out.data());
        const qint32 size = in.size();
        const qint32 first = data.bitOffset() >> 3;
        const int shift = data.bitOffset() & 7;
        for (qint32 i = 0; i < bytes; ++i) {
            const qint32 at = first + i;
            unsigned v = at < size ? src[at] : 0u;
            if (shift) {
                v >>= shift;
                if (at + 1 < size)
                    v |= unsigned(src[at + 1]) << (8 - shift);
            }
            dst[i] = quint8(~v);
        }
        if (n & 7)
            dst[bytes - 1] &= quint8((1u << (n & 7)) - 1);
        return out;
    }
};
} // namespace

HLProcChModuleLogicalNot::HLProcChModuleLogicalNot(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    createChInstances(config);
}

HLProcChModuleLogicalNot::~HLProcChModuleLogicalNot() = default;

HLProcChModuleChInstance *HLProcChModuleLogicalNot::createChannelInstance(HLConfigProcChModule *config, int,
                                                                          HLConfigChannel *,
                                                                          const QList<HLConfigChannel *> &)
{
    return new HLProcChModuleLogicalNotChannelInst(config, this);
}
