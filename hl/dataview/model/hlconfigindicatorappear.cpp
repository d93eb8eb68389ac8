/*
 * Keeps the display settings of indicators and group panels and moves them to and from JSON. Each
 * settings object creates its parts as children, registers them through HLConfigAppear::forwarded
 * and loads or saves them under fixed keys. Most parts stay for the life of their owner, but the
 * point view swaps its data provider object whenever another plugin is chosen or a configuration
 * is loaded. Setters return early on an unchanged value, so only real changes mark the
 * configuration modified.
 */
#include "hl/dataview/model/hlconfigindicatorappear.h"

#include "acq/core/acqunits.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"

HLConfigVisGroupTitleOverlayPosition::HLConfigVisGroupTitleOverlayPosition(const char *id, const char *name)
    : HLConfigAppearEnumValue("HLConfigVisGroupTitleOverlayPositions", id, name)
{
}

// One shared instance per position, built on first use and alive until the program ends; title
// settings hold its address.
const HLConfigVisGroupTitleOverlayPosition &HLConfigVisGroupTitleOverlayPositions::outside()
{
    static const HLConfigVisGroupTitleOverlayPosition v(
        "ovpos_outside", QT_TRANSLATE_NOOP("HLConfigVisGroupTitleOverlayPositions", "Outside"));
    return v;
}

const HLConfigVisGroupTitleOverlayPosition &HLConfigVisGroupTitleOverlayPositions::over()
{
    static const HLConfigVisGroupTitleOverlayPosition v(
        "ovpos_over", QT_TRANSLATE_NOOP("HLConfigVisGroupTitleOverlayPositions", "Over"));
    return v;
}

const HLConfigVisGroupTitleOverlayPosition &HLConfigVisGroupTitleOverlayPositions::inside()
{
    static const HLConfigVisGroupTitleOverlayPosition v(
        "ovpos_inside", QT_TRANSLATE_NOOP("HLConfigVisGroupTitleOverlayPositions", "Inside"));
    return v;
}

// These are the candidates fromJson passes to enumValueFromJson, so a position missing here is not
// among those it can pick from.
QList<const HLConfigVisGroupTitleOverlayPosition *> HLConfigVisGroupTitleOverlayPositions::all()
{
    static const QList<const HLConfigVisGroupTitleOverlayPosition *> list{&outside(), &over(), &inside()};
    return list;
}

const HLConfigVisGroupTitleOverlayPosition &
HLConfigVisGroupTitleOverlayPositions::fromJson(const QJsonValue &value, const HLConfigVisGroupTitleOverlayPosition &def)
{
    return enumValueFromJson(value, def, all());
}

// HLConfigTimeDataPointView

HLConfigTimeDataPointView::HLConfigTimeDataPointView(HLConfig *root, bool interpolationAllowed, int defaultRefreshMs,
                                                     QObject *parent)
    : HLConfigObject(root, parent), m_interpolationAllowed(interpolationAllowed),
      m_defaultRefreshMs(defaultRefreshMs),
      m_refresh(new HLConfigTimeOptionalLen(root, HLRelTime::fromMs(defaultRefreshMs), Acq::Units::Time::ms(), true,
                                            this))
{
    HLConfigAppear::forwarded(m_refresh, this);
    // With no default plugin m_provider stays null, which is why the other methods test it before
    // use.
    if (const HLTimeDataProviderPlugin *plugin = HLTimeDataProviderPlugin::defaultPlugin())
        replaceProvider(plugin->createConfig(root, this));
}

HLConfigTimeDataPointView::~HLConfigTimeDataPointView() = default;

// Which plugins are offered depends on their place in plugins(), so reordering that list changes
// what setProviderPlugin accepts. With fewer than three registered, mid returns those there are.
QList<const HLTimeDataProviderPlugin *> HLConfigTimeDataPointView::allowedPlugins()
{
    // The three kinds of the family's own order: interval end, interval start, experiment end.
    return HLTimeDataProviderPlugin::plugins().mid(0, 3);
}

const HLTimeDataProviderPlugin *HLConfigTimeDataPointView::providerPlugin() const
{
    return m_provider ? m_provider->plugin() : nullptr;
}

