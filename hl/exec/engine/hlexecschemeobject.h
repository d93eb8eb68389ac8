#ifndef HLEXECSCHEMEOBJECT_H
#define HLEXECSCHEMEOBJECT_H

#include "hl/core/hlreltime.h"

#include <QSharedPointer>

class HLConfig;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;

// A participant of an execution scheme. Every hook is called by the scheme on its thread, in the order of the
// scheme's object list; none may add or remove scheme objects. The defaults do nothing.
class HLExecSchemeObject
{
public:
    virtual ~HLExecSchemeObject();

    // Creation in three rounds over all objects: before, during and after the consumers are wired.
    virtual void preCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    virtual void create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    virtual void postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    // A session begins.
    virtual void start(HLExecSessionInfo *sessionInfo);
    // The session is asked to end at session time time.
    virtual void finishRequest(HLRelTime time);
    // Polled by finishWait while the thread's events keep flowing; true by default.
    virtual bool isFinished() const;
    virtual void finish(HLExecSessionInfo *sessionInfo);
    virtual void stop(HLExecSessionInfo *sessionInfo);
};

#endif // HLEXECSCHEMEOBJECT_H
