/*
 * Declares a time format whose one setting is a choice among predefined relative-time patterns.
 * The configuration points at the chosen pattern instead of holding its text, so a pattern has to
 * outlive each configuration that refers to it. Copying, comparing, loading and saving go through
 * the HLConfigTimeFormatParams overrides.
 */
#ifndef HLTIMEFORMATRELATIVETIMECONFIG_H
#define HLTIMEFORMATRELATIVETIMECONFIG_H

#include "acq/core/acqunit.h"
#include "hl/config/timeformats/hlconfigtimeformatparams.h"

// A predefined pattern of relative times, e.g. "%h:%m:%s.%z".
class HLTimeFormatRelativeTimePredefFmt : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override;
    virtual QString pattern() const { return m_pattern; }
    // Calls the virtual pattern(), so an override of that method changes the axis labels too
    // unless this one is overridden as well.
    virtual QString axisLabelPattern() const { return pattern(); }

private:
    friend class HLTimeFormatRelativeTimePredefFmts;
    // Private, so a new pattern has to be built inside the friend class.
    HLTimeFormatRelativeTimePredefFmt(const char *id, const char *name, const char *pattern);

    QString m_id;
    // Keeps the pointer and not the characters, so the name must stay valid as long as the object,
    // as a string literal does.
    const char *m_name;
    QString m_pattern;
};

class HLTimeFormatRelativeTimePredefFmts
{
public:
    static const HLTimeFormatRelativeTimePredefFmt &hmsz();
    static const HLTimeFormatRelativeTimePredefFmt &hms();
    static const HLTimeFormatRelativeTimePredefFmt &dhms();
    static const HLTimeFormatRelativeTimePredefFmt &ms();
    static const HLTimeFormatRelativeTimePredefFmt &sz();
    // In the order offered.
    static QList<const HLTimeFormatRelativeTimePredefFmt *> all();
};

// Parameters of the relative-time format: the predefined pattern ("TimeStdFmt").
class HLTimeFormatRelativeTimeConfig : public HLConfigTimeFormatParams
{
    Q_OBJECT
public:
    explicit HLTimeFormatRelativeTimeConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLTimeFormatRelativeTimeConfig() override;

    const HLTimeFormatPlugin *plugin() const override;
    HLConfigTimeFormatParams *clone() const override;
    bool isEqual(const HLConfigTimeFormatParams &other) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

    const HLTimeFormatRelativeTimePredefFmt *timeFormat() const { return m_fmt; }

public slots:
    void setTimeFormat(const HLTimeFormatRelativeTimePredefFmt *fmt);

private:
    // Has no initializer here, so the constructor must set it before timeFormat() is called.
    const HLTimeFormatRelativeTimePredefFmt *m_fmt;
};

#endif // HLTIMEFORMATRELATIVETIMECONFIG_H