// Takes over a provider created with this object as parent, or null for none. It must not be the
// current provider, which is deleted before the new one is stored.
void HLConfigTimeDataPointView::replaceProvider(HLConfigTimeDataProviderSingleValue *provider)
{
    if (m_provider) {
        // Cut before the delete, so nothing the old provider emits while being destroyed reaches
        // this object.
        disconnect(m_provider, nullptr, this, nullptr);
        // Deleted at once, not on a later event loop pass: pointers obtained earlier from
        // providerConfig() are invalid from here on.
        delete m_provider;
    }
    m_provider = provider;
    if (m_provider)
        HLConfigAppear::forwarded(m_provider, this);
}

void HLConfigTimeDataPointView::setProviderPlugin(const HLTimeDataProviderPlugin *plugin)
{
    // Choosing the plugin already in use returns here, so the current provider and its settings
    // survive.
    if (!plugin || !allowedPlugins().contains(plugin) || plugin == providerPlugin())
        return;
    // Read before replaceProvider deletes the object that holds the flag. The user's choice then
    // carries over to the new provider, and it reads as false where interpolation is not allowed.
    const bool interpolation = interpolationEnabled();
    replaceProvider(plugin->createConfig(root(), this));
    if (m_provider)
        m_provider->setInterpolationEn(interpolation);
    setModified();
}

bool HLConfigTimeDataPointView::interpolationEnabled() const
{
    // The view's own permission comes first, so a provider with interpolation switched on still
    // reads as off in a view that does not allow it.
    return m_interpolationAllowed && m_provider && m_provider->interpolationEn();
}

void HLConfigTimeDataPointView::setInterpolationEnabled(bool enabled)
{
    // Without permission or a provider the request is dropped and nothing is marked modified.
    if (!m_interpolationAllowed || !m_provider || m_provider->interpolationEn() == enabled)
        return;
    m_provider->setInterpolationEn(enabled);
    setModified();
}

void HLConfigTimeDataPointView::loadConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonObject mode = json.value(QStringLiteral("DataViewMode")).toObject();
    HLConfigTimeDataProviderSingleValue *provider = nullptr;
    // Only the plugins this view offers are passed on, the same set setProviderPlugin checks
    // against.
    if (mode.contains(HLConfigKeys::typeKey()))
        provider = HLTimeDataProviderPlugin::configFromJson(mode, root(), this, allowedPlugins(), err);
    // With no type key, or when no provider comes back, the default plugin's provider is used, as
    // in a new view.
    if (!provider) {
        if (const HLTimeDataProviderPlugin *plugin = HLTimeDataProviderPlugin::defaultPlugin())
            provider = plugin->createConfig(root(), this);
    }
    // The old provider is replaced on every load, even when the type is the same, so none of its
    // settings leak into the loaded state.
    replaceProvider(provider);
    // The stored object may have interpolation switched on; a view that does not allow it turns it
    // off again.
    if (m_provider && !m_interpolationAllowed)
        m_provider->setInterpolationEn(false);
    if (json.contains(QStringLiteral("RtRefreshInterval"))) {
        loadChild(json, m_refresh, QStringLiteral("RtRefreshInterval"), err);
    } else {
        // Without the key the unit and length return to the constructor's default, so an interval
        // from an earlier load does not linger.
        m_refresh->setLenTimeUnit(Acq::Units::Time::ms());
        m_refresh->setLenValue(HLRelTime::fromMs(m_defaultRefreshMs).fractCnt());
    }
}

void HLConfigTimeDataPointView::saveConfig(QJsonObject &json)
{
    // Without a provider the key is left out, and a later load then takes the default provider.
    if (m_provider)
        saveChild(json, m_provider, QStringLiteral("DataViewMode"));
    saveChild(json, m_refresh, QStringLiteral("RtRefreshInterval"));
}

// HLConfigTextValueIndicatorAppear

HLConfigTextValueIndicatorAppear::HLConfigTextValueIndicatorAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_text(new HLConfigTextStyle(root, this)),
      m_background(new HLConfigBackground(root, this)), m_border(new HLConfigWidgetBorder(root, true, this)),
      m_format(new HLConfigChannelValueDisplayFormat(root, this))
{
    HLConfigAppear::forwarded(m_text, this);
    HLConfigAppear::forwarded(m_background, this);
    HLConfigAppear::forwarded(m_border, this);
    HLConfigAppear::forwarded(m_format, this);
}

HLConfigTextValueIndicatorAppear::~HLConfigTextValueIndicatorAppear() = default;

