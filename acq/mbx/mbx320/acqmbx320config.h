/*
 * Declares the editable settings of an MBX320 and the module configuration that holds them. The
 * ADC item keeps plain fields and derives the channel frequency and the library flags from them on
 * request. The module configuration hands its items out both through the general interface and by
 * their concrete types.
 */
#ifndef ACQMBX320CONFIG_H
#define ACQMBX320CONFIG_H

#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/devices/acqdeviceconfig.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX320: the standard 32-channel settings plus synchronisation, zero measurement and
// processing options.
class MBX320AdcConfig : public DevAdcStdSeq32Config
{
    Q_OBJECT
public:
    // The values index the saved ids and are also written to the library handle as they are, so
    // they must not be renumbered.
    enum SyncMode { SyncInt = 0, SyncExtRise = 1, SyncExtFall = 2 };
    enum ZeroMeasMode { ZeroMeasOff = 0, ZeroMeasOnStart = 1, ZeroMeasOnOperation = 2 };
    Q_ENUM(ZeroMeasMode)

    static constexpr int maxBgChCnt = 128;

    MBX320AdcConfig();
    // Written by hand: a new field has to be added there too, or clones silently fall back to its
    // default.
    MBX320AdcConfig(const MBX320AdcConfig &other);

    bool adcExtSyncUsed() const override { return m_startMode != SyncInt || m_convMode != SyncInt; }
    int adcSampleSize() const override { return 4; }
    // Channel frequency: the ADC frequency over the enabled and the background channels.
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override;

    int startMode() const { return m_startMode; }
    int convMode() const { return m_convMode; }
    ZeroMeasMode zeroMeasMode() const { return m_zeroMode; }
    int bgChCnt() const { return m_bgChCnt; }
    bool adcCbrDisabled() const { return m_cbrDis; }
    bool adcRawCodeMode() const { return m_rawCode; }
    // Zero measured continuously by background channels.
    bool bgZeroMeasActive() const;
    // Processing flags of the library.
    quint32 procFlags() const;

signals:
    // Emitted by setBgChCnt just before configChanged, and only if the limited count differs from
    // the old one.
    void bgChCountChanged();

public slots:
    void setStartMode(int mode);
    void setConvMode(int mode);
    void setBgChCnt(int count);
    // May also raise the background channel count from 0 to 1.
    void setZeroMeasMode(Acq::MBX320AdcConfig::ZeroMeasMode mode);
    void adcSetCbrDisabled(bool dis);
    void adcSetRawCodeMode(bool raw);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_startMode = SyncInt;
    int m_convMode = SyncInt;
    // By default the zero offset is measured once before each start, which needs no background
    // channels.
    ZeroMeasMode m_zeroMode = ZeroMeasOnStart;
    // Kept within 0 and maxBgChCnt by both the setter and loading, which also keeps the cast to
    // quint8 in the module lossless.
    int m_bgChCnt = 0;
    bool m_cbrDis = false;
    // When set, the conversion to mA is left out; calibration is governed by m_cbrDis alone.
    bool m_rawCode = false;
};

class MBX320Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX320Config(QObject *parent = nullptr);
    MBX320Config(const MBX320Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX320AdcConfig *mbx320AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    // Both items are owned through their QObject parent and exist for the whole life of the
    // configuration.
    MBX320AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX320CONFIG_H
