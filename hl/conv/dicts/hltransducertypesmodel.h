#ifndef HLTRANSDUCERTYPESMODEL_H
#define HLTRANSDUCERTYPESMODEL_H

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>
#include <QSortFilterProxyModel>

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLObjectInstanceRef;

// A model whose rows stand for transducer types. GUI thread only.
class HLModelRowTransducerTypeProvider
{
public:
    virtual ~HLModelRowTransducerTypeProvider() = default;

    // Null for a row outside the model.
    virtual HLConfigTransducerType *rowType(int row) const = 0;
    // The row of the type with that instance reference (type, id and scope), or -1.
    virtual int typeRowByRef(const HLObjectInstanceRef &ref) const = 0;
    // The row of that type, or -1.
    virtual int typeRow(const HLConfigTransducerType *type) const = 0;
    // The item model implementing this interface.
    virtual const QAbstractItemModel *model() const = 0;
    virtual QAbstractItemModel *model() = 0;
};

// The transducer types of a dictionary in list order, one column with the custom name; editing the name runs a
// rename operation (the cell follows the type's change signal, it is never written itself).
class HLTransducerTypesModel : public TableParamsModel<HLConfigTransducerType>, public HLModelRowTransducerTypeProvider
{
    Q_OBJECT
public:
    explicit HLTransducerTypesModel(QObject *parent = nullptr);
    ~HLTransducerTypesModel() override;

    // Rebuilds the rows from types (not owned; null empties the model) and follows its signals.
    void setTypes(HLConfigTransducerTypes *types);
    HLConfigTransducerTypes *types() const { return m_types; }

    HLConfigTransducerType *rowType(int row) const override;
    int typeRowByRef(const HLObjectInstanceRef &ref) const override;
    int typeRow(const HLConfigTransducerType *type) const override;
    const QAbstractItemModel *model() const override { return this; }
    QAbstractItemModel *model() override { return this; }

public slots:
    void onTypeAppend(HLConfigTransducerType &type, int pos);
    void onTypeRemoved(HLConfigTransducerType &type);

protected:
    void itemAdded(int row, HLConfigTransducerType *item) override;
    void itemRemoved(int row, HLConfigTransducerType *item) override;

private:
    QPointer<HLConfigTransducerTypes> m_types;
};

// Shows the types a converter of a given context may use on a given input (HLConfigTransducerType::isApplicable);
// every type while no context is set. GUI thread only.
class HLTransducerTypesContextFilterModel : public QSortFilterProxyModel, public HLModelRowTransducerTypeProvider
{
    Q_OBJECT
public:
    explicit HLTransducerTypesContextFilterModel(QObject *parent = nullptr);
    ~HLTransducerTypesContextFilterModel() override;

    // Not owned; its model becomes the source model.
    void setSourceProvider(HLModelRowTransducerTypeProvider *provider);
    // Not owned; both must outlive the filter or be replaced first. Either one null shows every type.
    void setContext(const HLConfigDataConverterContext *context, const HLConfigChannelDataDescr *input);

    HLConfigTransducerType *rowType(int row) const override;
    int typeRowByRef(const HLObjectInstanceRef &ref) const override;
    int typeRow(const HLConfigTransducerType *type) const override;
    const QAbstractItemModel *model() const override { return this; }
    QAbstractItemModel *model() override { return this; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int fromSourceRow(int sourceRow) const;

    const HLConfigDataConverterContext *m_context = nullptr;
    const HLConfigChannelDataDescr *m_input = nullptr;
    HLModelRowTransducerTypeProvider *m_source = nullptr;
};

#endif // HLTRANSDUCERTYPESMODEL_H
