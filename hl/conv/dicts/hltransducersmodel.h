#ifndef HLTRANSDUCERSMODEL_H
#define HLTRANSDUCERSMODEL_H

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>
#include <QSortFilterProxyModel>

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLObjectInstanceRef;

// A model whose rows stand for transducers. GUI thread only.
class HLModelRowTransducerProvider
{
public:
    virtual ~HLModelRowTransducerProvider() = default;

    // Null for a row outside the model.
    virtual HLConfigTransducer *transducerAt(int row) const = 0;
    // The row of the transducer with that instance reference, or -1.
    virtual int rowOf(const HLObjectInstanceRef &ref) const = 0;
    // The row of that transducer, or -1.
    virtual int rowOf(const HLConfigTransducer *transducer) const = 0;
    // The item model implementing this interface.
    virtual const QAbstractItemModel *model() const = 0;
    virtual QAbstractItemModel *model() = 0;
};

// The transducers of a dictionary in list order: the display name (editing it runs a rename operation; the cell
// follows the transducer's change signal, it is never written itself) and the type.
class HLTransducersModel : public TableParamsModel<HLConfigTransducer>, public HLModelRowTransducerProvider
{
    Q_OBJECT
public:
    explicit HLTransducersModel(QObject *parent = nullptr);
    ~HLTransducersModel() override;

    // Rebuilds the rows from transducers (not owned; null empties the model) and follows its signals.
    void setTransducers(HLConfigTransducers *transducers);
    HLConfigTransducers *transducers() const { return m_transducers; }

    HLConfigTransducer *transducerAt(int row) const override;
    int rowOf(const HLObjectInstanceRef &ref) const override;
    int rowOf(const HLConfigTransducer *transducer) const override;
    const QAbstractItemModel *model() const override { return this; }
    QAbstractItemModel *model() override { return this; }

public slots:
    void onTransducerAppend(HLConfigTransducer &transducer, int pos);
    void onTransducerRemoved(HLConfigTransducer &transducer);

protected:
    void itemAdded(int row, HLConfigTransducer *item) override;
    void itemRemoved(int row, HLConfigTransducer *item) override;

private:
    QPointer<HLConfigTransducers> m_transducers;
};

// Base of the filters over a transducer row provider: maps rows both ways.
class HLTransducersProxyModel : public QSortFilterProxyModel, public HLModelRowTransducerProvider
{
    Q_OBJECT
public:
    explicit HLTransducersProxyModel(QObject *parent = nullptr);
    ~HLTransducersProxyModel() override;

    // Not owned; its model becomes the source model.
    void setSourceProvider(HLModelRowTransducerProvider *provider);

    HLConfigTransducer *transducerAt(int row) const override;
    int rowOf(const HLObjectInstanceRef &ref) const override;
    int rowOf(const HLConfigTransducer *transducer) const override;
    const QAbstractItemModel *model() const override { return this; }
    QAbstractItemModel *model() override { return this; }

protected:
    HLConfigTransducer *sourceTransducer(int sourceRow) const;

private:
    int fromSourceRow(int sourceRow) const;

    HLModelRowTransducerProvider *m_source = nullptr;
};

// Shows the transducers applicable in a converter context on an input (HLConfigTransducer::isApplicable);
// every transducer while no context is set.
class HLTransducersContextFilterModel : public HLTransducersProxyModel
{
    Q_OBJECT
public:
    using HLTransducersProxyModel::HLTransducersProxyModel;

    // Not owned; both must outlive the filter or be replaced first. Either one null shows every transducer.
    void setContext(const HLConfigDataConverterContext *context, const HLConfigChannelDataDescr *input);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const HLConfigDataConverterContext *m_context = nullptr;
    const HLConfigChannelDataDescr *m_input = nullptr;
};

// Shows the transducers a transducer filter accepts, and filters again whenever it reports a change; every
// transducer without filter.
class HLTransducersFilterModel : public HLTransducersProxyModel
{
    Q_OBJECT
public:
    using HLTransducersProxyModel::HLTransducersProxyModel;

    // Not owned; null shows every transducer.
    void setFilter(HLConfigTransducerFilter *filter);
    HLConfigTransducerFilter *filter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<HLConfigTransducerFilter> m_filter;
};

#endif // HLTRANSDUCERSMODEL_H
