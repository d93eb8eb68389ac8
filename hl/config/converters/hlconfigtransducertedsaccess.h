#ifndef HLCONFIGTRANSDUCERTEDSACCESS_H
#define HLCONFIGTRANSDUCERTEDSACCESS_H

#include "hl/config/hlconfigobject.h"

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
