#ifndef HLCONFIGTRANSDUCERTEDSACCESS_H
#define HLCONFIGTRANSDUCERTEDSACCESS_H

#include "hl/config/hlconfigobject.h"

#include <functional>

namespace Acq {
class TedsTransducer;
}
class HLBgTask;
class HLConfigDevice;
class HLErrorTracker;

// The background task that reads one channel's TEDS on demand into target, attached by type id to the converter
// kinds that can read TEDS (HLPluginFamily<HLDataConverterPlugin>) from hlExecRegister(), so that their pages,
// above the engine, can start it. The task opens and closes the device itself, reports to errors (not owned)
// and deletes itself when it stops. GUI thread.
struct HLTedsReadTaskHook
{
    using Factory = std::function<HLBgTask *(HLConfigDevice *device, int channel, Acq::TedsTransducer *target,
                                             HLErrorTracker *errors)>;
};

// Whether the sensor data sheet (TEDS) of a converter's channel is read when a run initialises the device.
// Stored as {"ReadOnStart": bool}.
class HLConfigTransducerTEDSAccess : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTransducerTEDSAccess(HLConfig *root, QObject *parent = nullptr);
    HLConfigTransducerTEDSAccess(const HLConfigTransducerTEDSAccess &other, QObject *parent = nullptr);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    bool readTedsDataOnStart() const { return m_readOnStart; }
    bool operator==(const HLConfigTransducerTEDSAccess &other) const { return m_readOnStart == other.m_readOnStart; }
    bool operator!=(const HLConfigTransducerTEDSAccess &other) const { return !(*this == other); }

public slots:
    void setReadTedsDataOnStart(bool en);

private:
    bool m_readOnStart = false;
};

#endif // HLCONFIGTRANSDUCERTEDSACCESS_H
