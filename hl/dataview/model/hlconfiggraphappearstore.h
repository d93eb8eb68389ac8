#ifndef HLCONFIGGRAPHAPPEARSTORE_H
#define HLCONFIGGRAPHAPPEARSTORE_H

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigappearobjects.h"

#include <QJsonObject>

// How the graph appearance objects make and store their parts; included by their sources only.
namespace HLConfigGraphAppearStore {
inline HLConfigPen *newPen(HLConfig *root, QObject *parent, const QColor &color, const HLConfigLineStyle &style)
{
    return new HLConfigPen(root, HLConfigPenParams(HLConfigColor(color), style, 1.0), parent);
}

inline QJsonObject child(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key)).toObject();
}

// An object written whole under key by fill.
template <typename F> void writeNested(QJsonObject &json, const char *key, F fill)
{
    QJsonObject obj;
    fill(obj);
    json.insert(QLatin1String(key), obj);
}

inline QString keyVisible()
{
    return HLConfigKeys::isVisible();
}

inline QString keyPen()
{
    return HLConfigKeys::pen();
}
} // namespace HLConfigGraphAppearStore

using namespace HLConfigGraphAppearStore;
using HLConfigAppear::forwarded;
using HLConfigAppear::setDouble;
using HLConfigAppear::setEnum;
using HLConfigAppear::setField;

// Defines Ns::accessor(), the one value of Type made from the arguments.
#define HL_GRAPH_VALUE(Ns, Type, accessor, ...)                                                                       \
    const Type &Ns::accessor()                                                                                      \
    {                                                                                                               \
        static const Type v(__VA_ARGS__);                                                                           \
        return v;                                                                                                   \
    }

#endif // HLCONFIGGRAPHAPPEARSTORE_H
