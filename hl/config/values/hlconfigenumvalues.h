#ifndef HLCONFIGENUMVALUES_H
#define HLCONFIGENUMVALUES_H

#include "acq/core/acqunit.h"

#include <QJsonValue>
#include <QList>

// Enumeration values are stored by their id; an id that matches no value reads as the caller's default.
template <typename T> const T *enumValueFromJson(const QJsonValue &value, const T *def, const QList<const T *> &list)
{
    const QString id = value.toString();
    for (const T *v : list) {
        if (v && v->id() == id)
            return v;
    }
    return def;
}

template <typename T> const T &enumValueFromJson(const QJsonValue &value, const T &def, const QList<const T *> &list)
{
    return *enumValueFromJson<T>(value, &def, list);
}

inline QJsonValue enumValueToJson(const Acq::EnumNamedValue<QString> &value)
{
    return QJsonValue(value.id());
}

#endif // HLCONFIGENUMVALUES_H
