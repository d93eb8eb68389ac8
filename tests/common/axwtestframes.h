#ifndef AXWTESTFRAMES_H
#define AXWTESTFRAMES_H

// Frames in tests: frames written as text, and configured periodic selectors and frame
// modules over test channels.

#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "tests/common/axwtestchannels.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

// Records what a source sends, on the sending thread: per block "<first tick / step>:<v>,<v>,..." (the
// first time in units of step), and "|" for each segment break.
class TstFrameLog : public QObject
{
public:
    TstFrameLog(HLChannelsDataSource *source, qint64 step)
        : m_step(step)
    {
        connect(source, &HLChannelsDataSource::chDataReceived, this, &TstFrameLog::onData, Qt::DirectConnection);
        connect(
            source, &HLChannelsDataSource::chDataSegmentBreak, this, [this] { text += QLatin1Char('|'); },
            Qt::DirectConnection);
    }

    static QString blockText(const HLChannelDataConstPtr &b, qint64 step)
    {
        QStringList values;
        for (double v : static_cast<const HLChannelAnalogData *>(b.data())->samples())
            values << QString::number(v);
        return QString::number(b->firstTime().fractCnt() / step) + QLatin1Char(':') + values.join(QLatin1Char(','));
    }

    QString text;
    HLChannelDataConstList blocks;

private:
    void onData(const HLChannelDataConstList &list)
    {
        for (const HLChannelDataConstPtr &b : list) {
            blocks << b;
            text += blockText(b, m_step);
        }
    }

    qint64 m_step;
};

// n samples from sample index first on, each of value its index, step ticks apart.
inline HLChannelDataConstPtr tstIndexBlock(int first, int n, qint64 step)
{
    QVector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = first + i;
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(first * step), HLRelTime(step), values));
}

inline void tstSelectAll(HLConfigInput *input)
{
    AcqError err;
    input->setChannelsRef(
        HLConfigChannelsRefPlugins::configFromJson(input->candidatesRef(), {{"TypeKey", "All"}}, err));
}

// A periodic selector inserted into cfg, over every candidate channel.
inline HLFrameSelectorTimePeriodicConfig *tstPeriodicSelector(HLConfig &cfg)
{
    auto *s = qobject_cast<HLFrameSelectorTimePeriodicConfig *>(
        HLFrameSelectorPlugin::findPlugin(HLFrameSelectorPlugin::timePeriodicId())->createConfig(&cfg));
    AcqError err;
    HLConfigFrameSelectorsCtl::fromRoot(&cfg)->insertObject(s, err);
    tstSelectAll(s->input());
    return s;
}

// A module of kind typeId inserted into cfg, over every candidate channel.
inline HLConfigProcChModuleInstPerCh *tstFrameModule(HLConfig &cfg, const QString &typeId)
{
    auto *m =
        qobject_cast<HLConfigProcChModuleInstPerCh *>(HLProcChModulePlugin::findPlugin(typeId)->createConfig(&cfg));
    AcqError err;
    HLConfigProcChModuleCtl::fromRoot(&cfg)->insertObject(m, err);
    tstSelectAll(m->input());
    return m;
}

// Framed analog device channels of source "d": frames of a given size at a given sample interval, 50 ms apart.
// The frame descriptions outlive the graph.
struct TstFramedGraph
{
    TstFramedGraph() { dev = g.source(g.dev, QStringLiteral("d")); }

    TstChannel *addFramed(const QString &id, int size, double dx)
    {
        TstChannel *ch = dev->add(id, HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), dx);
        frames.push_back(std::make_unique<HLConfigChannelDataFrameDescrManual>(size, HLRelTime::fromSecs(size * dx),
                                                                               HLRelTime::fromMs(50)));
        ch->descr.framed = true;
        ch->descr.frame = frames.back().get();
        return ch;
    }

    // Declared first, destroyed last.
    std::vector<std::unique_ptr<HLConfigChannelDataFrameDescrManual>> frames;
    TstChGraph g;
    TstChSource *dev = nullptr;
};

#endif // AXWTESTFRAMES_H
