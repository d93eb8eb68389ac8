/*
 * Holds the settings of a data export and moves them to and from JSON: encoding and delimiter,
 * time range, channels, format, rate and header. HLConfigDataExport owns the parts as child
 * objects and links them, so that the per-channel settings and the rate follow the channels chosen
 * in the input. Encodings and delimiters are fixed shared objects that are stored by id and
 * compared by address. Setters report a modification only on a real change, and loading goes
 * through the same setters. Loading must read the input before the rate is given its channels.
 */
#include "hl/storage/export/hlconfigdataexport.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <algorithm>

namespace {
// These strings are the names and type values in the saved JSON. A renamed one no longer finds
// what earlier saved settings hold, and the load then falls back to its default for that entry.
const QString keyEncoding = QStringLiteral("Encoding");
const QString keyUseBom = QStringLiteral("UseBOM");
const QString keyDelimiter = QStringLiteral("Delimiter");
const QString keySpaceAfter = QStringLiteral("SpaceAfterDelim");
const QString keyType = HLConfigKeys::type();
const QString keyFrom = QStringLiteral("TimeFrom");
const QString keyTo = QStringLiteral("TimeTo");
const QString typeAll = QStringLiteral("All");
const QString typeInterval = QStringLiteral("TimeInterval");
const QString keyInterval = HLConfigKeys::interval();
const QString keyInput = HLConfigKeys::input();
const QString keyChs = HLConfigKeys::chs();
const QString keyFormat = HLConfigKeys::format();
const QString keyFreq = HLConfigKeys::freq();
const QString keyHeader = QStringLiteral("ColumnsHeader");
const QString keyEnabled = HLConfigKeys::enabled();
const QString keyTimeText = QStringLiteral("TimeText");

// Gives null when the root has no channel control object, and the null is passed on to the base
// class of the channel reference.
HLConfigChannelsRef *allChannels(HLConfig *root)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    return ctl ? ctl->allChannelsRef() : nullptr;
}

// Without a storage configuration the list is empty, so nothing is filtered by what is stored.
QList<HLConfigChannelsFilter *> storedFilter(HLConfig *root)
{
    HLConfigStorage *storage = HLConfigStorage::fromRoot(root);
    if (!storage)
        return {};
    return {new HLConfigChannelsFilterStored(storage->channels(), true)};
}
} // namespace

// ---- encodings and delimiters

HLConfigTextEncoding::HLConfigTextEncoding(const QString &id, const QString &name, bool bom)
    : m_id(id)
    , m_name(name)
    , m_bom(bom)
{}

// The value is built on the first call and lives until the program ends, so its address can be
// kept and compared. This holds for the other encodings and delimiters below as well.
const HLConfigTextEncoding &HLConfigTextEncodings::utf8()
{
    static const HLConfigTextEncoding value(QStringLiteral("UTF-8"), QStringLiteral("UTF-8"), true);
    return value;
}

const HLConfigTextEncoding &HLConfigTextEncodings::cp1251()
{
    static const HLConfigTextEncoding value(QStringLiteral("cp1251"), QStringLiteral("Windows-1251"), false);
    return value;
}

// The candidates that fromJson searches. An encoding left out here can be saved by id but not
// found again on load.
QList<const HLConfigTextEncoding *> HLConfigTextEncodings::all()
{
    return {&utf8(), &cp1251()};
}

const HLConfigTextEncoding &HLConfigTextEncodings::fromJson(const QJsonValue &value, const HLConfigTextEncoding &def)
{
    return enumValueFromJson(value, def, all());
}

HLConfigTextFieldsDelimiter::HLConfigTextFieldsDelimiter(const char *id, const char *name, QChar delimiter)
    : m_id(id)
    , m_name(name)
    , m_text(delimiter)
{}

