#ifndef PROCTESTOUTPUTS_H
#define PROCTESTOUTPUTS_H

#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <QList>
#include <QObject>
#include <QVector>

// What a source emits, kept on the emitting thread: every list of blocks and the number of segment breaks.
class TstOutputs : public QObject
{
public:
    explicit TstOutputs(HLChannelsDataSource *source)
    {
        connect(
            source, &HLChannelsDataSource::chDataReceived, this,
            [this](const HLChannelDataConstList &list) { lists << list; }, Qt::DirectConnection);
        connect(
            source, &HLChannelsDataSource::chDataSegmentBreak, this, [this] { ++breaks; }, Qt::DirectConnection);
    }

    // The first sample of every block of list i, in output order; empty when there is no list i.
    QVector<double> values(int i) const
    {
        QVector<double> v;
        for (const HLChannelDataConstPtr &b : lists.value(i))
            v << static_cast<const HLChannelAnalogData *>(b.data())->samples().value(0);
        return v;
    }

    QList<HLChannelDataConstList> lists;
    int breaks = 0;
};

#endif // PROCTESTOUTPUTS_H
