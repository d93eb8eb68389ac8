/*
 * Builds a small configuration of channels without any device behind it, so channel tests can
 * change state and watch the reactions. The graph owns a configuration root and four source lists;
 * a test asks it for a source in one of the lists, and that source creates channels which carry
 * their own data description. Setters store a value and then notify, while writing a public field
 * directly changes the answer of the matching getter silently. The mapped classes at the end hang
 * one number on each channel of an input. Deferred work takes effect in a test once the graph's
 * flush has run.
 */
#ifndef AXWTESTCHANNELS_H
#define AXWTESTCHANNELS_H

// Small channel graph for the channel tests: sources and channels whose state the tests set directly.

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

class TstEventType : public HLConfigEventType
{
public:
    TstEventType(const QString &id, bool stateless)
        : m_id(id)
        , m_stateless(stateless)
    {}
    QString id() const override { return m_id; }
    QString displayName() const override { return m_id; }
    bool isStateless() const override { return m_stateless; }

private:
    QString m_id;
    bool m_stateless;
};

inline const TstEventType &tstEdgeType()
{
    // A static local of an inline function is one object for the whole program, so references to
    // it stay valid until exit and its address can serve as identity.
    static const TstEventType t(QStringLiteral("tst_edge"), true);
    return t;
}

inline const TstEventType &tstLevelType()
{
    static const TstEventType t(QStringLiteral("tst_level"), false);
    return t;
}

// The getters read public fields, so a test can set up a description before anyone listens. The
// pointer fields are borrowed: the type, units, frame, event and modes must outlive this object.
class TstDescr : public HLConfigChannelDataDescr
{
public:
    TstDescr(HLConfig *root, const HLChannelDataType &type, double dx)
        : HLConfigChannelDataDescr(root)
        , type(&type)
        , step(dx)
    {}
    const HLChannelDataType &dataType() const override { return *type; }
    double maxValue() const override { return max; }
    double minValue() const override { return min; }
    const Acq::Unit &valueUnit() const override { return *unit; }
    const Acq::Unit &dxUnit() const override { return *stepUnit; }
    double dx() const override { return step; }
    bool isFramed() const override { return framed; }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return frame; }
    HLConfigEventDescr *eventDescr() const override { return event; }
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override { return modes; }

    void setDx(double dx)
    {
        // The value is stored before the notification, so a slot that calls dx() already reads the
        // new step.
        step = dx;
        notifyDxChange();
    }
    void setRange(double lo, double hi)
    {
        // Both limits are written before the single notification, so no listener sees a new
        // minimum paired with an old maximum.
        min = lo;
        max = hi;
        notifyValueRangeChange();
    }
    // Counts connections, not objects: a receiver connected twice counts twice. It has to be a
    // member because QObject::receivers is protected.
    int dxWatchers() const { return receivers(SIGNAL(dxChanged(double))); }

    const HLChannelDataType *type;
    double step;
    double min = -10;
    double max = 10;
    const Acq::Unit *unit = &Acq::Units::Voltage::V();
    const Acq::Unit *stepUnit = &Acq::Units::Time::s();
    bool framed = false;
    const HLConfigChannelDataFrameDescr *frame = nullptr;
    HLConfigEventDescr *event = nullptr;
    QList<HLConfigDataSpecMeasMode *> modes; // not owned
};

// Takes the converter kind of that type id out of the registry while it lives, so that the id stands for a kind
// the program defines but has not registered; puts the registry back as it was.
class TstUnregisteredConverterKind
{
public:
    // The member order matters here: m_kinds copies the complete list before the body removes
    // anything. An unknown typeId leaves m_kind null, and nothing is taken out.
    explicit TstUnregisteredConverterKind(const QString &typeId)
        : m_kinds(HLDataConverterPlugin::plugins())
        , m_kind(HLDataConverterPlugin::findPlugin(typeId))
    {
        if (m_kind)
            HLDataConverterPlugin::Family::instance().remove(*m_kind);
    }
    ~TstUnregisteredConverterKind()
    {
        auto &family = HLDataConverterPlugin::Family::instance();
        // Empties the registry of the kinds copied at construction and adds them again in that
        // order, rather than adding just the missing one at the end. With A, B, C and B taken out,
        // the registry goes from A, C to empty and then to A, B, C. The loop also calls remove for
        // the kind that is already out.
        for (const HLDataConverterPlugin *kind : m_kinds)
            family.remove(*kind);
        for (const HLDataConverterPlugin *kind : m_kinds)
            family.add(*kind);
    }
    TstUnregisteredConverterKind(const TstUnregisteredConverterKind &) = delete;
    TstUnregisteredConverterKind &operator=(const TstUnregisteredConverterKind &) = delete;

private:
    const HLDataConverterPlugin::Family::List m_kinds;
    const HLDataConverterPlugin *m_kind;
};

