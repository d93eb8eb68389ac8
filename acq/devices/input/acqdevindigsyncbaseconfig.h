/*
 * Holds a 32-bit channel mask and two frequencies, the requested one and the one reported by
 * inDigFreq(), for a digital input configuration. Input counts as enabled as soon as one mask bit
 * is set. Derived classes supply the rounding to an achievable frequency, and per-channel save and
 * load hooks take a channel number with a JSON object.
 */
#ifndef ACQDEVINDIGSYNCBASECONFIG_H
#define ACQDEVINDIGSYNCBASECONFIG_H

#include "acq/devices/input/acqdevindigconfig.h"

namespace Acq {

// Streamed digital input with a channel enable mask and a requested frequency.
class DevInDigSyncBaseConfig : public DevInDigConfig
{
    Q_OBJECT
public:
    explicit DevInDigSyncBaseConfig(const DevInDigInfo *info);
    DevInDigSyncBaseConfig(const DevInDigSyncBaseConfig &other);

    bool inDigSyncEnabled() const override { return m_chMask != 0; }
    bool inDigChEnabled(int ch) const override;
    void inDigSetChEnabled(int ch, bool en) override;
    double inDigFreq() const override { return m_resFreq; }

    // Moves the frequency to the nearest achievable one.
    virtual void inDigAdjustFreq(double *freq) const = 0;

    double inDigReqFreq() const { return m_reqFreq; }
    quint32 inDigChMask() const { return m_chMask; }

public slots:
    void inDigSetFreq(double val);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

    virtual void protChSave(int ch, QJsonObject &obj) const;
    virtual void protChLoad(int ch, const QJsonObject &obj);

private:
    double freqDefault() const;
    double freqMax() const;

    double m_reqFreq;
    quint32 m_chMask = 0;
    // Kept apart from m_reqFreq, so the reported frequency can differ from the requested one.
    double m_resFreq;
};

} // namespace Acq

#endif // ACQDEVINDIGSYNCBASECONFIG_H
