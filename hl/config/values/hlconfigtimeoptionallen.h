#ifndef HLCONFIGTIMEOPTIONALLEN_H
#define HLCONFIGTIMEOPTIONALLEN_H

#include "acq/core/acqunit.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/core/hlreltime.h"

// An on/off time span with the time unit it is shown and entered in: "Enabled", "TimeLen", "Format".
class HLConfigTimeOptionalLen : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigTimeOptionalLen(HLConfig *root, HLRelTime defaultLen, const Acq::Unit &timeUnit, bool defaultEnabled,
                            QObject *parent = nullptr);
    HLConfigTimeOptionalLen(HLConfig *root, HLRelTime defaultLen, bool defaultEnabled, QObject *parent = nullptr);
    HLConfigTimeOptionalLen(const HLConfigTimeOptionalLen &other, QObject *parent = nullptr);
    ~HLConfigTimeOptionalLen() override;

    HLConfigTimeOptionalLen &operator=(const HLConfigTimeOptionalLen &other);
    bool operator==(const HLConfigTimeOptionalLen &other) const;
    bool operator!=(const HLConfigTimeOptionalLen &other) const { return !(*this == other); }

    // The length when enabled, else 0.
    HLRelTime timeLen() const;
    HLRelTime lenValue() const { return m_len; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setLenValue(qint64 fractCnt);
    void setLenTimeUnit(const Acq::Unit &unit);
    const Acq::Unit &lenTimeUnit() const;
    HLConfigTimeOptionalLenFormat *format() const { return m_format; }

    // The length in its time unit (6 significant digits, default locale), a blank and the unit's symbol.
    QString displayText() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void timeFormatChanged();

private:
    void connectFormat();

    bool m_enabled;
    HLRelTime m_len;
    HLConfigTimeOptionalLenFormat *m_format;
};

#endif // HLCONFIGTIMEOPTIONALLEN_H
