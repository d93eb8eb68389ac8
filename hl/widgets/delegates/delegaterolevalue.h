#ifndef DELEGATEROLEVALUE_H
#define DELEGATEROLEVALUE_H

#include <QModelIndex>
#include <QVariant>

// A parameter role of a cell read by an editor delegate; a role the model leaves invalid gives the default.
template <typename T> T delegateRoleValue(const QModelIndex &index, int role, T defaultValue)
{
    const QVariant v = index.data(role);
    return v.isValid() ? v.value<T>() : defaultValue;
}

#endif // DELEGATEROLEVALUE_H
