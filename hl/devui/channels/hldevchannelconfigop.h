#ifndef HLDEVCHANNELCONFIGOP_H
#define HLDEVCHANNELCONFIGOP_H

#include "acq/core/acqstderrors.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/hldeviceconfigop.h"
#include "hl/devui/hldevicesnapshotop.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class HLConfigChannel;
class HLDevChannelConfigUI;

// The channel of class Object whose configuration key is key in device, or null with HLErrors::channelNotFound.
template <class Object> Object *hlDevChannelOf(HLConfigDevice &device, const QString &key, AcqError &err)
{
    auto *channel = qobject_cast<Object *>(device.findChannel(key));
    if (!channel)
        err.keepFirst(HLErrors::channelNotFound());
    return channel;
}

// A typed edit of one channel of a configured device that hosts an editor's sub-operation. It keeps the channel's
// configuration key and display name from when it was made, never a pointer: the device is found again by
// reference and the channel by key on every execution, undo and redo, and handed to execCh, undoCh and redoCh; a
// key the device no longer has fails with HLErrors::channelNotFound and nothing changes. Not mergeable unless a
// subclass says so. After undo and redo the device and the channel are shown.
class HLDevChannelSpecConfigOp : public HLDeviceConfigOp
{
public:
    explicit HLDevChannelSpecConfigOp(const HLConfigDeviceChannel &channel);

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void redo(HLConfig *target, AcqError &err) override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const QString &channelKey() const { return m_channelKey; }
    // The channel's display name when the operation was made.
    const QString &channelName() const { return m_channelName; }

protected:
    // The change and its reversal on the found channel; record failures in err.
    virtual void execCh(HLConfigChannel *channel, AcqError &err) = 0;
    virtual void undoCh(HLConfigChannel *channel, AcqError &err) = 0;
    // execCh by default.
    virtual void redoCh(HLConfigChannel *channel, AcqError &err);

private:
    HLConfigChannel *findChannel(HLConfig *target, AcqError &err) const;

    QString m_channelKey;
    QString m_channelName;
};

// The snapshot edit of one declared property of a device's channel (Object, the channel's class) that undo and
// redo restore with the whole device: the channel is found again by key in the device found by reference; a key
// the device no longer has (or a channel of another class) fails with HLErrors::channelNotFound and nothing
// changes. The value the channel has already makes no history entry. text describes it with the device's name,
// the channel's name, the value found and the new one. With refresh the device's configuration is updated after
// each change. After undo and redo the channel is shown.
template <class Object, class T> class HLDevChannelPropertyOp : public HLDeviceSnapshotOp
{
public:
    using Property = HLEditProperty<Object, T>;
    using Text = QString (*)(const QString &device, const QString &channel, const T &from, const T &to);

    HLDevChannelPropertyOp(const HLConfigDeviceChannel &channel, const Property &property, const T &value, Text text,
                           bool refresh = false)
        : HLDeviceSnapshotOp(*channel.device(), Describe(), HLEditFocusKey{QString(), channel.configKey(), QString()})
        , m_property(&property)
        , m_value(value)
        , m_refresh(refresh)
    {
        const auto *object = qobject_cast<const Object *>(&channel);
        const T old = object ? property.get(*object) : T();
        setUnchanged(object && property.equal(old, value));
        setDescribe(
            [this, text, old, name = channel.displayName()] { return text(target().name(), name, old, m_value); });
        setRefreshOnLoad(refresh);
    }

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override
    {
        if (Object *channel = hlDevChannelOf<Object>(*device, focusKey().object, err)) {
            m_property->set(*channel, m_value);
            if (m_refresh)
                refreshDevConfig(device);
        }
    }

private:
    const Property *m_property;
    T m_value;
    bool m_refresh;
};

