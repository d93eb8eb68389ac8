#ifndef HLTIMEFORMATINTERVALSCOUNTCONFIG_H
#define HLTIMEFORMATINTERVALSCOUNTCONFIG_H

#include "acq/core/acqunit.h"
#include "hl/config/timeformats/hlconfigtimeformatparams.h"

// Parameters of the intervals-count time format: the time unit counted ("TimeUnit" {"UnitID"}).
class HLTimeFormatIntervalsCountConfig : public HLConfigTimeFormatParams
{
    Q_OBJECT
public:
    explicit HLTimeFormatIntervalsCountConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLTimeFormatIntervalsCountConfig() override;

    // Microsecond, millisecond, second, minute, hour.
    static QList<const Acq::Unit *> timeUnits();

    const HLTimeFormatPlugin *plugin() const override;
    HLConfigTimeFormatParams *clone() const override;
    bool isEqual(const HLConfigTimeFormatParams &other) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

    const Acq::Unit &timeUnit() const { return *m_unit; }

public slots:
    // Only the units of timeUnits are taken.
    void setTimeUnit(const Acq::Unit &unit);

private:
    const Acq::Unit *m_unit;
};

#endif // HLTIMEFORMATINTERVALSCOUNTCONFIG_H
