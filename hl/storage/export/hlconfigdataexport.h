#ifndef HLCONFIGDATAEXPORT_H
#define HLCONFIGDATAEXPORT_H

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/hlconfigobject.h"
#include "hl/core/hlreltime.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

class HLConfigChannelsFreqRef;
class HLConfigDataExportFormat;
class HLDataExportFormatPlugin;
class HLDataExportStoredData;

// A text encoding of the text export formats, stored by id.
class HLConfigTextEncoding : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override { return m_name; }
    // Handed to the text codec lookup.
    QByteArray codecName() const { return m_id.toLatin1(); }
    bool bomSupported() const { return m_bom; }

private:
    friend class HLConfigTextEncodings;
    HLConfigTextEncoding(const QString &id, const QString &name, bool bom);

    QString m_id;
    QString m_name;
    bool m_bom;
};

class HLConfigTextEncodings
{
public:
    static const HLConfigTextEncoding &utf8();
    static const HLConfigTextEncoding &cp1251();
    static QList<const HLConfigTextEncoding *> all();
    static const HLConfigTextEncoding &fromJson(const QJsonValue &value, const HLConfigTextEncoding &def);
};

// A field delimiter of the text export formats, stored by id.
class HLConfigTextFieldsDelimiter : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return QLatin1String(m_id); }
    QString displayName() const override;
    const QString &text() const { return m_text; }

private:
    friend class HLConfigTextFieldsDelimiters;
    HLConfigTextFieldsDelimiter(const char *id, const char *name, QChar delimiter);

    const char *m_id;
    const char *m_name;
    QString m_text;
};

class HLConfigTextFieldsDelimiters
{
    Q_DECLARE_TR_FUNCTIONS(HLConfigTextFieldsDelimiters)
public:
    static const HLConfigTextFieldsDelimiter &comma();
    static const HLConfigTextFieldsDelimiter &semicolon();
    static const HLConfigTextFieldsDelimiter &colon();
    static const HLConfigTextFieldsDelimiter &tabulation();
    static const HLConfigTextFieldsDelimiter &verticalBar();
    static QList<const HLConfigTextFieldsDelimiter *> all();
    static const HLConfigTextFieldsDelimiter &fromJson(const QJsonValue &value, const HLConfigTextFieldsDelimiter &def);
};

// {"Encoding": id, "UseBOM": bool}
class HLConfigTextEncodingParams : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTextEncodingParams(QObject *parent = nullptr);
    ~HLConfigTextEncodingParams() override;

    const HLConfigTextEncoding &encoding() const { return *m_encoding; }
    bool useBOM() const { return m_useBOM; }
    void setEncoding(const HLConfigTextEncoding &encoding);
    void setUseBOM(bool use);
    // A byte order mark is written: the encoding supports one and it is asked for.
    bool generateBOM() const { return m_useBOM && m_encoding->bomSupported(); }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    const HLConfigTextEncoding *m_encoding;
    bool m_useBOM = false;
};

// {"Delimiter": id, "SpaceAfterDelim": bool}
class HLConfigTextFieldsDelimiterParams : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTextFieldsDelimiterParams(QObject *parent = nullptr);
    ~HLConfigTextFieldsDelimiterParams() override;

    const HLConfigTextFieldsDelimiter &delimiter() const { return *m_delimiter; }
    bool spaceAfterDelim() const { return m_spaceAfter; }
    void setDelimiter(const HLConfigTextFieldsDelimiter &delimiter);
    void setSpaceAfterDelim(bool space);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    const HLConfigTextFieldsDelimiter *m_delimiter;
    bool m_spaceAfter = false;
};

// The exported part of the recording: all of it, or [from, to] in session time.
// {"Type": "All" or "TimeInterval", "TimeFrom": time, "TimeTo": time}
class HLConfigDataExportInterval : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDataExportInterval(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataExportInterval() override;

    bool isAll() const { return m_all; }
    HLRelTime fromTime() const { return m_from; }
    HLRelTime toTime() const { return m_to; }
    // The range in session time, cut to [0, the total recorded time].
    void resolve(const HLDataExportStoredData &data, HLRelTime &from, HLRelTime &to) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void setAll(bool en);
    void setFromTime(HLRelTime from);
    void setToTime(HLRelTime to);

private:
    bool m_all = true;
    HLRelTime m_from;
    HLRelTime m_to;
};

// The recorded channels: enabled channels that the storage settings store.
class HLConfigDataExportChannelRef : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigDataExportChannelRef(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataExportChannelRef() override;

    HLConfigChannelsRef *clone() const override;

private:
    HLConfig *m_root;
};

// The per-channel settings of the export: the custom name that titles the channel's column.
class HLConfigDataExportChannel : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    using HLConfigChannelMapped::HLConfigChannelMapped;
    ~HLConfigDataExportChannel() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;
};

class HLConfigDataExportChannels : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    using HLConfigChannelsMappedCachedInstConfig::HLConfigChannelsMappedCachedInstConfig;
    ~HLConfigDataExportChannels() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    QString listKey() const override;
};

// What the data export writes: channels, range, rate, format and header. Lives in the main thread.
class HLConfigDataExport : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDataExport(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataExport() override;

    HLConfigDataExportInterval *interval() const { return m_interval; }
    HLConfigInput *input() const { return m_input; }
    HLConfigDataExportChannels *channels() const { return m_channels; }
    // May be null: no format.
    HLConfigDataExportFormat *format() const { return m_format; }
    HLConfigChannelsFreqRef *frequency() const { return m_freq; }
    // The export rate in Hz.
    double freq() const;
    bool isColumnsHeaderEnabled() const { return m_headerEnabled; }
    const QString &columnTimeHeaderText() const { return m_timeHeader; }
    void setColumnHeadersEnabled(bool en);
    void setColumnTimeHeaderText(const QString &text);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // Usable as a file name: whitespace simplified, < > | \ : / ? * " made underscores.
    static QString safeFileName(const QString &text);

signals:
    void exportFormatChanged(HLConfigDataExportFormat *format);

public slots:
    // Another format starts from its defaults; the same format keeps its options.
    void setFormatType(const HLDataExportFormatPlugin *format);

private:
    void replaceFormat(HLConfigDataExportFormat *format);

    HLConfigDataExportInterval *m_interval;
    HLConfigDataExportChannelRef *m_sourceRef;
    HLConfigInput *m_input;
    HLConfigDataExportChannels *m_channels;
    HLConfigDataExportFormat *m_format = nullptr;
    HLConfigChannelsFreqRef *m_freq;
    bool m_headerEnabled = true;
    QString m_timeHeader;
};

#endif // HLCONFIGDATAEXPORT_H
