/*
 * Declares the parameters of the absolute date-time kind, whose one setting is a pointer to a
 * shared standard format.
 */
#ifndef HLTIMEFORMATABSDATETIMECONFIG_H
#define HLTIMEFORMATABSDATETIMECONFIG_H

#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hlconfigtimeformatparams.h"

// Parameters of the absolute date-time format: the standard pattern ("DateTimeStdFmt").
class HLTimeFormatAbsDateTimeConfig : public HLConfigTimeFormatParams
{
    Q_OBJECT
public:
    explicit HLTimeFormatAbsDateTimeConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLTimeFormatAbsDateTimeConfig() override;

    // Full date and time, full time.
    static QList<const HLConfigStdAbsDateTimeFormat *> dateTimeFormats();

    const HLTimeFormatPlugin *plugin() const override;
    HLConfigTimeFormatParams *clone() const override;
    bool isEqual(const HLConfigTimeFormatParams &other) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

    const HLConfigStdAbsDateTimeFormat *dateTimeFormat() const { return m_fmt; }

public slots:
    // Ignores null, the current format and a pointer that is not in dateTimeFormats(); otherwise
    // stores it and marks the object modified.
    void setDateTimeFormat(const HLConfigStdAbsDateTimeFormat *fmt);

private:
    // Set by the constructor and compared by address in isEqual, so it must point at the shared
    // instance, not a copy.
    const HLConfigStdAbsDateTimeFormat *m_fmt;
};

#endif // HLTIMEFORMATABSDATETIMECONFIG_H
