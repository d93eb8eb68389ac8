#ifndef HLDATACONVERTERSCHAINLISTWIDGET_H
#define HLDATACONVERTERSCHAINLISTWIDGET_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/conv/hldataconverterschainmodel.h"
#include "hl/widgets/tables/hllisteditor.h"

class HLConfigChannelDataConvertersChain;

// The converters of one chain as a one-column list; reports every selection change. GUI thread only.
class HLDataConvertersChainListWidget : public HLListEditor<HLConfigChannelDataConverter>
{
    Q_OBJECT
public:
    explicit HLDataConvertersChainListWidget(QWidget *parent = nullptr);
    ~HLDataConvertersChainListWidget() override;

    // Not owned; null empties the list. Selects the last converter when there is one.
    void setChain(HLConfigChannelDataConvertersChain *chain);
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }

    HLConfigChannelDataConverter *currentItem() const override { return m_model.converterAt(selectedRow()); }
    HLConfigChannelDataConverter *currentConverter() const { return currentItem(); }
    HLDataConvertersChainModel *model() { return &m_model; }

private:
    HLConfigChannelDataConvertersChain *m_chain = nullptr;
    HLDataConvertersChainModel m_model;
};

#endif // HLDATACONVERTERSCHAINLISTWIDGET_H
