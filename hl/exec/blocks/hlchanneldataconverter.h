#ifndef HLCHANNELDATACONVERTER_H
#define HLCHANNELDATACONVERTER_H

#include <QCoreApplication>
#include <QString>

class HLChannelData;
class HLConfigChannel;
class HLConfigChannelDataConverter;
class HLErrorTracker;

namespace Acq {
class Sensor;
}

// The run-time side of one converter of a channel's chain: rewrites the channel's analog blocks in place.
// Copies everything it needs from its configuration when it is made; later edits do not reach it.
class HLChannelDataConverter
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelDataConverter)
public:
    // Takes the owner channel of config (none for a converter of a dictionary item's chain; the list that
    // collects it then gives it the channel being built).
    explicit HLChannelDataConverter(const HLConfigChannelDataConverter *config);
    explicit HLChannelDataConverter(HLConfigChannel *owner);
    HLChannelDataConverter(const HLChannelDataConverter &) = delete;
    HLChannelDataConverter &operator=(const HLChannelDataConverter &) = delete;
    virtual ~HLChannelDataConverter();

    // The sensor the converter drives, or null. Asked in the device's initialisation, before the start.
    virtual Acq::Sensor *sensor() const;
    // Converts one analog block in place (detaching its shared samples at most once). Called on the
    // scheme's thread only, one block at a time, after the previous converter of the list; no lock held.
    // Problems go to errors (never null) and never stop the caller: the block keeps what it holds.
    virtual void process(HLChannelData &block, HLErrorTracker *errors) = 0;
    // The channel's data stream is broken; the next block does not follow the previous one. Same thread.
    virtual void segmentBreak();
    // True for a converter that works on the device's receiver thread when it leads its channel's list: the
    // receiver then runs process and segmentBreak there, before the blocks are emitted, and the scheme's
    // thread skips it.
    virtual bool runsOnReceiverThread() const { return false; }

    HLConfigChannel *owner() const { return m_owner; }
    // The owner's name for messages, or a fixed text when there is no owner.
    QString ownerName() const;

protected:
    // The samples of an analog block, detached, with their count; null for other blocks.
    static double *analogSamples(HLChannelData &block, int &count);
    // Replaces every sample of an analog block by value.convert(sample); other blocks pass unchanged.
    template <class Value> static void convertSamples(HLChannelData &block, const Value &value)
    {
        int count = 0;
        double *v = analogSamples(block, count);
        for (int i = 0; i < count; ++i)
            v[i] = value.convert(v[i]);
    }

private:
    friend class HLChannelDataConverterList;
    HLConfigChannel *m_owner;
};

// A plain value conversion used inside run-time converters (current shunt, resistance thermometer, ...).
class HLDataConverter
{
public:
    virtual ~HLDataConverter();
    // Called per sample on the scheme's thread; must not allocate or lock.
    virtual double convert(double value) const = 0;
};

#endif // HLCHANNELDATACONVERTER_H
