#ifndef HLTRANSDUCERSELECTIONDIALOG_H
#define HLTRANSDUCERSELECTIONDIALOG_H

#include "hl/conv/dicts/hldictionaryselectiondialog.h"

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLConfigTransducer;
class HLConfigTransducerFilter;
class HLConfigTransducers;
class HLTransducersListWidget;

// Asks for a transducer of the dictionary, limited to those applicable in a converter context on an input when
// both are given and to those a filter accepts (following its changes); a double click accepts. Remembers its
// size. GUI thread only.
class HLTransducerSelectionDialog : public HLDictionarySelectionDialog
{
    Q_OBJECT
public:
    // Nothing is owned; current (may be null) is selected when the list shows it.
    HLTransducerSelectionDialog(QWidget *parent, HLConfigTransducers *transducers, const HLConfigTransducer *current,
                                const HLConfigDataConverterContext *context, const HLConfigChannelDataDescr *input,
                                HLConfigTransducerFilter *filter);
    ~HLTransducerSelectionDialog() override;

    // The selected transducer, or null.
    HLConfigTransducer *selectedTransducer() const;

    HLTransducersListWidget *list() const;

    void retranslateUi() override;
};

#endif // HLTRANSDUCERSELECTIONDIALOG_H
