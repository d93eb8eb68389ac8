#ifndef HLVISNUMINDICATORSCONFIGOP_H
#define HLVISNUMINDICATORSCONFIGOP_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/core/hlreltime.h"
#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/model/hlconfigappearenums.h"
#include "hl/edit/hlembeddededit.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class HLChannelsRefChangeJson;
class HLTimeDataProviderPlugin;
class HLVisNumIndicatorsChannelConfig;
class HLVisNumIndicatorsConfig;
class HLVisNumIndicatorsLabelAppearConfig;

namespace Acq {
class Unit;
}

// The edits of a numerical indicators panel's configuration. The appearance and the title are embedded edits
// (hl/edit/hlembeddededit.h) run by the panel editor's page hosts (hlvisnumindicatorsconfigwidget.h); the channel list
// and the settings of one indicator are typed operations of the element, found again by the element's address (and
// an indicator by its channel key and instance number) on every run. GUI thread only.

// The captions' side of the indicator: key "pos", "%1 position change from '%2' to '%3'"; never merges.
struct HLVisNumIndicatorsLabelsOpSetPos : HLEmbeddedEdit<HLVisNumIndicatorsLabelAppearConfig>
{
    HLVisNumIndicatorsLabelsOpSetPos(const HLConfigAdjacentPosition &oldValue, const HLConfigAdjacentPosition &newValue);
};

// The captions' alignment: key "halign", "%1 horizontal alignment change from '%2' to '%3'"; never merges.
struct HLVisNumIndicatorsLabelsOpSetHAlign : HLEmbeddedEdit<HLVisNumIndicatorsLabelAppearConfig>
{
    HLVisNumIndicatorsLabelsOpSetHAlign(const HLConfigHorizontalAlignment &oldValue,
                                        const HLConfigHorizontalAlignment &newValue);
};

// The address of an edit of the "Channels" page: after undo and redo the panel's editor shows "Channels" and then
// the input reference editor focused, or the row of the indicator with mappedKey selected and the table focused (no
// such row clears the selection). A row shown only after undo or only after redo shows the page alone otherwise.
class HLVisNumIndicatorsConfigOpBgFinishTrackerChannels : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    enum Show { ShowInputRef, ShowRow, ShowRowAfterRedo, ShowRowAfterUndo };

    HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(const HLVisNumIndicatorsConfig *config, Show show,
                                                      const HLConfigChannelMappedKey &mappedKey = {});

    HLModificationOpBgFinishTracker *clone() const override;
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) override;

    const HLConfigChannelMappedKey &mappedKey() const { return m_key; }
    void setMappedKey(const HLConfigChannelMappedKey &key) { m_key = key; }

private:
    Show m_show;
    HLConfigChannelMappedKey m_key;
};

// Base of the "Channels" page's edits: key "ve_numinds_chs_" followed by the edit's own, the text the edit's own for
// the name "visual element '%1'" (the element's name). An element that is no panel fails with "Specified visual
// element not found in configuration". None merges.
class HLVisNumIndicatorsConfigOpChannels : public HLDataviewElementConfigOp
{
public:
    explicit HLVisNumIndicatorsConfigOpChannels(const HLVisNumIndicatorsConfigOpBgFinishTrackerChannels &tracker);

    QString mergeKey() const final;
    QString description() const final;
    // The edit among the page's ("inputref").
    virtual QString subKey() const = 0;
    // The undo text, name the element's name in undo texts.
    virtual QString subDescription(const QString &name) const = 0;

protected:
    HLVisNumIndicatorsConfigOpBgFinishTrackerChannels &channelsTracker() const;
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) final;
    // Contract of HLDataviewTargetOp::execOn, with the panel found.
    virtual void execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) = 0;
    virtual void undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) = 0;
};

