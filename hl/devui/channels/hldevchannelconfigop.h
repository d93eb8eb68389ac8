#ifndef HLDEVCHANNELCONFIGOP_H
#define HLDEVCHANNELCONFIGOP_H

#include "hl/devui/hldeviceconfigop.h"

#include <QCoreApplication>
#include <QString>

class HLConfigChannel;
class HLConfigDeviceChannel;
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
