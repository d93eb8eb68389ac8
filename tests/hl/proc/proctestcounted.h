#ifndef PROCTESTCOUNTED_H
#define PROCTESTCOUNTED_H

#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <QHash>

// Device channels D and R (discrete), L (level events), M (momentary events) and C (counters), all in the input
// of one module of kind typeId.
template <class Config> struct TstCountedFixture
{
    explicit TstCountedFixture(const QString &typeId)
        : level(&g.cfg, tstLevelType())
        , momentary(&g.cfg, tstEdgeType())
    {
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        const auto &in = HLConfigChannelDirections::input();
        for (const char *id : {"D", "R"})
            chs[id] = d->add(id, in, HLChannelDataTypes::discrete());
        chs["L"] = d->add("L", in, HLChannelDataTypes::events(), -1);
        chs["L"]->descr.event = &level;
        chs["M"] = d->add("M", in, HLChannelDataTypes::events(), -1);
        chs["M"]->descr.event = &momentary;
        chs["C"] = d->add("C", in, HLChannelDataTypes::counters());
        config = qobject_cast<Config *>(tstFrameModule(g.cfg, typeId));
    }
    ~TstCountedFixture() { TstChGraph::flush(); }

    TstChGraph g;
    HLConfigEventDescr level;
    HLConfigEventDescr momentary;
    QHash<QString, TstChannel *> chs;
    Config *config = nullptr;
};

// The feed's blocks and breaks to one channel instance, with each step's sub-input as routing sub-index.
inline void tstDeliver(const TstFeed &feed, HLProcChModuleChInstance *inst)
{
    for (const TstFeedStep &s : feed.steps()) {
        if (s.block)
            inst->processData(HLMapIndex(0, s.sub), s.block);
        else
            inst->processSegmentBreak(HLMapIndex(0, s.sub));
    }
}

// The module document with the first parameter's "dt" replaced (a value the setter refuses).
template <class Module> QJsonObject tstWithStoredDt(Module *module, double dt)
{
    QJsonObject doc;
    module->save(doc);
    QJsonArray params = doc[QStringLiteral("CalcParams")].toArray();
    QJsonObject param = params[0].toObject();
    param[QStringLiteral("dt")] = dt;
    params[0] = param;
    doc[QStringLiteral("CalcParams")] = params;
    return doc;
}

Q_DECLARE_METATYPE(TstFeed)

#endif // PROCTESTCOUNTED_H
