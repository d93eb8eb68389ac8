#ifndef HLTRANSDUCERTYPESELECTIONDIALOG_H
#define HLTRANSDUCERTYPESELECTIONDIALOG_H

#include "hl/conv/dicts/hldictionaryselectiondialog.h"

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLConfigTransducerType;
class HLConfigTransducerTypes;
class HLTransducerTypesListWidget;

// Asks for a transducer type of the dictionary, limited to the types a converter context may use on an input when
// both are given; a double click on a type accepts. Remembers its size. GUI thread only.
class HLTransducerTypeSelectionDialog : public HLDictionarySelectionDialog
{
    Q_OBJECT
public:
    // Nothing is owned; current (may be null) is selected when the list shows it.
    HLTransducerTypeSelectionDialog(QWidget *parent, HLConfigTransducerTypes *types,
                                    const HLConfigTransducerType *current, const HLConfigDataConverterContext *context,
                                    const HLConfigChannelDataDescr *input);
    ~HLTransducerTypeSelectionDialog() override;

    // The selected type, or null.
    HLConfigTransducerType *selectedType() const;

    HLTransducerTypesListWidget *list() const;

    void retranslateUi() override;
};

#endif // HLTRANSDUCERTYPESELECTIONDIALOG_H
