#ifndef HLTRANSDUCERSELECTIONDIALOG_H
#define HLTRANSDUCERSELECTIONDIALOG_H

#include "hl/widgets/hldialog.h"

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLConfigTransducer;
class HLConfigTransducerFilter;
class HLConfigTransducers;
class HLTransducersListWidget;
class QDialogButtonBox;

// Asks for a transducer of the dictionary, limited to those applicable in a converter context on an input when
// both are given and to those a filter accepts (following its changes); a double click accepts. Remembers its
// size. GUI thread only.
class HLTransducerSelectionDialog : public HLDialog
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

    HLTransducersListWidget *list() const { return m_list; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

private:
    HLTransducersListWidget *m_list;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLTRANSDUCERSELECTIONDIALOG_H