// The channel reference of the panel's input, from one stored form to the other (key "inputref", "Change %1 channels
// reference config"); the indicators follow the input. After undo and redo the reference editor is focused.
class HLVisNumIndicatorsConfigOpChangeInputRef final : public HLVisNumIndicatorsConfigOpChannels
{
public:
    // Takes change.
    HLVisNumIndicatorsConfigOpChangeInputRef(const HLVisNumIndicatorsConfig *config, HLChannelsRefChangeJson *change);
    ~HLVisNumIndicatorsConfigOpChangeInputRef() override;

    bool hasEffect() const override { return true; }
    QString subKey() const override { return QStringLiteral("inputref"); }
    QString subDescription(const QString &name) const override;

protected:
    void execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override { apply(panel, true, err); }
    void undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override { apply(panel, false, err); }

private:
    void apply(HLVisNumIndicatorsConfig *panel, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

// Another indicator of a channel of the input (key "add_param", "New channel '%2' parameter addition for %1"): the
// next instance number of the channel, after its last indicator, in the row after all others. A channel no longer in
// the input fails with "Specified channel not found in configuration"; undo removes the indicator made (gone: fails
// with "Specified object not found in configuration"). After redo its row is selected.
class HLVisNumIndicatorsConfigOpChangeAddParameter final : public HLVisNumIndicatorsConfigOpChannels
{
public:
    HLVisNumIndicatorsConfigOpChangeAddParameter(const HLVisNumIndicatorsConfig *config,
                                                 const HLConfigChannel *channel);

    bool hasEffect() const override { return true; }
    QString subKey() const override { return QStringLiteral("add_param"); }
    QString subDescription(const QString &name) const override;
    // The indicator made by the last execution; empty before.
    const HLConfigChannelMappedKey &createdKey() const { return channelsTracker().mappedKey(); }

protected:
    void execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override;
    void undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override;

private:
    QString m_channelName;
    QString m_channelKey;
};

// The removal of one indicator (key "rem_param", "Channel '%2' parameter removal for %1"); undo makes it again from
// its stored form taken when the edit was made, after its channel's last indicator (nothing when the channel has
// left the input) and selects its row.
class HLVisNumIndicatorsConfigOpChangeRemoveParameter final : public HLVisNumIndicatorsConfigOpChannels
{
public:
    explicit HLVisNumIndicatorsConfigOpChangeRemoveParameter(HLVisNumIndicatorsChannelConfig *config);

    bool hasEffect() const override { return true; }
    QString subKey() const override { return QStringLiteral("rem_param"); }
    QString subDescription(const QString &name) const override;

protected:
    void execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override;
    void undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) override;

private:
    HLConfigChannelMappedKey m_key;
    QString m_channelName;
    QJsonObject m_stored;
};

// A setting of one indicator, found again by its channel key and instance number (gone: "Specified channel not found
// in visual element configuration", nothing changes). Key "chs_" + the channel key + the setting's part (the
// instance number is not in it), text the setting's for "%1 channel '%2'"; never merges, so every change is an
// undo step. After undo and redo its row is selected.
class HLVisNumIndicatorsChannelConfigOp : public HLVisNumIndicatorsConfigOpChannels
{
public:
    explicit HLVisNumIndicatorsChannelConfigOp(const HLVisNumIndicatorsChannelConfig *config);

    const QString &channelName() const { return m_channelName; }
    QString subKey() const final;
    QString subDescription(const QString &name) const final;

protected:
    // The setting's part of the key ("row").
    virtual QString keyPart() const = 0;
    // The setting's text, channel "visual element '...' channel '...'".
    virtual QString memberText(const QString &channel) const = 0;
    void execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) final;
    void undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err) final;
    virtual void apply(HLVisNumIndicatorsChannelConfig *config, bool after) = 0;

private:
    QString m_channelName;
};

