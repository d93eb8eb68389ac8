#ifndef TREEPARAMSBASEMODEL_H
#define TREEPARAMSBASEMODEL_H

#include "hl/edit/tableparameter.h"

#include <QAbstractItemModel>
#include <QList>

class QTreeView;

// One node of a parameter tree. The tree belongs to the concrete model or its configuration.
class TreeParamsBaseItem
{
public:
    virtual ~TreeParamsBaseItem() = default;
    // Null for the root.
    virtual TreeParamsBaseItem *parentItem() const = 0;
    virtual int childCount() const = 0;
    virtual TreeParamsBaseItem *childItem(int i) const = 0;

    // Appends, in pre-order, the descendants whose level below this item (children are 1) lies between
    // skip and depth.
    void appendDescendants(QList<TreeParamsBaseItem *> &list, int depth, int skip) const;
};

// A tree model whose rows are items and whose columns are the column objects of the table models.
class TreeParamsBaseModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using Param = TableParameter<TreeParamsBaseItem *>;

    explicit TreeParamsBaseModel(QObject *parent = nullptr);
    ~TreeParamsBaseModel() override;

    // Takes ownership; columns are added before attachView.
    void addParam(Param *param);
    void attachView(QTreeView *view);
    TreeParamsBaseItem *itemFromIndex(const QModelIndex &index) const;
    QModelIndex indexOfItem(TreeParamsBaseItem *item, int column) const;

    // The invisible root; asked in the GUI thread by every model operation.
    virtual TreeParamsBaseItem *rootItem() const = 0;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    QList<Param *> params;
};

#endif // TREEPARAMSBASEMODEL_H
