/*
 * Supplies a channel source, a channel and a data description with fixed answers, so channel
 * benchmarks need no device. A channel builds its description on the root of its source and uses
 * one id for all its texts. Links between channels come from a public list that the benchmark
 * fills itself.
 */
#ifndef BENCHCHANNELS_H
#define BENCHCHANNELS_H

// Analog device channels and their sources for the benchmarks of the channel graph and tables.

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelssource.h"

// The same for every channel: analog volts from -10 to 10, with a step of 0.001 s, which makes
// 1000 points per second.
class BenchDescr : public HLConfigChannelDataDescr
{
public:
    explicit BenchDescr(HLConfig *root)
        : HLConfigChannelDataDescr(root)
    {}
    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::analog(); }
    double maxValue() const override { return 10; }
    double minValue() const override { return -10; }
    const Acq::Unit &valueUnit() const override { return Acq::Units::Voltage::V(); }
    const Acq::Unit &dxUnit() const override { return Acq::Units::Time::s(); }
    double dx() const override { return 0.001; }
};

class BenchChannel : public HLConfigChannel
{
public:
    // The source must not be null, since its root is read here to build the description.
    BenchChannel(HLConfigChannelsSource *src, const QString &id)
        : HLConfigChannel(src)
        , m_descr(src->root())
        , m_id(id)
    {}
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
    // The description is a member of the channel, so the pointer is valid only as long as the
    // channel and must not be deleted. The cast removes the const that this const method puts on
    // the member.
    HLConfigChannelDataDescr *dataDescr() const override { return const_cast<BenchDescr *>(&m_descr); }
    QString typeKey() const override { return QStringLiteral("AdcCh"); }
    QString idText() const override { return m_id; }
    QString defaultName() const override { return m_id; }
    QString fullName() const override { return m_id; }
    bool isEnabled() const override { return true; }
    QList<HLConfigChannel *> inputChannels() const override { return inputs; }
    // Returned by inputChannels() as it stands; this class does not delete the channels in it.
    QList<HLConfigChannel *> inputs;

private:
    BenchDescr m_descr;
    QString m_id;
};

// A channel source of a given type and key; it holds the channels added to it.
class BenchSource : public HLConfigChannelsSource
{
public:
    BenchSource(HLConfig *root, const QString &type, const QString &key)
        : HLConfigChannelsSource(root)
        , m_type(type)
        , m_key(key)
    {}
    bool isEnabled() const override { return true; }
    QString typeKey() const override { return m_type; }
    QString sourceKey() const override { return m_key; }
    QString name() const override { return m_key; }

private:
    QString m_type;
    QString m_key;
};

#endif // BENCHCHANNELS_H
