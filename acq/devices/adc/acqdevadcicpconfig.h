#ifndef ACQDEVADCICPCONFIG_H
#define ACQDEVADCICPCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QPointer>
#include <QVector>

namespace Acq {

class DevAdcInfo;
class DevAdcICPSensorRoutUpdater;

// ICP settings of the ADC channels (key "ICP"): ICP mode and source current come from the model, the sensor
// output resistance is typed in or supplied by an updater of an attached sensor.
class DevAdcICPConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevAdcICPConfig(const DevAdcInfo *info);
    DevAdcICPConfig(const DevAdcICPConfig &other);

    QString key() const override;

    virtual bool adcICPChICPSupport(int ch) const = 0;
    virtual bool adcICPChExtSupport(int ch) const = 0;
    // Source current of the channel, mA.
    virtual double adcICPChISrcValue(int ch) const = 0;

    int adcICPChannelsCnt() const { return m_chs.size(); }
    double adcICPChSensorROut(int ch) const;
    DevAdcICPSensorRoutUpdater *adcICPChSensorROutUpdater(int ch) const;
    // Pushes the channel's source current to its updater (ch < 0: every channel), then reports the change.
    void notifyISrcValChanged(int ch);

    static QString icpKey();
    static const QLatin1String &rOutKey();

signals:
    void adcICPChISrcValChanged(int ch);
    void adcICPChSensorROutChanged(int ch);
    void adcICPChICPSupportChanged(int ch);

public slots:
    void adcICPChSetSensorROut(int ch, double rout);
    void adcICPChSetSensorROutUpdater(int ch, Acq::DevAdcICPSensorRoutUpdater *updater);
    void onRSensorChanged();

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protUpdateInfo(const DeviceTypeInfo *info) override;
    void protUpdateConfig(const DeviceConfig *cfg) override;

    const DevAdcInfo *adcInfo() const { return m_info; }

private:
    struct ChEntry
    {
        QPointer<DevAdcICPSensorRoutUpdater> updater;
        double rOut = 0;
    };

    bool validCh(int ch) const { return ch >= 0 && ch < m_chs.size(); }
    int adcICPChannelIndexOf(const DevAdcICPSensorRoutUpdater *updater) const;
    void refreshCh(int ch);
    void resizeChannels(int cnt);

    const DevAdcInfo *m_info;
    QVector<ChEntry> m_chs;
};

} // namespace Acq

#endif // ACQDEVADCICPCONFIG_H
