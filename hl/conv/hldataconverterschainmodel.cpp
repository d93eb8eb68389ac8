/*
 * Mirrors a chain's converters as table rows. setChain fills the rows and connects to the chain's
 * signals; after that the slots turn an append, removal, move or reload into the matching row
 * operation of the base model. itemAdded links a converter's own signals to the name slot and
 * itemRemoved cuts them, so rows and connections have to come and go together. The text is read
 * from the converter on request and not stored here.
 */
#include "hl/conv/hldataconverterschainmodel.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"

#include <QCoreApplication>

namespace {
class HLDataConvertersChainModelParam : public TableParameter<HLConfigChannelDataConverter *>
{};

// The converter's custom name, or its default name. Read-only, so that no view starts an edit.
class HLDataConvertersChainModelParamDisplayText final : public HLDataConvertersChainModelParam
{
public:
    QString name() const override { return QCoreApplication::translate("HLDataConvertersChainModel", "Description"); }
    int defaultWidth() const override { return 175; }
    bool isReadOnly(HLConfigChannelDataConverter *) const override { return true; }
    bool keepsReadOnlyBackground(HLConfigChannelDataConverter *) const override { return true; }
    QVariant value(HLConfigChannelDataConverter *conv, int role) const override
    {
        // The tooltip repeats the name, so one that is cut off by the column can still be read in
        // full. Other roles get an invalid QVariant, which Qt views take as no data.
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return conv->displayName();
        return QVariant();
    }
};
} // namespace

HLDataConvertersChainModel::HLDataConvertersChainModel(QObject *parent)
    : TableParamsModel<HLConfigChannelDataConverter>(parent)
{
    addParam(new HLDataConvertersChainModelParamDisplayText);
}

HLDataConvertersChainModel::~HLDataConvertersChainModel()
{
    // The helper's destructor no longer reaches itemRemoved: cut the connections while this class exists.
    clearItems();
}

void HLDataConvertersChainModel::setChain(HLConfigChannelDataConvertersChain *chain)
{
    beginResetModel();
    if (m_chain) {
        // The old chain and its converters are cut off while m_chain still points to them;
        // otherwise their later signals would act on rows that belong to the new chain.
        clearItems();
        disconnect(m_chain, nullptr, this, nullptr);
    }
    m_chain = chain;
    if (m_chain) {
        for (HLConfigChannelDataConverter *conv : m_chain->converters()) {
            items.append(conv);
            // Appending to items directly bypasses insertItem, so the hook that connects the
            // converter is called by hand. The append came first, hence size - 1: the first
            // converter gets row 0.
            itemAdded(items.size() - 1, conv);
        }
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterAppend, this,
                &HLDataConvertersChainModel::onConverterAppend);
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterRemoved, this,
                &HLDataConvertersChainModel::onConverterRemoved);
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterMoved, this,
                &HLDataConvertersChainModel::onConverterMoved);
        connect(m_chain, &HLConfigChannelDataConvertersChain::converterListRecreated, this,
                &HLDataConvertersChainModel::onConverterListRecreated);
    }
    endResetModel();
}

HLConfigChannelDataConverter *HLDataConvertersChainModel::converterAt(int row) const
{
    // The list widget passes its selected row on unchecked, so this test is what keeps an invalid
    // index away from items.at.
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLDataConvertersChainModel::onConverterAppend(HLConfigChannelDataConverter &conv, int pos)
{
    if (!m_chain)
        return;
    // Keeps the index valid for an insertion: with 3 rows, pos 7 becomes 3 (the end) and pos -1
    // becomes 0.
    insertItem(qBound(0, pos, items.size()), &conv);
}

void HLDataConvertersChainModel::onConverterRemoved(HLConfigChannelDataConverter &conv)
{
    if (!m_chain)
        return;
    removeItemAt(itemRow(&conv));
}

void HLDataConvertersChainModel::onConverterMoved(HLConfigChannelDataConverter &conv)
{
    if (!m_chain)
        return;
    // The rows still have the old order, so itemRow gives the source, and the chain gives the
    // target. This relies on the chain having moved the converter before it signals.
    moveItem(itemRow(&conv), m_chain->indexOf(&conv));
}

void HLDataConvertersChainModel::onConverterNameChanged()
{
    if (!m_chain)
        return;
    // sender() tells which converter changed, so this slot has an effect only when a signal calls
    // it.
    const int row = itemRow(qobject_cast<HLConfigChannelDataConverter *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLDataConvertersChainModel::onConverterListRecreated()
{
    if (m_chain)
        resetItems(m_chain->converters());
}

void HLDataConvertersChainModel::itemAdded(int, HLConfigChannelDataConverter *item)
{
    connect(item, &HLConfigChannelDataConverter::displayTextChanged, this,
            &HLDataConvertersChainModel::onConverterNameChanged);
    // A default name follows the parameters ("x/2"), which announce no name change of their own.
    connect(item, &HLStoredObject::modified, this, &HLDataConvertersChainModel::onConverterNameChanged);
}

void HLDataConvertersChainModel::itemRemoved(int, HLConfigChannelDataConverter *item)
{
    disconnect(item, nullptr, this, nullptr);
}