// The name is translated on every call and not stored, so it follows a change of the language. The
// context has to be the class name under which the QT_TR_NOOP texts below are collected.
QString HLConfigTextFieldsDelimiter::displayName() const
{
    const QString name = QCoreApplication::translate("HLConfigTextFieldsDelimiters", m_name);
    // A tab would be invisible between the parentheses, so its name stands alone, while a comma
    // reads "Comma (,)".
    if (m_text == QLatin1String("\t"))
        return name;
    return QStringLiteral("%1 (%2)").arg(name, m_text);
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::comma()
{
    // QT_TR_NOOP only marks the text for translation and leaves it in the source language;
    // displayName looks up the translation.
    static const HLConfigTextFieldsDelimiter value("comma", QT_TR_NOOP("Comma"), QLatin1Char(','));
    return value;
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::semicolon()
{
    static const HLConfigTextFieldsDelimiter value("semicolon", QT_TR_NOOP("Semicolon"), QLatin1Char(';'));
    return value;
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::colon()
{
    static const HLConfigTextFieldsDelimiter value("colon", QT_TR_NOOP("Colon"), QLatin1Char(':'));
    return value;
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::tabulation()
{
    static const HLConfigTextFieldsDelimiter value("tab", QT_TR_NOOP("Tabulation"), QLatin1Char('\t'));
    return value;
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::verticalBar()
{
    static const HLConfigTextFieldsDelimiter value("vbar", QT_TR_NOOP("Vertical bar"), QLatin1Char('|'));
    return value;
}

// As with the encodings, a delimiter has to be in this list to be found again by its id.
QList<const HLConfigTextFieldsDelimiter *> HLConfigTextFieldsDelimiters::all()
{
    return {&comma(), &semicolon(), &colon(), &tabulation(), &verticalBar()};
}

const HLConfigTextFieldsDelimiter &HLConfigTextFieldsDelimiters::fromJson(const QJsonValue &value,
                                                                          const HLConfigTextFieldsDelimiter &def)
{
    return enumValueFromJson(value, def, all());
}

// ---- encoding and delimiter settings

HLConfigTextEncodingParams::HLConfigTextEncodingParams(QObject *parent)
    : HLConfigObject(nullptr, parent)
    , m_encoding(&HLConfigTextEncodings::utf8())
{}

HLConfigTextEncodingParams::~HLConfigTextEncodingParams() = default;

void HLConfigTextEncodingParams::setEncoding(const HLConfigTextEncoding &encoding)
{
    // Comparing addresses is enough, because the constructor is private and each encoding exists
    // once. The reference must be to one of those shared objects, since only its address is kept.
    if (m_encoding == &encoding)
        return;
    m_encoding = &encoding;
    setModified();
}

void HLConfigTextEncodingParams::setUseBOM(bool use)
{
    if (m_useBOM == use)
        return;
    m_useBOM = use;
    setModified();
}

void HLConfigTextEncodingParams::loadConfig(const QJsonObject &json, AcqError &)
{
    // UTF-8 is handed over as the fallback for the lookup.
    setEncoding(HLConfigTextEncodings::fromJson(json.value(keyEncoding), HLConfigTextEncodings::utf8()));
    setUseBOM(json.value(keyUseBom).toBool(false));
}

void HLConfigTextEncodingParams::saveConfig(QJsonObject &json)
{
    json.insert(keyEncoding, enumValueToJson(*m_encoding));
    // The wish is saved as set, even for an encoding without a byte order mark. generateBOM
    // combines the two, so going from UTF-8 to cp1251 and back keeps the choice.
    json.insert(keyUseBom, m_useBOM);
}

HLConfigTextFieldsDelimiterParams::HLConfigTextFieldsDelimiterParams(QObject *parent)
    : HLConfigObject(nullptr, parent)
    , m_delimiter(&HLConfigTextFieldsDelimiters::comma())
{}

HLConfigTextFieldsDelimiterParams::~HLConfigTextFieldsDelimiterParams() = default;

void HLConfigTextFieldsDelimiterParams::setDelimiter(const HLConfigTextFieldsDelimiter &delimiter)
{
    if (m_delimiter == &delimiter)
        return;
    m_delimiter = &delimiter;
    setModified();
}

void HLConfigTextFieldsDelimiterParams::setSpaceAfterDelim(bool space)
{
    if (m_spaceAfter == space)
        return;
    m_spaceAfter = space;
    setModified();
}

void HLConfigTextFieldsDelimiterParams::loadConfig(const QJsonObject &json, AcqError &)
{
    // The fallback is the comma, the same as in a newly built object.
    setDelimiter(HLConfigTextFieldsDelimiters::fromJson(json.value(keyDelimiter), HLConfigTextFieldsDelimiters::comma()));
    setSpaceAfterDelim(json.value(keySpaceAfter).toBool(false));
}

void HLConfigTextFieldsDelimiterParams::saveConfig(QJsonObject &json)
{
    json.insert(keyDelimiter, enumValueToJson(*m_delimiter));
    json.insert(keySpaceAfter, m_spaceAfter);
}

// ---- interval

HLConfigDataExportInterval::HLConfigDataExportInterval(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigDataExportInterval::~HLConfigDataExportInterval() = default;

void HLConfigDataExportInterval::setAll(bool en)
{
    if (m_all == en)
        return;
    m_all = en;
    setModified();
}

void HLConfigDataExportInterval::setFromTime(HLRelTime from)
{
    if (m_from == from)
        return;
    m_from = from;
    setModified();
}

void HLConfigDataExportInterval::setToTime(HLRelTime to)
{
    if (m_to == to)
        return;
    m_to = to;
    setModified();
}

// Each bound is cut on its own, first down to the total and then up to 0. With a total of 100
// counts, a range of -5 to 250 becomes 0 to 100, and 20 to 60 stays as it is. The stored times are
// not changed, so the same settings can be resolved against a longer recording later.
void HLConfigDataExportInterval::resolve(const HLDataExportStoredData &data, HLRelTime &from, HLRelTime &to) const
{
    const HLRelTime total = data.totalTime();
    if (m_all) {
        // A default HLRelTime stands for the start of the session.
        from = HLRelTime();
        to = total;
        return;
    }
    from = HLRelTime(std::max<qint64>(std::min(m_from.fractCnt(), total.fractCnt()), 0));
    to = HLRelTime(std::max<qint64>(std::min(m_to.fractCnt(), total.fractCnt()), 0));
}

void HLConfigDataExportInterval::loadConfig(const QJsonObject &json, AcqError &)
{
    // Only the exact text "All" selects the whole recording.
    setAll(json.value(keyType).toString() == typeAll);
    // The times are read into locals first, so that the setters can compare them with the present
    // ones and report only a real change.
    HLRelTime from;
    HLRelTime to;
    from.load(json.value(keyFrom).toObject());
    to.load(json.value(keyTo).toObject());
    setFromTime(from);
    setToTime(to);
}

void HLConfigDataExportInterval::saveConfig(QJsonObject &json)
{
    // The times are written in both modes, so a range that was entered survives a save while
    // everything is exported.
    json.insert(keyType, m_all ? typeAll : typeInterval);
    QJsonObject from;
    QJsonObject to;
    m_from.save(from);
    m_to.save(to);
    json.insert(keyFrom, from);
    json.insert(keyTo, to);
}

// ---- channels

HLConfigDataExportChannelRef::HLConfigDataExportChannelRef(HLConfig *root, QObject *parent)
    : HLConfigChannelsRefEnabled(allChannels(root), storedFilter(root), parent)
    , m_root(root)
{}

HLConfigDataExportChannelRef::~HLConfigDataExportChannelRef() = default;

// Builds a new reference from the root with its own filter and no parent, so the caller has to
// take care of its lifetime.
HLConfigChannelsRef *HLConfigDataExportChannelRef::clone() const
{
    return new HLConfigDataExportChannelRef(m_root);
}

HLConfigDataExportChannel::~HLConfigDataExportChannel() = default;

// This class adds no fields of its own to the JSON, so loading and saving have nothing to do here.
void HLConfigDataExportChannel::loadMappedConfig(const QJsonObject &, AcqError &) {}

void HLConfigDataExportChannel::saveMappedConfig(QJsonObject &) {}

HLConfigDataExportChannels::~HLConfigDataExportChannels() = default;

// The new object gets this list as its parent; the index plays no part.
HLConfigChannelMapped *HLConfigDataExportChannels::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    return new HLConfigDataExportChannel(ptr, this);
}

QString HLConfigDataExportChannels::listKey() const
{
    return QStringLiteral("ExportChannels");
}

// ---- export settings

HLConfigDataExport::HLConfigDataExport(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_interval(new HLConfigDataExportInterval(root, this))
    , m_sourceRef(new HLConfigDataExportChannelRef(root, this))
    , m_input(new HLConfigInput(m_sourceRef, this))
    , m_channels(new HLConfigDataExportChannels(root, this))
    , m_format(HLDataExportFormatPlugin::createDefaultConfig(this))
    , m_freq(new HLConfigChannelsFreqRef(root, this))
    , m_timeHeader(tr("Time"))
{
    // The per-channel settings take their channels from the input, not directly from m_sourceRef.
    // m_sourceRef has to stay declared before m_input, because members are initialised in the
    // order of declaration and the input is built from it.
    m_channels->setChannelsRef(m_input);
    // Keeps the rate tied to the channels now chosen. With m_freq as the context object, the
    // connection ends when m_freq is destroyed.
    connect(m_input, &HLConfigInput::channelsRefChanged, m_freq,
            [this](HLConfigChannelsRef *ref) { m_freq->setChannelsRef(ref); });
}

HLConfigDataExport::~HLConfigDataExport() = default;

double HLConfigDataExport::freq() const
{
    return m_freq->freq();
}

void HLConfigDataExport::setColumnHeadersEnabled(bool en)
{
    if (m_headerEnabled == en)
        return;
    m_headerEnabled = en;
    setModified();
}

void HLConfigDataExport::setColumnTimeHeaderText(const QString &text)
{
    if (m_timeHeader == text)
        return;
    m_timeHeader = text;
    setModified();
}

// Takes over the new format, which may be null, and deletes the old one at once, so pointers to it
// kept elsewhere become invalid. It sends no signal and does not mark the settings as modified;
// setFormatType does both after calling it.
void HLConfigDataExport::replaceFormat(HLConfigDataExportFormat *format)
{
    delete m_format;
    m_format = format;
}

void HLConfigDataExport::setFormatType(const HLDataExportFormatPlugin *format)
{
    // No format counts as a null plugin, so setting null twice does nothing. Choosing the present
    // format again returns here, before its options would be replaced by defaults.
    if ((m_format ? m_format->plugin() : nullptr) == format)
        return;
    replaceFormat(format ? format->createConfig(this) : nullptr);
    // The old format is already gone when the signal arrives, so receivers have to use the pointer
    // they are given, which is null when there is no format.
    emit exportFormatChanged(m_format);
    setModified();
}

void HLConfigDataExport::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_interval, keyInterval, err);
    HLStoredItem::loadChild(json, *m_input, keyInput, err);
    HLStoredItem::loadChild(json, *m_channels, keyChs, err);
    replaceFormat(HLDataExportFormatPlugin::loadFormatConfig(json.value(keyFormat).toObject(), this, err));
    HLStoredItem::loadChild(json, *m_freq, keyFreq, err);
    // Done by hand after the input is loaded, so the rate gets the right channels even if loading
    // the input did not report a change.
    m_freq->setChannelsRef(m_input->channelsRef());
    // Without a header object the value is an empty object, and both lines below use their
    // defaults: header on and the translated "Time". A stored empty text is kept as empty.
    const QJsonObject header = json.value(keyHeader).toObject();
    setColumnHeadersEnabled(header.value(keyEnabled).toBool(true));
    setColumnTimeHeaderText(header.value(keyTimeText).toString(tr("Time")));
}

void HLConfigDataExport::saveConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_interval, keyInterval);
    HLStoredItem::saveChild(json, *m_input, keyInput);
    HLStoredItem::saveChild(json, *m_channels, keyChs);
    // With no format the key is left out, and a later load passes an empty object to the format
    // loader.
    if (m_format)
        HLStoredItem::saveChild(json, *m_format, keyFormat);
    HLStoredItem::saveChild(json, *m_freq, keyFreq);
    QJsonObject header;
    header.insert(keyEnabled, m_headerEnabled);
    header.insert(keyTimeText, m_timeHeader);
    json.insert(keyHeader, header);
}

// Trims the ends, turns each run of whitespace into one space and then replaces characters one for
// one. The text " a/b:  c " becomes "a_b_ c". An empty or blank text gives an empty name, which
// the caller has to handle.
QString HLConfigDataExport::safeFileName(const QString &text)
{
    QString name = text.simplified();
    for (QChar &c : name) {
        if (QStringLiteral("<>|\\:/?*\"").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}
