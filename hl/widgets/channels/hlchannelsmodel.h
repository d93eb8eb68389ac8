#ifndef HLCHANNELSMODEL_H
#define HLCHANNELSMODEL_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/channels/hlmodelrowchannelprovider.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>

class HLConfigChannelDataDescr;

// The read-only table of the channels of a reference: one row per channel, in the reference's order, after the
// fixed leading rows a derived model may keep. It follows the reference's appends, removals and moves and
// refreshes a row when its channel or the channel's data description changes. GUI thread only.
class HLChannelsModel : public TableParamsModel<HLConfigChannel>, public HLModelRowChannelProvider
{
    Q_OBJECT
public:
    explicit HLChannelsModel(QObject *parent = nullptr);
    ~HLChannelsModel() override;

    const HLConfigChannel *rowChannel(int row) const override;
    // The shown reference; null when none is shown or it was deleted meanwhile.
    const HLConfigChannelsRef *ref() const { return m_ref; }

    // The data type's name, with the event kind and severity of event data and " (Framed)" for framed data.
    static QString dataTypeText(const HLConfigChannelDataDescr *descr);
    // The frequency of the sample step in Hz, kHz or MHz, in the program language's number format; empty
    // without a positive step in seconds or hertz.
    static QString freqText(const HLConfigChannelDataDescr *descr);

public slots:
    // Shows the channels of ref (not owned, may be null) in one reset.
    void setRef(const HLConfigChannelsRef *ref);
    // The reference's announcements. Channels bound for adjacent rows enter, and leave, as one run of rows;
    // rows that no longer match the reference afterwards are shown anew in a reset.
    void addChannels(const QList<HLConfigChannel *> &chs);
    void removeChannels(const QList<HLConfigChannel *> &chs);
    void moveChannels(const QList<HLConfigChannel *> &chs);
    // For connections a derived model makes itself: the sender, a channel or a data description, refreshes the
    // first row that shows it.
    void onChannelConfigChanged();
    void onChannelDataParamsChanged();

protected:
    // Called for every row a channel enters, with the channel; connects its change signals. Overrides call
    // the base. GUI thread.
    virtual void connectChannel(HLConfigChannel *ch);
    // Called for every row a channel leaves, before the removal hook; drops what connectChannel made.
    virtual void disconnectChannel(HLConfigChannel *ch);
    // Leading rows that do not belong to the reference; a constant of the derived model.
    virtual int fixedRowCount() const { return 0; }

    // Removes every row, last row first, through disconnectChannel and the removal hook, without notifications.
    // This class's destructor runs it; a derived model whose hooks do work calls it from its own destructor.
    void releaseRows();

private slots:
    void onRefDestroyed();

private:
    void connectRef();
    void disconnectRef();
    // Drops the reference rows (last first); the caller wraps it in a reset.
    void removeRefRows();
    void appendRefRows();
    // The rows no longer match the reference: shown anew.
    void resync();
    // Whether the rows after the fixed ones are the channels of list, in its order.
    bool showsReference(const QList<HLConfigChannel *> &list) const;
    // The first reference row at or after fixedRowCount() holding ch, or -1.
    int refRow(const HLConfigChannel *ch) const;
    // The first row holding ch, or -1.
    int rowOf(const HLConfigChannel *ch) const;
    void invalidateIndex();
    bool indexReady() const;

    void channelChanged(const HLConfigChannel *ch);

    // The connections of a channel shown in one row or more. They name their channel: QObject::sender() costs
    // a walk over every connected channel.
    struct Watch
    {
        int rows = 0;
        QMetaObject::Connection modified;
        QMetaObject::Connection params;
        QMetaObject::Connection step;
    };

    QPointer<const HLConfigChannelsRef> m_ref;
    QHash<HLConfigChannel *, Watch> m_watches;
    // First row of each channel; rebuilt on demand after the rows changed.
    mutable QHash<const HLConfigChannel *, int> m_channelRows;
    mutable bool m_indexValid = false;
    mutable int m_scansSinceChange = 0;
};

// The channels table with the standard columns: name, data type, frequency, minimum, maximum, unit, source.
class HLChannelsDefaultDisplayModel : public HLChannelsModel
{
    Q_OBJECT
public:
    explicit HLChannelsDefaultDisplayModel(QObject *parent = nullptr);
};

// Columns of the channels table: read-only, not checkable; a null channel shows nothing.

// "Channel name": the display name; the tool tip puts every input of a derived channel on its own line.
class HLChannelModelParamName : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 230; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Data source": the generated name with its origin.
class HLChannelModelParamSourceName : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 350; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Data type" (HLChannelsModel::dataTypeText).
class HLChannelModelParamDataType : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 250; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Frequency" (HLChannelsModel::freqText).
class HLChannelModelParamFreq : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 100; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Min value", a double.
class HLChannelModelParamMinValue : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 100; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Max value", a double.
class HLChannelModelParamMaxValue : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 100; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

// "Unit": the value unit's symbol.
class HLChannelModelParamValueUnit : public TableParameter<HLConfigChannel *>
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 80; }
    bool isReadOnly(HLConfigChannel *) const override { return true; }
    QVariant value(HLConfigChannel *ch, int role) const override;
};

#endif // HLCHANNELSMODEL_H
