#ifndef DEVSYNCTEST_H
#define DEVSYNCTEST_H

// Reading the trees of the device list synchronisation: rows with their check boxes, the state picture of a row,
// finding a row by its text, and detected-device entries made from bare references.

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QImage>
#include <QStringList>

#include <memory>

namespace DevSyncTest {

using Entry = QSharedPointer<HLConfigDeviceStateRef>;

// An entry of a detected device without device object; takes the reference.
inline Entry entry(Acq::DeviceRef *ref, const AcqError &err = AcqError::success())
{
    const std::unique_ptr<Acq::DeviceRef> owned(ref);
    return Entry::create(*owned, err);
}

// One "name" a row, indented by two blanks per level, in pre-order, with " [x]", " [-]" or " [ ]" for a check
// box that is checked, partially checked or not.
inline QStringList rows(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex(), int level = 0)
{
    QStringList list;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        QString line = QString(2 * level, QLatin1Char(' ')) + index.data().toString();
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid())
            line += check.toInt() == Qt::Checked          ? QStringLiteral(" [x]")
                    : check.toInt() == Qt::PartiallyChecked ? QStringLiteral(" [-]")
                                                          : QStringLiteral(" [ ]");
        list << line;
        list << rows(model, index, level + 1);
    }
    return list;
}

// The first row (pre-order) whose text starts with the given one; invalid when there is none.
inline QModelIndex findRow(const QAbstractItemModel &model, const QString &text,
                           const QModelIndex &parent = QModelIndex())
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (index.data().toString().startsWith(text))
            return index;
        const QModelIndex below = findRow(model, text, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The first picture of a row by its resource name ("ok", "error", "not-present"), "other", or empty for none.
inline QString stateIcon(const QModelIndex &index)
{
    const QList<QIcon> icons = index.data(Qt::DecorationRole).value<QList<QIcon>>();
    if (icons.isEmpty())
        return QString();
    const QImage first = icons.first().pixmap(16, 16).toImage();
    for (const char *name : {"ok", "error", "not-present"}) {
        if (first == QIcon(QStringLiteral(":/hlicons/%1.png").arg(QLatin1String(name))).pixmap(16, 16).toImage())
            return QLatin1String(name);
    }
    return QStringLiteral("other");
}

} // namespace DevSyncTest

#endif // DEVSYNCTEST_H
