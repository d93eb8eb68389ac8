#ifndef ACQDEVADCICPSENSORROUTUPDATER_H
#define ACQDEVADCICPSENSORROUTUPDATER_H

#include <QObject>

namespace Acq {

// Supplies the output resistance of an intelligent sensor on an ICP channel for the channel's source current.
class DevAdcICPSensorRoutUpdater : public QObject
{
    Q_OBJECT
public:
    explicit DevAdcICPSensorRoutUpdater(QObject *parent = nullptr);

    virtual double sensorROut(double isrc_ma) const = 0;

signals:
    void rOutChanged(double rout);

public slots:
    void iSrcUpdate(double isrc_ma) { iSrcChanged(isrc_ma); }

protected:
    virtual void iSrcChanged(double isrc_ma) = 0;
};

} // namespace Acq

#endif // ACQDEVADCICPSENSORROUTUPDATER_H
