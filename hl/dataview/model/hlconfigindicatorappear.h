/*
 * Declares the settings behind value indicators and group panels: how a single value is obtained,
 * how it is drawn, and how a group's title, border and background look. The classes hand out
 * pointers to parts they own, and callers change those parts in place. Fixed choices such as the
 * title position are shared constant objects, passed by reference and held by address. Loading and
 * saving run from the outer object down through its parts.
 */
#ifndef HLCONFIGINDICATORAPPEAR_H
#define HLCONFIGINDICATORAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

#include <QList>

// Only pointers to these types appear below, so declarations are enough; code that calls through
// the getters needs the full headers.
class HLConfigChannelValueDisplayFormat;
// The point view deletes its provider, which needs the complete type, so that code belongs in the
// source file.
class HLConfigTimeDataProviderSingleValue;
class HLConfigTimeOptionalLen;
class HLTimeDataProviderPlugin;

// Where a group title sits relative to the group's border line.
class HLConfigVisGroupTitleOverlayPosition final : public HLConfigAppearEnumValue
{
public:
    HLConfigVisGroupTitleOverlayPosition(const char *id, const char *name);
};

class HLConfigVisGroupTitleOverlayPositions
{
public:
    static const HLConfigVisGroupTitleOverlayPosition &outside();
    static const HLConfigVisGroupTitleOverlayPosition &over();
    static const HLConfigVisGroupTitleOverlayPosition &inside();
    // The same default appears as the fallback of fromJson and in the constructor of the title
    // settings; change all three together.
    static const HLConfigVisGroupTitleOverlayPosition &defaultPosition() { return over(); }
    static QList<const HLConfigVisGroupTitleOverlayPosition *> all();
    static const HLConfigVisGroupTitleOverlayPosition &fromJson(const QJsonValue &value,
                                                                const HLConfigVisGroupTitleOverlayPosition &def = over());
};

// How an indicator showing one value at a time obtains it: the provider used on recorded or paused data
// ("DataViewMode"), interpolation, and the refresh interval while acquiring ("RtRefreshInterval").
class HLConfigTimeDataPointView : public HLConfigObject
{
    Q_OBJECT
public:
    // Both values are fixed for the life of the view: the first gates every interpolation call,
    // the second is used again when a loaded configuration has no refresh interval.
    HLConfigTimeDataPointView(HLConfig *root, bool interpolationAllowed, int defaultRefreshMs,
                              QObject *parent = nullptr);
    ~HLConfigTimeDataPointView() override;

    // The providers a point view offers, in their order.
    static QList<const HLTimeDataProviderPlugin *> allowedPlugins();

    // Null while there is no provider.
    const HLTimeDataProviderPlugin *providerPlugin() const;
    // Ignores null and plugins outside allowedPlugins().
    void setProviderPlugin(const HLTimeDataProviderPlugin *plugin);
    bool interpolationEnabled() const;
    void setInterpolationEnabled(bool enabled);
    bool interpolationAllowed() const { return m_interpolationAllowed; }
    // May be null, and stays valid only until setProviderPlugin or loadConfig replaces the
    // provider; fetch it again after either.
    HLConfigTimeDataProviderSingleValue *providerConfig() const { return m_provider; }
    HLConfigTimeOptionalLen *rtRefreshInterval() const { return m_refresh; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // The single place where m_provider changes after construction, so disconnecting, deleting and
    // registering stay together.
    void replaceProvider(HLConfigTimeDataProviderSingleValue *provider);

    bool m_interpolationAllowed;
    int m_defaultRefreshMs;
    HLConfigTimeDataProviderSingleValue *m_provider = nullptr;
    HLConfigTimeOptionalLen *m_refresh;
};

// The look of a text value indicator: text style, background, border and value display format.
class HLConfigTextValueIndicatorAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTextValueIndicatorAppear(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigTextValueIndicatorAppear() override;

    // This part and the three below are created in the constructor as children of this object, so
    // callers may edit them but must not delete them.
    HLConfigTextStyle *textStyle() const { return m_text; }
    HLConfigBackground *background() const { return m_background; }
    HLConfigWidgetBorder *border() const { return m_border; }
    HLConfigChannelValueDisplayFormat *valueDisplayFormat() const { return m_format; }
    // Background, border and text fragments, in this order.
    QString styleSheet() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextStyle *m_text;
    HLConfigBackground *m_background;
    HLConfigWidgetBorder *m_border;
    HLConfigChannelValueDisplayFormat *m_format;
};

// The look of a group's title: visibility, text style, alignment and position, all kept in one
// flat JSON object.
class HLConfigVisGroupTitleAppear : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigVisGroupTitleAppear(HLConfig *root, bool visible, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    HLConfigTextStyle *textStyle() const { return m_text; }
    const HLConfigHorizontalAlignment &horizontalAlignment() const { return *m_alignment; }
    // Stores the address of the argument; pass a shared instance from
    // HLConfigHorizontalAlignments.
    void setHorizontalAlignment(const HLConfigHorizontalAlignment &alignment);
    const HLConfigVisGroupTitleOverlayPosition &overlayPosition() const { return *m_position; }
    void setOverlayPosition(const HLConfigVisGroupTitleOverlayPosition &position);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Kept apart from m_visible so that a load without the key can return to the constructor's
    // choice after the user has changed the current one.
    bool m_defaultVisible;
    bool m_visible;
    HLConfigTextStyle *m_text;
    // Points to a shared constant this object does not own. It is set in the constructor and never
    // null, so the getter can dereference it unchecked.
    const HLConfigHorizontalAlignment *m_alignment;
    const HLConfigVisGroupTitleOverlayPosition *m_position;
};

// The look of a group panel: title, border and optional background.
class HLConfigVisGroupAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigVisGroupAppear(HLConfig *root, QObject *parent = nullptr);

    HLConfigVisGroupTitleAppear *title() const { return m_title; }
    HLConfigWidgetBorder *border() const { return m_border; }
    HLConfigOptionalBackground *background() const { return m_background; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // All three are children of this object and are deleted with it through QObject ownership,
    // which is why no destructor is declared.
    HLConfigVisGroupTitleAppear *m_title;
    HLConfigWidgetBorder *m_border;
    HLConfigOptionalBackground *m_background;
};

#endif // HLCONFIGINDICATORAPPEAR_H
