#ifndef HLTRANSDUCERTYPESCONFIGPAGE_H
#define HLTRANSDUCERTYPESCONFIGPAGE_H

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hldictionarylistpage.h"
#include "hl/conv/dicts/hltransducertypeparamswidget.h"
#include "hl/conv/dicts/hltransducertypeslistwidget.h"

class HLObjectInstanceRef;

// The parameters widgets of the types page.
using HLTransducerTypeParamWidgetsStack = HLDictionaryParamWidgetsStack<HLConfigTransducerType, HLTransducerTypeParamsWidget>;

// The "Transducer types" tab of the dictionaries panel: the types on the left with adding and removing (a type goes
// with its transducers, after a question), the selected type's parameters on the right. The add and remove
// shortcuts act only where the focus is in the list. GUI thread only.
class HLTransducerTypesConfigPage
    : public HLDictionaryListPageOf<HLConfigTransducerTypes, HLConfigTransducerType, HLTransducerTypesListWidget,
                                    HLTransducerTypeParamsWidget, HLTransducerTypeParamWidgetsStack>
{
    Q_OBJECT
public:
    explicit HLTransducerTypesConfigPage(QWidget *parent = nullptr);
    ~HLTransducerTypesConfigPage() override;

    HLConfigTransducerTypes *types() const { return dictionary(); }

    // Selects the type with that reference when the list has it.
    void selectTypeByRef(const HLObjectInstanceRef &ref);

    HLConfigTransducerType *shownType() const { return shownOne(); }

public slots:
    void addNew() override;
    void removeCurrent() override;

protected:
    void bindItems(QObject *items, bool editEnabled) override;
};

#endif // HLTRANSDUCERTYPESCONFIGPAGE_H