// A converter context of an input channel's chain.
class TstConvContext : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_test"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

// A channel whose kind, availability, enabled state and inputs are plain fields. The constructor
// asks the source for its root to build the description, so the source must not be null and must
// already have its root. The direction and type are kept by address and must outlive the channel.
class TstChannel : public HLConfigChannel
{
public:
    TstChannel(HLConfigChannelsSource *src, const QString &id,
               const HLConfigChannelDirection &dir = HLConfigChannelDirections::input(),
               const HLChannelDataType &type = HLChannelDataTypes::analog(), double dx = 0.001)
        : HLConfigChannel(src)
        , descr(src->root(), type, dx)
        , m_id(id)
        , m_dir(&dir)
    {}

    const HLConfigChannelDirection &direction() const override { return *m_dir; }
    // The base interface hands out a mutable description from a const method, while descr is a
    // member by value and so const here; the cast bridges the two.
    HLConfigChannelDataDescr *dataDescr() const override { return const_cast<TstDescr *>(&descr); }
    QString typeKey() const override { return kind; }
    QString idText() const override { return m_id; }
    QString defaultName() const override { return m_id; }
    QString fullName() const override { return source()->displayText() + originSeparator() + m_id; }
    bool isAvailable() const override { return available; }
    bool isEnabled() const override { return enabled; }
    QList<HLConfigChannel *> inputChannels() const override { return inputs; }

    void setEnabled(bool en)
    {
        enabled = en;
        notifyEnableStateChanged();
    }
    // A change of the channel's own settings, as a device edit would make it.
    void changeSettings() { setModified(); }
    // How many connections watch the channel (each list connects once).
    int modifiedWatchers() const { return receivers(SIGNAL(modified())); }
    int enableWatchers() const { return receivers(SIGNAL(enableStateChanged(bool))); }

    TstDescr descr;
    QString kind = QStringLiteral("TstCh");
    bool enabled = true;
    bool available = true;
    QList<HLConfigChannel *> inputs;

private:
    QString m_id;
    const HLConfigChannelDirection *m_dir;
};

class TstChSource : public HLConfigChannelsSource
{
public:
    TstChSource(HLConfig *root, const QString &type, const QString &key, const QString &name = QString())
        : HLConfigChannelsSource(root)
        , m_type(type)
        , m_key(key)
        , m_name(name)
    {}

    bool isEnabled() const override { return enabled; }
    QString typeKey() const override { return m_type; }
    QString sourceKey() const override { return m_key; }
    QString name() const override { return m_name; }

    void setEnabled(bool en)
    {
        enabled = en;
        notifyEnabledStateChanged();
    }
    // Sends no notification, unlike setEnabled: whoever remembered the old key does not hear of
    // the change from here.
    void setKey(const QString &key) { m_key = key; }
    TstChannel *add(const QString &id, const HLConfigChannelDirection &dir = HLConfigChannelDirections::input(),
                    const HLChannelDataType &type = HLChannelDataTypes::analog(), double dx = 0.001)
    {
        auto *ch = new TstChannel(this, id, dir, type, dx);
        addChannel(ch);
        return ch;
    }
    // The cast is unchecked, so it holds only while the source's channels come from add(); the
    // index must be within the channel list.
    TstChannel *ch(int i) const { return static_cast<TstChannel *>(channels().at(i)); }

    bool enabled = true;

private:
    QString m_type;
    QString m_key;
    QString m_name;
};

