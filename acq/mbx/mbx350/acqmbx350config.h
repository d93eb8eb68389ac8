/*
 * Declares the MBX350 configuration and its model-specific items. The ADC item supplies the rate
 * table and the channel limits, while the ICP item answers what the inputs support. The
 * configuration object creates the items, owns them as their Qt parent and exposes each through
 * both a general and a typed accessor.
 */
#ifndef ACQMBX350CONFIG_H
#define ACQMBX350CONFIG_H

#include "acq/mbx/mbx340/acqmbx340config.h"

namespace Acq {

// Has no range setting: the inherited range number is 0 for every channel, matching the single
// range of the type.
class MBX350AdcConfig : public MBXIcpAdcConfig
{
    Q_OBJECT
public:
    MBX350AdcConfig();
    MBX350AdcConfig(const MBX350AdcConfig &other) = default;

    int adcAvailableChCnt() const override;
    double freqByCode(int code) const override;
};

// Every channel supplies ICP sensors; the extended features follow the board revision.
class MBX350AdcICPConfig : public MBX340AdcICPConfig
{
    Q_OBJECT
public:
    MBX350AdcICPConfig();
    MBX350AdcICPConfig(const MBX350AdcICPConfig &other) = default;

    bool adcICPChICPSupport(int ch) const override;
    bool adcICPChExtSupport(int ch) const override;

protected:
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    // Starts true like the default type information, then follows protUpdateInfo(); copying an
    // item carries it along.
    bool m_rev2 = true;
};

class MBX350Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX350Config(QObject *parent = nullptr);
    MBX350Config(const MBX350Config &other);

    DevAdcConfig *adcConfig() const override;
    DevAdcICPConfig *adcICPConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX350AdcConfig *mbx350AdcConfig() const { return m_adc; }
    MBX350AdcICPConfig *mbx350ICPConfig() const { return m_icp; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    // The three pointers are set once in the constructors and stay valid for the life of the
    // configuration.
    MBX350AdcConfig *m_adc;
    MBX350AdcICPConfig *m_icp;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX350CONFIG_H
