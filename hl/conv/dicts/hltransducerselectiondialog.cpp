/*
 * Offers the transducers list in a dialog and reports the row selected there. The base class gets
 * a factory for the list widget, and the constructor then fills the list with the given limits and
 * marks the current transducer.
 */
#include "hl/conv/dicts/hltransducerselectiondialog.h"

#include "hl/conv/dicts/hltransducerslistwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

HLTransducerSelectionDialog::HLTransducerSelectionDialog(QWidget *parent, HLConfigTransducers *transducers,
                                                         const HLConfigTransducer *current,
                                                         const HLConfigDataConverterContext *context,
                                                         const HLConfigChannelDataDescr *input,
                                                         HLConfigTransducerFilter *filter)
    : HLDictionarySelectionDialog(parent, QStringLiteral("HLTransducerSelectionDialog"), QSize(400, 300),
                                  [](QWidget *dialog) { return new HLTransducersListWidget(dialog); })
{
    // Called here because a virtual call made in the base constructor would not reach this class's
    // override.
    retranslateUi();
    list()->setConfig(transducers, false, context, input, filter);
    // If the limits hide the current transducer, the cleared selection stays empty and
    // selectedTransducer() gives null.
    if (current) {
        // The current transducer is the choice when the list offers it; else nothing is chosen.
        list()->view()->clearSelection();
        list()->selectTransducer(current);
    }
}

HLTransducerSelectionDialog::~HLTransducerSelectionDialog() = default;

HLTransducersListWidget *HLTransducerSelectionDialog::list() const
{
    // The cast holds because the factory passed to the base creates exactly this type.
    return static_cast<HLTransducersListWidget *>(listWidget());
}

void HLTransducerSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Transducer selection"));
}

HLConfigTransducer *HLTransducerSelectionDialog::selectedTransducer() const
{
    return list()->currentTransducer();
}