// A configuration root with the four source lists connected in module order.
class TstChGraph
{
public:
    TstChGraph()
        : dev(QStringLiteral("dev"))
        , framesel(QStringLiteral("framesel"))
        , proc(QStringLiteral("proc"))
        , event(QStringLiteral("event"))
    {
        ctl = HLConfigChannelsCtl::fromRoot(&cfg);
        // The connection order is what defines the module order, so a new list belongs at its
        // proper place in this sequence.
        for (HLConfigChannelsSourceList *l : {&dev, &framesel, &proc, &event})
            ctl->connectSourceList(l);
    }
    // The sources leave the lists before they are deleted, so no list keeps a pointer to a dead
    // source. Each source is offered to all four lists because the graph does not record which one
    // it went into. The members are still alive during this body, so the flush can deliver events
    // that refer to the lists or the root.
    ~TstChGraph()
    {
        for (TstChSource *s : qAsConst(sources)) {
            for (HLConfigChannelsSourceList *l : {&dev, &framesel, &proc, &event})
                l->removeChannelsSrc(s);
        }
        qDeleteAll(sources);
        flush();
    }
    TstChSource *source(HLConfigChannelsSourceList &list, const QString &key, const QStringList &chs = {},
                        const QString &name = QString())
    {
        auto *s = new TstChSource(&cfg, list.name(), key, name.isEmpty() ? key : name);
        // The channels are created before the source joins the list, so the list receives a source
        // that is already filled. Channels added later through add() reach a source that is
        // already listed.
        for (const QString &id : chs)
            s->add(id);
        sources.append(s);
        list.addChannelsSrc(s, -1);
        return s;
    }
    static void flush()
    {
        // Ordinary events go first because their handlers may call deleteLater. The second call
        // names DeferredDelete explicitly, since Qt otherwise holds such deletions back until
        // control returns to a suitable event loop, which a test function may not do in time.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first, so it is built before the lists and destroyed after them.
    HLConfig cfg;
    HLConfigChannelsCtl *ctl = nullptr;
    HLConfigChannelsSourceList dev;
    HLConfigChannelsSourceList framesel;
    HLConfigChannelsSourceList proc;
    HLConfigChannelsSourceList event;
    QList<TstChSource *> sources;
};

// Per-channel settings holding one number, and their set over an input (max: instances per channel).
class TstMapped : public HLConfigChannelMapped
{
public:
    using HLConfigChannelMapped::HLConfigChannelMapped;
    // A missing or non-numeric "Value" loads as 0, and loading does not mark the settings modified
    // as setValue does.
    void loadMappedConfig(const QJsonObject &json, AcqError &) override { value = json.value("Value").toInt(); }
    void saveMappedConfig(QJsonObject &json) override { json.insert("Value", value); }
    void setValue(int v)
    {
        value = v;
        setModified();
    }
    int value = 0;
};

class TstMappedList : public HLConfigChannelsMappedCachedInstConfig
{
public:
    TstMappedList(HLConfig *root, HLConfigInput *input, int max = 1)
        : HLConfigChannelsMappedCachedInstConfig(root)
        , max(max)
    {
        // The limit is initialised before the input is attached, so a call to maxInstances() made
        // during the attachment already returns it.
        setChannelsRef(input);
    }
    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int) override
    {
        return new TstMapped(ptr, this);
    }
    int maxInstances() const override { return max; }
    // The downcast relies on createMapped building nothing but TstMapped; a null result from the
    // lookup stays null.
    TstMapped *of(HLConfigChannel *ch) const { return static_cast<TstMapped *>(findByChannel(ch)); }
    int max;
};

inline QStringList chNames(const QList<HLConfigChannel *> &chs)
{
    QStringList names;
    for (const HLConfigChannel *ch : chs)
        names.append(ch->idText());
    return names;
}

inline QStringList spyNames(const QSignalSpy &spy, int i = 0)
{
    // Takes the first argument of emission i, so the spy must hold more than i emissions. If that
    // argument is not a channel list, value() yields an empty list and the names come out empty
    // too.
    return chNames(spy.at(i).at(0).value<QList<HLConfigChannel *>>());
}

inline void tstRegisterChTypes()
{
    // Call it before making a QSignalSpy on a signal with such a list, because the spy looks up
    // the argument types when it is constructed.
    qRegisterMetaType<QList<HLConfigChannel *>>();
}

#endif // AXWTESTCHANNELS_H
