#ifndef HLCONFIGSTOREDELEMENT_H
#define HLCONFIGSTOREDELEMENT_H

#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

// Writes back the element an object of a kind not built yet was loaded from: every stored member the bases
// have not written ("InstanceRef", "CustomName"), and "TypeKey" when the element had none.
inline void hlWriteStoredElement(QJsonObject &json, const QJsonObject &stored, const QString &typeKey)
{
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (!json.contains(it.key()))
            json.insert(it.key(), it.value());
    }
    if (!json.contains(HLConfigKeys::typeKey()))
        json.insert(HLConfigKeys::typeKey(), typeKey);
}

#endif // HLCONFIGSTOREDELEMENT_H
