#ifndef HLDEVCHANNELCONFIGOP_H
#define HLDEVCHANNELCONFIGOP_H

#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/hldeviceconfigop.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldevicesnapshotop.h"
#include "hl/edit/hleditproperty.h"

#include <QCoreApplication>
#include <QString>

class HLConfigChannel;
class HLDevChannelConfigUI;

// An undoable edit of one channel of a configured device. It keeps the channel's number, configuration key and
// display name from when it was made, never a pointer: the device is found again by reference and the channel by
// key on every execution, undo and redo. Not mergeable. After undo and redo the channel is shown.
class HLDevChannelConfigOp : public HLDeviceConfigOpDevspec
{
public:
    explicit HLDevChannelConfigOp(const HLConfigDeviceChannel &channel);

    int channelNum() const { return m_channelNum; }
    const QString &channelKey() const { return m_channelKey; }
    // The channel's display name when the operation was made.
    const QString &channelName() const { return m_channelName; }

protected:
    void updateWidget(HLDeviceConfigWidget *widget) override;

private:
    int m_channelNum;
    QString m_channelKey;
    QString m_channelName;
};

// A channel edit that changes the channel through its configuration: the channel found by key goes to execCh,
// undoCh and redoCh; a key the device no longer has fails with HLErrors::channelNotFound and nothing changes.
class HLDevChannelSpecConfigOp : public HLDevChannelConfigOp
{
public:
    explicit HLDevChannelSpecConfigOp(const HLConfigDeviceChannel &channel);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void redoDev(HLConfigDevice *device, AcqError &err) override;
    // The change and its reversal on the found channel; record failures in err.
    virtual void execCh(HLConfigChannel *channel, AcqError &err) = 0;
    virtual void undoCh(HLConfigChannel *channel, AcqError &err) = 0;
    // execCh by default.
    virtual void redoCh(HLConfigChannel *channel, AcqError &err);

private:
    HLConfigChannel *findChannel(HLConfigDevice *device, AcqError &err) const;
};

// The snapshot edit of one declared property of a device's channel (Object, the channel's class): the channel is
// found again by key in the device found by reference; a key the device no longer has (or a channel of another
// class) fails with HLErrors::channelNotFound and nothing changes. The value the channel has already makes no
// history entry. text describes it with the device's name, the channel's name, the value found and the new one.
// With refresh the device's configuration is updated after each change. After undo and redo the channel is shown.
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
        auto *channel = qobject_cast<Object *>(device->findChannel(focusKey().object));
        if (!channel) {
            err.keepFirst(HLErrors::channelNotFound());
            return;
        }
        m_property->set(*channel, m_value);
        if (m_refresh)
            refreshDevConfig(device);
    }
    void focusEditor(HLDeviceConfigWidget *widget) override { widget->showChannel(focusKey().object); }

private:
    const Property *m_property;
    T m_value;
    bool m_refresh;
};

// A channel edit made once through the table row and undone and redone by restoring the whole device (so that
// what the row changed in other channels in the same step goes back too). The row is used only in the first
// execution, which runs when the operation is submitted. An execution that left the device as it was (a refused
// change, the current value chosen again) leaves no history entry.
class HLDevChannelOpFullRestore : public HLDeviceConfigOpDevspecFullRestore
{
public:
    explicit HLDevChannelOpFullRestore(HLDevChannelConfigUI *row);

    // True until executed; afterwards whether the device changed.
    bool hasEffect() const override;

    const QString &channelKey() const { return m_channelKey; }
    const QString &channelName() const { return m_channelName; }

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;
    void updateWidget(HLDeviceConfigWidget *widget) override;
    // The change through the row; called once, inside the first execution.
    virtual void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) = 0;

private:
    HLDevChannelConfigUI *m_row;
    QString m_channelKey;
    QString m_channelName;
    bool m_executed = false;
};

// En of a channel row.
class HLDevChannelOpEnable : public HLDevChannelOpFullRestore
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpEnable)
public:
    HLDevChannelOpEnable(HLDevChannelConfigUI *row, bool en);

    QString description() const override;

protected:
    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override;

private:
    bool m_enable;
};

// A range chosen from a row's range list.
class HLDevChannelOpSetRange : public HLDevChannelOpFullRestore
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpSetRange)
public:
    HLDevChannelOpSetRange(HLDevChannelConfigUI *row, int rangeId);

    QString description() const override;

protected:
    void applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err) override;

private:
    int m_rangeId;
};

// A channel's custom name; the typed text is taken without surrounding blanks, an empty one clears the name. A
// name another channel of the configuration has already is refused with HLErrors::channelNameDuplicate.
class HLDevChannelOpRename : public HLDevChannelSpecConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDevChannelOpRename)
public:
    HLDevChannelOpRename(const HLConfigDeviceChannel &channel, const QString &text);

    QString description() const override;
    bool hasEffect() const override { return m_newName != m_oldName; }

protected:
    void execCh(HLConfigChannel *channel, AcqError &err) override;
    void undoCh(HLConfigChannel *channel, AcqError &err) override;

private:
    void rename(HLConfigChannel *channel, const QString &name, AcqError &err) const;

    QString m_oldName;
    QString m_newName;
    QString m_defaultName;
};

#endif // HLDEVCHANNELCONFIGOP_H
