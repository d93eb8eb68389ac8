#ifndef ACQDEVADCSEQBASECONFIG_H
#define ACQDEVADCSEQBASECONFIG_H

#include "acq/devices/adc/acqdevadcconfig.h"

namespace Acq {

// ADC item with a channel enable mask and requested ADC and channel frequencies. Setters store the value
// only; DeviceConfig::update recomputes the resulting frequencies.
class DevAdcSeqBaseConfig : public DevAdcConfig
{
    Q_OBJECT
public:
    explicit DevAdcSeqBaseConfig(const DevAdcInfo *info);
    DevAdcSeqBaseConfig(const DevAdcSeqBaseConfig &other);

    double adcFreq() const override { return m_resAdcFreq; }
    double adcChFreq() const override { return m_resChFreq; }
    bool adcChEnabled(int ch) const override;

    // Moves the requested pair to the nearest pair the model achieves. Called by protUpdate only (so under the
    // conditions of DevAdcConfig::protUpdate), after the enabled list was rebuilt: *adcFreq comes in as the request
    // limited to (0, adcFreqMax] (adcFreqDefault without a request), *chFreq as the requested channel frequency or,
    // with "use maximum" or no request, *adcFreq. Both go out as the achievable values, *chFreq not above what
    // *adcFreq gives each enabled channel; the model may use the maker library's searches. It changes no setting
    // and emits nothing (protUpdate compares the result with the previous one and signals the change); a model may
    // keep mutable derived values it computes on the way (MBX395: the filter output).
    virtual void adcAdjustFreq(double *adcFreq, double *chFreq) const = 0;

    double adcReqFreq() const { return m_reqAdcFreq; }
    double adcReqChFreq() const { return m_reqChFreq; }
    bool adcUseMaxChFreq() const { return m_useMaxChFreq; }
    quint32 adcChMask() const { return m_chMask; }

    static const QLatin1String &freqAdcKey();
    static const QLatin1String &freqChKey();
    static const QLatin1String &useMaxFreqChKey();

public slots:
    void adcSetChEnabled(int ch_num, bool en);
    void adcSetFreq(double freq);
    void adcSetChFreq(double ch_freq);
    void adcSetUseMaxChFreq(bool en);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

    virtual void protChSave(int ch, QJsonObject &obj) const = 0;
    virtual void protChLoad(int ch, const QJsonObject &obj) = 0;
    virtual void protChSetDefault(int ch) = 0;

private:
    double m_reqAdcFreq;
    double m_reqChFreq = 0;
    bool m_useMaxChFreq = true;
    quint32 m_chMask = 0;
    double m_resAdcFreq;
    double m_resChFreq;
};

} // namespace Acq

#endif // ACQDEVADCSEQBASECONFIG_H
