/*
 * Wraps the transducer types list in a modal choice. The base class receives a factory for the
 * list; the constructor then fills it, read-only and filtered if context and input are both given,
 * and selects the current type. The caller reads selectedType() while the dialog still exists.
 */
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"

#include "hl/conv/dicts/hltransducertypeslistwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

HLTransducerTypeSelectionDialog::HLTransducerTypeSelectionDialog(QWidget *parent, HLConfigTransducerTypes *types,
                                                                 const HLConfigTransducerType *current,
                                                                 const HLConfigDataConverterContext *context,
                                                                 const HLConfigChannelDataDescr *input)
    : HLDictionarySelectionDialog(parent, QStringLiteral("HLTransducerTypeSelectionDialog"), QSize(),
                                  [](QWidget *dialog) { return new HLTransducerTypesListWidget(dialog); })
{
    // Called here because the base constructor cannot reach this class's override.
    retranslateUi();
    list()->setConfig(types, false, context, input);
    // Must follow setConfig(), since a row can be selected only once the list is filled.
    if (current) {
        // The current type is the choice when the list offers it; else nothing is chosen.
        list()->view()->clearSelection();
        list()->selectType(current);
    }
}

HLTransducerTypeSelectionDialog::~HLTransducerTypeSelectionDialog() = default;

HLTransducerTypesListWidget *HLTransducerTypeSelectionDialog::list() const
{
    // Holds because the factory passed to the base constructor creates exactly this class.
    return static_cast<HLTransducerTypesListWidget *>(listWidget());
}

void HLTransducerTypeSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Transducer type selection"));
}

HLConfigTransducerType *HLTransducerTypeSelectionDialog::selectedType() const
{
    return list()->currentType();
}
