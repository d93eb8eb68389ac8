#ifndef HLDATACONVERTERSCHAINMODEL_H
#define HLDATACONVERTERSCHAINMODEL_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/edit/tableparamsmodel.h"

class HLConfigChannelDataConvertersChain;

// One row per converter of a chain, in chain order, following the chain's signals; one read-only column with
// the converter's display name. GUI thread only.
class HLDataConvertersChainModel : public TableParamsModel<HLConfigChannelDataConverter>
{
    Q_OBJECT
public:
    explicit HLDataConvertersChainModel(QObject *parent = nullptr);
    ~HLDataConvertersChainModel() override;

    // The chain is not owned; null empties the model.
    void setChain(HLConfigChannelDataConvertersChain *chain);
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }
    // Null when row is outside the model.
    HLConfigChannelDataConverter *converterAt(int row) const;

public slots:
    void onConverterAppend(HLConfigChannelDataConverter &conv, int pos);
    void onConverterRemoved(HLConfigChannelDataConverter &conv);
    void onConverterMoved(HLConfigChannelDataConverter &conv);
    void onConverterNameChanged();
    // The chain replaced all its converters (a load): the rows follow its new list.
    void onConverterListRecreated();

protected:
    void itemAdded(int row, HLConfigChannelDataConverter *item) override;
    void itemRemoved(int row, HLConfigChannelDataConverter *item) override;

private:
    HLConfigChannelDataConvertersChain *m_chain = nullptr;
};

#endif // HLDATACONVERTERSCHAINMODEL_H
