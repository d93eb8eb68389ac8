#ifndef HLTRANSDUCERSLISTWIDGET_H
#define HLTRANSDUCERSLISTWIDGET_H

#include "hl/conv/dicts/hldictionarylistwidget.h"
#include "hl/conv/dicts/hltransducersmodel.h"

// The transducers of a dictionary as a table of name and type, optionally limited to those applicable in a
// converter context on an input and to those a transducer filter accepts. Reports selection changes and double
// clicks. GUI thread only.
class HLTransducersListWidget : public HLDictionaryListWidget
{
    Q_OBJECT
public:
    explicit HLTransducersListWidget(QWidget *parent = nullptr);
    ~HLTransducersListWidget() override;

    // Nothing is owned. context and input limit the rows only when both are given; filter (may be null) must
    // outlive the widget or the widget is rebound. Without editEnabled the names cannot be edited in place.
    void setConfig(HLConfigTransducers *transducers, bool editEnabled, const HLConfigDataConverterContext *context,
                   const HLConfigChannelDataDescr *input, HLConfigTransducerFilter *filter);

    HLConfigTransducer *currentTransducer() const;
    HLConfigInstanceIDNamedObject *currentItem() const override;
    // Selects the transducer's row when the list shows it.
    void selectTransducer(const HLConfigTransducer *transducer);

    HLTransducersModel *model() { return &m_model; }
    HLTransducersFilterModel *filterModel() { return &m_filter; }

signals:
    void currentTransducerChanged();

private:
    HLTransducersModel m_model;
    HLTransducersContextFilterModel m_contextFilter;
    HLTransducersFilterModel m_filter;
};

#endif // HLTRANSDUCERSLISTWIDGET_H
