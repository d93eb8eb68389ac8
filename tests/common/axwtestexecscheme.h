#ifndef AXWTESTEXECSCHEME_H
#define AXWTESTEXECSCHEME_H

// A small execution scheme for the engine and data-view tests: no devices, sources added by the test.

#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

class TstExecScheme : public HLExecScheme
{
public:
    using HLExecScheme::HLExecScheme;

    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override { return true; }
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return nullptr;
    }
    QObject *execUi() override { return nullptr; }

    QStringList hooks;

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) override
    {
        hooks << QStringLiteral("created");
    }
    void onStart(HLExecSessionInfo *) override { hooks << QStringLiteral("start"); }
    void onStopRequest(HLExecSessionInfo *) override { hooks << QStringLiteral("stopRequest"); }
    void onStopWait(HLExecSessionInfo *) override { hooks << QStringLiteral("stopWait"); }
};

// Gives channels their live source before the scheme builds its consumers: channel i of the list is channel i of
// source.
class TstChannelSourceObject final : public HLExecSchemeObject
{
public:
    TstChannelSourceObject(const QList<HLConfigChannel *> &channels, HLChannelsDataSource *source)
        : m_channels(channels)
        , m_source(source)
    {}
    void preCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        for (int i = 0; i < m_channels.size(); ++i)
            scheme->addChannelSource(ctx, m_channels.at(i), m_source, i);
    }

private:
    QList<HLConfigChannel *> m_channels;
    HLChannelsDataSource *m_source;
};

// What a data view's provider reports about its loads.
class TstLoadTracker final : public HLChannelsDataLocalProviderTracker
{
public:
    void taskFinished(const HLChannelsDataTaskInfo &info) override { finished << info.requestNumber; }
    void activeStateChanged(bool active) override { states << active; }
    QList<qint64> finished;
    QList<bool> states;
};

// An error tracker that keeps the messages it was given, in order (from any thread).
class TstErrorLog final : public HLErrorStdTracker
{
public:
    TstErrorLog()
    {
        connect(
            this, &HLErrorStdTracker::errorOccured, this,
            [this](QSharedPointer<const HLErrorDescription> e) {
                QMutexLocker lock(&m_mutex);
                m_messages << e->message();
            },
            Qt::DirectConnection);
    }
    QStringList messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_messages;
};

inline HLRelTime tstMs(qint64 ms)
{
    return HLRelTime::fromMs(ms);
}

#endif // AXWTESTEXECSCHEME_H
