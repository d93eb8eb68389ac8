/*
 * Reduces analog blocks to single values through the subclass's frameValue. The static helpers
 * read the frame size and interval from the configuration beforehand, so processData needs only
 * its two constants.
 */
#include "hl/proc/hlprocchmoduleframeinst.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"

HLProcChModuleFrameInst::HLProcChModuleFrameInst(const HLConfigProcChModule *config, qint32 frameSize,
                                                 HLRelTime outInterval, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_frameSize(frameSize)
    , m_outInterval(outInterval)
{}

HLProcChModuleFrameInst::~HLProcChModuleFrameInst() = default;

qint32 HLProcChModuleFrameInst::frameSizeOf(const HLConfigChannel *input)
{
    const HLConfigChannelDataDescr *descr = input ? input->dataDescr() : nullptr;
    const HLConfigChannelDataFrameDescr *frame = descr ? descr->frameDescr() : nullptr;
    return frame ? frame->frameSize() : -1;
}

HLRelTime HLProcChModuleFrameInst::outIntervalOf(const QList<HLConfigChannel *> &outputs)
{
    const HLConfigChannel *out = outputs.value(0);
    const HLConfigChannelDataDescr *descr = out ? out->dataDescr() : nullptr;
    // An empty output list or a missing description gives the interval of -1 s.
    return HLRelTime::fromSecs(descr ? descr->dx() : -1.0);
}

void HLProcChModuleFrameInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
    if (!data)
        return;
    const qint32 n = data->count();
    // The test for n < 1 is needed on its own: with a frame size of -1, an empty block would pass
    // the second test (0 < -1 is false) and reach frameValue. A block longer than the frame is
    // handed over whole.
    if (n < 1 || n < m_frameSize)
        return;
    sendData(QSharedPointer<HLChannelAnalogData>::create(data->endTime(), m_outInterval, frameValue(data->samples())));
}
