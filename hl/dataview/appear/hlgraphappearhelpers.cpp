/*
 * Climbs the QObject parents, starting with the part itself, to find the owning graph's
 * capabilities.
 */
#include "hl/dataview/appear/hlgraphappearhelpers.h"

const HLConfigGraphCapInfo *HLGraphAppearHelpers::capsOf(const QObject *part)
{
    for (const QObject *o = part; o; o = o->parent())
        if (const auto *graph = dynamic_cast<const HLConfigGraph *>(o))
            return &graph->capInfo();
    return nullptr;
}
