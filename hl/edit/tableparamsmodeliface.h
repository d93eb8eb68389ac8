/*
 * Abstract access to a parameter table for code that knows only rows and columns. The single-row
 * and single-cell calls are shortcuts that forward to the virtual range versions.
 */
#ifndef TABLEPARAMSMODELIFACE_H
#define TABLEPARAMSMODELIFACE_H

class QAbstractItemDelegate;
class QAbstractItemModel;
class QObject;

// What views, delegates and configuration code ask of a parameter table model without knowing its item type.
class TableParamsModelIface
{
public:
    virtual ~TableParamsModelIface() = default;

    void rowChanged(int row) { rowsChanged(row, row); }
    // Column and row ranges include both ends.
    virtual void cellsChanged(int row, int firstColumn, int lastColumn) = 0;
    void cellChanged(int row, int column) { cellsChanged(row, column, column); }
    // Call begin before and end after the change to the items, always in pairs.
    virtual void beginInsertRows(int first, int last) = 0;
    virtual void endInsertRows() = 0;
    virtual void beginRemoveRows(int first, int last) = 0;
    virtual void endRemoveRows() = 0;
    virtual void rowsChanged(int first, int last) = 0;
    virtual int columnDefaultWidth(int column) const = 0;
    virtual QAbstractItemDelegate *columnDelegate(int column, QObject *parent) const = 0;
    virtual QAbstractItemModel *model() = 0;
};

#endif // TABLEPARAMSMODELIFACE_H
