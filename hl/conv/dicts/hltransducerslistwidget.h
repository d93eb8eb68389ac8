#ifndef HLTRANSDUCERSLISTWIDGET_H
#define HLTRANSDUCERSLISTWIDGET_H

#include "hl/conv/dicts/hltransducersmodel.h"
#include "hl/widgets/hlbasewidget.h"

class TableParamsView;

// The transducers of a dictionary as a table of name and type, optionally limited to those applicable in a
// converter context on an input and to those a transducer filter accepts. Reports selection changes and double
// clicks. GUI thread only.
class HLTransducersListWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLTransducersListWidget(QWidget *parent = nullptr);
    ~HLTransducersListWidget() override;

    // Nothing is owned. context and input limit the rows only when both are given; filter (may be null) must
    // outlive the widget or the widget is rebound. Without editEnabled the names cannot be edited in place.
    void setConfig(HLConfigTransducers *transducers, bool editEnabled, const HLConfigDataConverterContext *context,
                   const HLConfigChannelDataDescr *input, HLConfigTransducerFilter *filter);

    // -1 when no row is selected.
    int currentRow() const;
    HLConfigTransducer *currentTransducer() const;
    // Selects the transducer's row when the list shows it.
    void selectTransducer(const HLConfigTransducer *transducer);

    TableParamsView *view() const { return m_view; }
    HLTransducersModel *model() { return &m_model; }
    HLTransducersFilterModel *filterModel() { return &m_filter; }

signals:
    void currentTransducerChanged();
    // A row was double-clicked.
    void accepted();

private:
    HLTransducersModel m_model;
    HLTransducersContextFilterModel m_contextFilter;
    HLTransducersFilterModel m_filter;
    TableParamsView *m_view;
};

#endif // HLTRANSDUCERSLISTWIDGET_H
