#ifndef HLTRANSDUCERSCONFIGPAGE_H
#define HLTRANSDUCERSCONFIGPAGE_H

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/conv/dicts/hldictionarylistpage.h"
#include "hl/conv/dicts/hltransducerparamswidget.h"
#include "hl/conv/dicts/hltransducerslistwidget.h"

class HLObjectInstanceRef;

// The parameters widgets of the transducers page.
using HLTransducerParamWidgetsStack = HLDictionaryParamWidgetsStack<HLConfigTransducer, HLTransducerParamsWidget>;

// The "Transducers" tab of the dictionaries panel: the transducers on the left with adding (of a type chosen in a
// dialog) and removing, the selected transducer's parameters on the right. The add and remove shortcuts act only
// where the focus is in the list. GUI thread only.
class HLTransducersConfigPage
    : public HLDictionaryListPageOf<HLConfigTransducers, HLConfigTransducer, HLTransducersListWidget,
                                    HLTransducerParamsWidget, HLTransducerParamWidgetsStack>
{
    Q_OBJECT
public:
    explicit HLTransducersConfigPage(QWidget *parent = nullptr);
    ~HLTransducersConfigPage() override;

    HLConfigTransducers *transducers() const { return dictionary(); }

    // Selects the transducer with that reference when the list has it.
    void selectTransducerByRef(const HLObjectInstanceRef &ref);

    HLConfigTransducer *shownTransducer() const { return shownOne(); }

public slots:
    void addNew() override;
    void removeCurrent() override;

protected:
    void bindItems(QObject *items, bool editEnabled) override;
};

#endif // HLTRANSDUCERSCONFIGPAGE_H
