/*
 * Gives engine tests a scheme that can be created and run without hardware: creating its devices
 * succeeds at once, it has no ADC source, and it notes the engine's callbacks in a list.
 */
#ifndef AXW_TSTEXECSCHEME_H
#define AXW_TSTEXECSCHEME_H

// A small execution scheme for tests of the engine and its members: no devices, sources added by the test.

#include "hl/config/hlconfig.h"
#include "hl/exec/hlexecscheme.h"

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

    // Callback names in the order they came, never cleared here, so a second run adds to the
    // first: created, start, stopRequest and so on.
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

inline HLRelTime tstMs(qint64 ms)
{
    return HLRelTime::fromMs(ms);
}

#endif // AXW_TSTEXECSCHEME_H
