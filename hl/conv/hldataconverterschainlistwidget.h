#ifndef HLDATACONVERTERSCHAINLISTWIDGET_H
#define HLDATACONVERTERSCHAINLISTWIDGET_H

#include "hl/conv/hldataconverterschainmodel.h"
#include "hl/widgets/hlbasewidget.h"

class HLConfigChannelDataConverter;
class HLConfigChannelDataConvertersChain;
class TableParamsView;

// The converters of one chain as a one-column list; reports every selection change. GUI thread only.
class HLDataConvertersChainListWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataConvertersChainListWidget(QWidget *parent = nullptr);
    ~HLDataConvertersChainListWidget() override;

    // Not owned; null empties the list. Selects the last converter when there is one.
    void setChain(HLConfigChannelDataConvertersChain *chain);
    HLConfigChannelDataConvertersChain *chain() const { return m_chain; }

    // -1 when nothing is selected.
    int selectedRow() const;
    HLConfigChannelDataConverter *currentConverter() const;
    // A row outside the list changes nothing.
    void selectRow(int row);

    TableParamsView *view() const { return m_view; }
    HLDataConvertersChainModel *model() { return &m_model; }

signals:
    void currentItemChanged();

private:
    HLConfigChannelDataConvertersChain *m_chain = nullptr;
    HLDataConvertersChainModel m_model;
    TableParamsView *m_view;
};

#endif // HLDATACONVERTERSCHAINLISTWIDGET_H
