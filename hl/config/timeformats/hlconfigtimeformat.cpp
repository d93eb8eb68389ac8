/*
 * Holds one parameter object for the selected kind of time format and swaps it as a whole whenever
 * the kind or its source changes. Construction, assignment, loading and setFormatType all end in
 * replaceParams, which handles ownership and signal wiring. The kinds on offer come from the
 * virtual availablePlugins, so loading and setFormatType obey the narrower lists of the two
 * derived formats. Kinds are looked up in the registry, so they must be registered before a format
 * is built from one.
 */
#include "hl/config/timeformats/hlconfigtimeformat.h"

namespace {
// The registered kinds with these type ids, in this order.
QList<const HLTimeFormatPlugin *> kinds(std::initializer_list<QString> typeIds)
{
    // An id that is not registered is skipped, so the result holds no null but can be shorter than
    // typeIds.
    QList<const HLTimeFormatPlugin *> list;
    for (const QString &id : typeIds) {
        if (const HLTimeFormatPlugin *p = HLTimeFormatPlugin::find(id))
            list.append(p);
    }
    return list;
}
} // namespace

HLConfigTimeFormat::HLConfigTimeFormat(HLConfig *root, const HLTimeFormatPlugin *plugin, QObject *parent)
    : HLConfigObject(root, parent)
{
    // The plugin is dereferenced at once and must not be null. The new parameters arrive without a
    // parent, and replaceParams makes this object their owner.
    replaceParams(plugin->createParamsConfig(root));
}

HLConfigTimeFormat::HLConfigTimeFormat(HLConfig *root, QObject *parent)
    : HLConfigTimeFormat(root, HLTimeFormatPlugin::plugins().first(), parent)
{}

HLConfigTimeFormat::HLConfigTimeFormat(const HLConfigTimeFormat &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
{
    replaceParams(other.m_params->clone());
}

HLConfigTimeFormat::~HLConfigTimeFormat() = default;

HLConfigTimeFormat &HLConfigTimeFormat::operator=(const HLConfigTimeFormat &other)
{
    // Self-assignment would swap the parameters for an equal copy and leave pointers taken from
    // params() dangling.
    if (&other != this)
        replaceParams(other.m_params->clone());
    return *this;
}

bool HLConfigTimeFormat::operator==(const HLConfigTimeFormat &other) const
{
    return m_params->plugin() == other.m_params->plugin() && m_params->isEqual(*other.m_params);
}

QList<const HLTimeFormatPlugin *> HLConfigTimeFormat::availablePlugins() const
{
    return HLTimeFormatPlugin::plugins();
}

void HLConfigTimeFormat::replaceParams(HLConfigTimeFormatParams *params)
{
    if (m_params) {
        // Pointers obtained earlier from params() are invalid after this.
        disconnect(m_params, nullptr, this, nullptr);
        delete m_params;
    }
    m_params = params;
    m_params->setParent(this);
    // Each new parameter object needs its own connection, or edits made through params() would not
    // reach this format.
    connect(m_params, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

void HLConfigTimeFormat::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QList<const HLTimeFormatPlugin *> plugins = availablePlugins();
    HLConfigTimeFormatParams *params = HLTimeFormatPlugins::configFromJson(json, plugins, root(), err);
    // The list must not be empty. The fallback is its first entry, not the constructor's default:
    // an HLConfigIntervalTimeFormat starts as "intervals_cnt", but loading "abs_datetime" into it
    // finds no match and gives "relative_time".
    if (!params)
        params = plugins.first()->createParamsConfig(root());
    replaceParams(params);
}

void HLConfigTimeFormat::saveConfig(QJsonObject &json)
{
    m_params->save(json);
}

void HLConfigTimeFormat::setFormatType(QString type)
{
    // Only the kinds this format offers: a restricted format relies on its kind.
    const HLTimeFormatPlugin *plugin = HLTimeFormatPlugins::findPlugin(type, availablePlugins());
    // Choosing the current kind again must do nothing, since a replacement would reset its
    // parameters to defaults.
    if (!plugin || plugin == currentType())
        return;
    replaceParams(plugin->createParamsConfig(root()));
    setModified();
}

// The kind is named outright because the first one offered here is relative time.
HLConfigIntervalTimeFormat::HLConfigIntervalTimeFormat(HLConfig *root, QObject *parent)
    : HLConfigTimeFormat(root, HLTimeFormatPlugin::find(HLTimeFormatPlugin::intervalsCountId()), parent)
{}

HLConfigIntervalTimeFormat::HLConfigIntervalTimeFormat(const HLConfigIntervalTimeFormat &other, QObject *parent)
    : HLConfigTimeFormat(other, parent)
{}

HLConfigIntervalTimeFormat::~HLConfigIntervalTimeFormat() = default;

QList<const HLTimeFormatPlugin *> HLConfigIntervalTimeFormat::availablePlugins() const
{
    return kinds({HLTimeFormatPlugin::relativeTimeId(), HLTimeFormatPlugin::intervalsCountId()});
}

HLConfigTimeOptionalLenFormat::HLConfigTimeOptionalLenFormat(HLConfig *root, QObject *parent)
    : HLConfigTimeFormat(root, HLTimeFormatPlugin::find(HLTimeFormatPlugin::intervalsCountId()), parent)
{}

HLConfigTimeOptionalLenFormat::HLConfigTimeOptionalLenFormat(const HLConfigTimeOptionalLenFormat &other,
                                                             QObject *parent)
    : HLConfigTimeFormat(other, parent)
{}

HLConfigTimeOptionalLenFormat::~HLConfigTimeOptionalLenFormat() = default;

QList<const HLTimeFormatPlugin *> HLConfigTimeOptionalLenFormat::availablePlugins() const
{
    return kinds({HLTimeFormatPlugin::intervalsCountId()});
}