// The snapshot edit of one declared property of a device's channel whose value alone is stored: undo and redo
// find the channel by key and fail with HLErrors::channelNotFound when it is gone. text as for
// HLDevChannelPropertyOp.
template <class Object, class T> class HLDevChannelValueOp : public HLDeviceItemPropertyOp<Object, T>
{
public:
    using Text = typename HLDevChannelPropertyOp<Object, T>::Text;

    // text null: the subclass sets the description.
    HLDevChannelValueOp(const HLConfigDeviceChannel &channel, const HLEditProperty<Object, T> &property, const T &value,
                        Text text)
        : HLDeviceItemPropertyOp<Object, T>(*channel.device(), &hlDevChannelOf<Object>,
                                            qobject_cast<const Object *>(&channel), property, value,
                                            channel.configKey())
    {
        const auto *object = qobject_cast<const Object *>(&channel);
        const T old = object ? property.get(*object) : T();
        if (text)
            this->setDescribe([this, text, old, name = channel.displayName()] {
                return text(this->target().name(), name, old, this->value());
            });
    }
};

// A channel edit made once through the table row and undone and redone by restoring the whole device (so that
// what the row changed in other channels in the same step goes back too), the device's configuration updated
// after each load. The row is used only in the first execution, which runs when the operation is submitted. An
// execution that left the device as it was (a refused change, the current value chosen again) leaves no history
// entry. describe gets the device's and the channel's names.
class HLDevChannelOpFullRestore : public HLDeviceSnapshotOp
{
public:
    using Text = std::function<QString(const QString &device, const QString &channel)>;
    using Apply = std::function<void(HLDevChannelConfigUI *row, AcqError &err)>;

    // apply: the change through the row, unless the subclass overrides applyToChannelUI.
    HLDevChannelOpFullRestore(HLDevChannelConfigUI *row, Text text, Apply apply = Apply());

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;
    // The change through the row; called once, inside the first execution. Runs apply by default.
    virtual void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err);

private:
    HLDevChannelConfigUI *m_row;
    Apply m_apply;
};

// A change of one channel made through its table row of class Row; undo and redo load the whole device. Always one
// history entry, also for the value the channel has already. A row of another class, or a value the row refuses
// (apply returns false), fails with Acq::StdErrors::featureNotSupported.
template <class Row> class HLDevChannelTypedRowOp : public HLDevChannelOpFullRestore
{
public:
    using Apply = std::function<bool(Row *row)>;

    bool hasEffect() const override { return true; }

protected:
    HLDevChannelTypedRowOp(Row *row, Text text, Apply apply)
        : HLDevChannelOpFullRestore(row, std::move(text))
        , m_apply(std::move(apply))
    {}

    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override
    {
        auto *typed = qobject_cast<Row *>(row);
        if (!typed || !m_apply(typed))
            err.keepFirst(Acq::StdErrors::featureNotSupported());
    }

private:
    Apply m_apply;
};

// A change made through a row of class Row with its setter Set(id) (false: the id is refused), as
// HLDevChannelTypedRowOp. TextFn(device, channel) gives the description. Named edits are tiny subclasses taking
// this constructor.
template <class Row, auto Set, auto TextFn> class HLDevChannelRowOp : public HLDevChannelTypedRowOp<Row>
{
public:
    HLDevChannelRowOp(Row *row, int id)
        : HLDevChannelTypedRowOp<Row>(row, TextFn, [id](Row *typed) { return (typed->*Set)(id); })
    {}
};

// En of a channel row.
class HLDevChannelOpEnable : public HLDevChannelOpFullRestore
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpEnable)
public:
    HLDevChannelOpEnable(HLDevChannelConfigUI *row, bool en);
};

// A range chosen from a row's range list.
class HLDevChannelOpSetRange : public HLDevChannelOpFullRestore
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpSetRange)
public:
    HLDevChannelOpSetRange(HLDevChannelConfigUI *row, int rangeId);
};

// A channel's custom name; the typed text is taken without surrounding blanks, an empty one clears the name. A
// name another channel of the configuration has already is refused with HLErrors::channelNameDuplicate.
class HLDevChannelOpRename : public HLDevChannelValueOp<HLConfigChannel, QString>
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpRename)
public:
    HLDevChannelOpRename(const HLConfigDeviceChannel &channel, const QString &text);

    static const HLEditProperty<HLConfigChannel, QString> &customName();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

#endif // HLDEVCHANNELCONFIGOP_H