// One value of an indicator, from its value when the edit is made to value; no effect when they are equal.
template <class T> class HLVisNumIndicatorsChannelValueOp : public HLVisNumIndicatorsChannelConfigOp
{
public:
    using Get = T (*)(const HLVisNumIndicatorsChannelConfig &config);
    using Set = void (*)(HLVisNumIndicatorsChannelConfig &config, const T &value);
    using Describe = QString (*)(const QString &channel, const T &from, const T &to);

    HLVisNumIndicatorsChannelValueOp(const HLVisNumIndicatorsChannelConfig *config, const char *keyPart, Get get,
                                     Set set, Describe describe, const T &value)
        : HLVisNumIndicatorsChannelConfigOp(config)
        , m_keyPart(QLatin1String(keyPart))
        , m_set(set)
        , m_describe(describe)
        , m_old(get(*config))
        , m_new(value)
    {}

    bool hasEffect() const override { return !(m_old == m_new); }
    const T &oldValue() const { return m_old; }
    const T &newValue() const { return m_new; }

protected:
    QString keyPart() const override { return m_keyPart; }
    QString memberText(const QString &channel) const override { return m_describe(channel, m_old, m_new); }
    void apply(HLVisNumIndicatorsChannelConfig *config, bool after) override { m_set(*config, after ? m_new : m_old); }

private:
    QString m_keyPart;
    Set m_set;
    Describe m_describe;
    T m_old;
    T m_new;
};

// The refresh interval while acquiring: the length and the unit it is shown in.
struct HLVisNumIndicatorsRefreshInterval
{
    HLRelTime length;
    const Acq::Unit *unit = nullptr;
    bool operator==(const HLVisNumIndicatorsRefreshInterval &other) const
    {
        return length == other.length && unit == other.unit;
    }
};

// "custom_name": "Rename %1 to '%2'".
class HLVisNumIndicatorsConfigOpChangeChCustomName final : public HLVisNumIndicatorsChannelValueOp<QString>
{
public:
    HLVisNumIndicatorsConfigOpChangeChCustomName(const HLVisNumIndicatorsChannelConfig *config, const QString &name);
};

// "row": "Change %1 indicator row from %2 to %3" (counted from 1); a negative row is 0.
class HLVisNumIndicatorsConfigOpSetChRow final : public HLVisNumIndicatorsChannelValueOp<int>
{
public:
    HLVisNumIndicatorsConfigOpSetChRow(const HLVisNumIndicatorsChannelConfig *config, int row);
};

// "column": "Change %1 indicator column from %2 to %3" (counted from 1); a negative column is 0.
class HLVisNumIndicatorsConfigOpSetChColumn final : public HLVisNumIndicatorsChannelValueOp<int>
{
public:
    HLVisNumIndicatorsConfigOpSetChColumn(const HLVisNumIndicatorsChannelConfig *config, int column);
};

// "viewmode": "Change %1 indicator value view mode from '%2' to '%3'" (the providers' names); keeps interpolation.
class HLVisNumIndicatorsConfigOpSetDataViewMode final
    : public HLVisNumIndicatorsChannelValueOp<const HLTimeDataProviderPlugin *>
{
public:
    HLVisNumIndicatorsConfigOpSetDataViewMode(const HLVisNumIndicatorsChannelConfig *config,
                                              const HLTimeDataProviderPlugin *plugin);
};

// "interpolation_en": "%2 %1 indicator value linear interpolation", %2 "Enable" or "Disable".
class HLVisNumIndicatorsConfigOpSetInterpolationEnabled final : public HLVisNumIndicatorsChannelValueOp<bool>
{
public:
    HLVisNumIndicatorsConfigOpSetInterpolationEnabled(const HLVisNumIndicatorsChannelConfig *config, bool enabled);
};

// "refresh_interval": "Change %1 refresh interval from %2 %3 to %4 %5", each length in its own unit; a change of
// the unit alone is a change.
class HLVisNumIndicatorsConfigOpSetRtRefreshInterval final
    : public HLVisNumIndicatorsChannelValueOp<HLVisNumIndicatorsRefreshInterval>
{
public:
    HLVisNumIndicatorsConfigOpSetRtRefreshInterval(const HLVisNumIndicatorsChannelConfig *config, HLRelTime length,
                                                   const Acq::Unit &unit);
};

#endif // HLVISNUMINDICATORSCONFIGOP_H