QString HLConfigTextValueIndicatorAppear::styleSheet() const
{
    // The fragments are joined with nothing between them, so each has to be complete in itself.
    // Where two set the same property, the later one wins under style sheet rules, which makes the
    // order matter.
    return m_background->styleSheet() + m_border->styleSheet() + m_text->styleSheet();
}

void HLConfigTextValueIndicatorAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Each part has its own nested object, so equal key names inside two parts cannot collide.
    loadChild(json, m_text, HLConfigKeys::text(), err);
    loadChild(json, m_background, HLConfigKeys::background(), err);
    loadChild(json, m_border, HLConfigKeys::border(), err);
    loadChild(json, m_format, HLConfigKeys::valueDispFormat(), err);
}

void HLConfigTextValueIndicatorAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_text, HLConfigKeys::text());
    saveChild(json, m_background, HLConfigKeys::background());
    saveChild(json, m_border, HLConfigKeys::border());
    saveChild(json, m_format, HLConfigKeys::valueDispFormat());
}

// HLConfigVisGroupTitleAppear

HLConfigVisGroupTitleAppear::HLConfigVisGroupTitleAppear(HLConfig *root, bool visible, QObject *parent)
    : HLConfigObject(root, parent), m_defaultVisible(visible), m_visible(visible),
      m_text(new HLConfigTextStyle(root, this)), m_alignment(&HLConfigHorizontalAlignments::left()),
      m_position(&HLConfigVisGroupTitleOverlayPositions::over())
{
    HLConfigAppear::forwarded(m_text, this);
}

void HLConfigVisGroupTitleAppear::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    setModified();
}

void HLConfigVisGroupTitleAppear::setHorizontalAlignment(const HLConfigHorizontalAlignment &alignment)
{
    if (*m_alignment == alignment)
        return;
    // Only the address is kept, so the argument has to outlive this object, as the shared
    // alignment instances do.
    m_alignment = &alignment;
    setModified();
}

void HLConfigVisGroupTitleAppear::setOverlayPosition(const HLConfigVisGroupTitleOverlayPosition &position)
{
    if (*m_position == position)
        return;
    // The same holds for positions: pass one of the shared instances, not a local copy.
    m_position = &position;
    setModified();
}

void HLConfigVisGroupTitleAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Falls back to the constructor's value, not the current one. A title built visible, then
    // hidden, becomes visible again when loaded from an object without the key.
    m_visible = json.value(HLConfigKeys::isVisible()).toBool(m_defaultVisible);
    // The text style shares the title's own object instead of a nested one, so its keys must stay
    // distinct from the three handled here.
    m_text->load(json, err);
    m_alignment = &HLConfigHorizontalAlignments::fromJson(json.value(HLConfigKeys::hAlignment()));
    // No default is passed, so the one declared in the header, over(), applies.
    m_position = &HLConfigVisGroupTitleOverlayPositions::fromJson(json.value(QStringLiteral("BorderRelPos")));
}

void HLConfigVisGroupTitleAppear::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::isVisible(), m_visible);
    // Written flat into the same object, matching how loadConfig reads it.
    m_text->save(json);
    json.insert(HLConfigKeys::hAlignment(), enumValueToJson(*m_alignment));
    json.insert(QStringLiteral("BorderRelPos"), enumValueToJson(*m_position));
}

// HLConfigVisGroupAppear

HLConfigVisGroupAppear::HLConfigVisGroupAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_title(new HLConfigVisGroupTitleAppear(root, true, this)),
      m_border(new HLConfigWidgetBorder(root, true, this)),
      m_background(new HLConfigOptionalBackground(root, false, this))
{
    HLConfigAppear::forwarded(m_title, this);
    HLConfigAppear::forwarded(m_border, this);
    HLConfigAppear::forwarded(m_background, this);
}

void HLConfigVisGroupAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The keys have to match those in saveConfig; changing one side alone would make stored panels
    // lose that part.
    loadChild(json, m_title, HLConfigKeys::title(), err);
    loadChild(json, m_border, HLConfigKeys::border(), err);
    loadChild(json, m_background, HLConfigKeys::background(), err);
}

void HLConfigVisGroupAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_title, HLConfigKeys::title());
    saveChild(json, m_border, HLConfigKeys::border());
    saveChild(json, m_background, HLConfigKeys::background());
}
