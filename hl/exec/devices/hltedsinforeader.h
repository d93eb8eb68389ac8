#ifndef HLTEDSINFOREADER_H
#define HLTEDSINFOREADER_H

#include "hl/core/hlbgtask.h"

#include <QCoreApplication>
#include <QList>
#include <QSharedPointer>

namespace Acq {
class Device;
class SensorTypeInfo;
class TedsTransducer;
} // namespace Acq
class HLConfigDevice;
class HLErrorTracker;

// One channel whose sensor data sheet (TEDS) is read into a sensor.
struct HLTedsInfoReadItem
{
    int channel = 0;                                  // device ADC channel, also its index among the configured ones
    Acq::TedsTransducer *target = nullptr;            // not owned
    const Acq::SensorTypeInfo *currentType = nullptr; // when set, the TEDS must name a type of its family
};

// Reads the TEDS of a set of channels of an open device into their sensors. Every failure goes to the tracker;
// one channel's failure does not stop the others. Runs on the caller's thread; nobody else uses the device.
class HLTedsInfoReader
{
    Q_DECLARE_TR_FUNCTIONS(HLTedsInfoReader)
public:
    // deviceConfig (may be null) only names the device and its channels in messages.
    HLTedsInfoReader(HLConfigDevice *deviceConfig, const QList<HLTedsInfoReadItem *> &items);

    void read(Acq::Device *device, HLErrorTracker *errors, const HLCancelIndicator *cancel) const;

private:
    QString channelName(int ch) const;

    HLConfigDevice *m_deviceConfig;
    QList<HLTedsInfoReadItem *> m_items;
};

// Opens the device of a configured device, reads one channel's TEDS into target and closes the device again.
// Messages go to errors (not owned, cleared at the start); the first becomes the task's status error.
class HLTedsInfoReadTask : public HLBgTask
{
    Q_OBJECT
public:
    HLTedsInfoReadTask(HLConfigDevice *deviceConfig, int channel, Acq::TedsTransducer *target, HLErrorTracker *errors);

protected:
    bool protStart() override;

private:
    HLConfigDevice *m_deviceConfig;
    HLTedsInfoReadItem m_item;
    HLErrorTracker *m_errors;
};

#endif // HLTEDSINFOREADER_H
