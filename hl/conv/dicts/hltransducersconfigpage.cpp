/*
 * Connects the transducers list with the dictionary and turns the add and remove commands into
 * operations run by the modification tracker. The list is not changed here directly: it follows
 * the dictionary's own signals once an operation has run. Adding first asks for a type in a
 * dialog, and both commands need a bound dictionary and editing switched on.
 */
#include "hl/conv/dicts/hltransducersconfigpage.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducersconfigop.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"
#include "hl/edit/hlconfigmodificationtracker.h"


// QT_TRANSLATE_NOOP only marks the texts for translation, so they are passed on untranslated
// together with their context name.
HLTransducersConfigPage::HLTransducersConfigPage(QWidget *parent)
    : HLDictionaryListPageOf(parent, QStringLiteral("HLTransducersConfigPage"), QSize(437, 300), false,
                             {"HLTransducersConfigPage",
                              QT_TRANSLATE_NOOP("HLTransducersConfigPage", "Add new transducer"),
                              QT_TRANSLATE_NOOP("HLTransducersConfigPage", "Remove transducer"),
                              QT_TRANSLATE_NOOP("HLTransducersConfigPage", "Transducers"),
                              QT_TRANSLATE_NOOP("HLTransducersConfigPage", "Transducer '%1' parameters")})
{}

HLTransducersConfigPage::~HLTransducersConfigPage() = default;

void HLTransducersConfigPage::bindItems(QObject *items, bool editEnabled)
{
    auto *transducers = static_cast<HLConfigTransducers *>(items);
    // No context, input or filter is given, so this page does not limit the rows.
    list()->setConfig(transducers, editEnabled, nullptr, nullptr, nullptr);
    if (transducers)
        connect(transducers, &HLConfigTransducers::transducerRemoved, this,
                [this](HLConfigTransducer &transducer) { itemRemoved(&transducer); });
    connect(list(), &HLTransducersListWidget::currentTransducerChanged, this, &HLTransducersConfigPage::updateCurrent);
}

void HLTransducersConfigPage::selectTransducerByRef(const HLObjectInstanceRef &ref)
{
    // An unknown reference gives null, for which selectTransducer finds no row and leaves the
    // selection as it was.
    if (HLConfigTransducers *list = transducers())
        this->list()->selectTransducer(static_cast<HLConfigTransducer *>(list->findByInstanceRef(ref)));
}

void HLTransducersConfigPage::addNew()
{
    if (!transducers() || !isEditEnabled())
        return;
    // Guarded, because the type can be deleted between the choice and its use.
    QPointer<HLConfigTransducerType> type;
    {
        HLTransducerTypeSelectionDialog dialog(this, transducers()->dictionaries()->transducerTypes(), nullptr, nullptr,
                                               nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return;
        type = dialog.selectedType();
    }
    // The dictionary may have changed while the dialog was open.
    if (!type || !transducers())
        return;
    // The new transducer goes right below the current one: with row 2 current it is placed at 3.
    // Without a current row, -1 asks for the end.
    const int row = list()->currentRow();
    HLConfigModificationTracker::instance()->execute(new HLTransducersConfigOpAdd(*type, row < 0 ? -1 : row + 1));
}

void HLTransducersConfigPage::removeCurrent()
{
    // With editing off this is null as well, so one check below covers both cases.
    HLConfigTransducer *transducer = isEditEnabled() ? list()->currentTransducer() : nullptr;
    if (!transducer || !transducers())
        return;
    // The operation addresses the transducer by its index in the dictionary, so that is looked up
    // instead of using the row in the view. A negative index means the dictionary does not hold
    // it, and nothing is run.
    const int index = transducers()->indexOfObject(transducer);
    if (index >= 0)
        HLConfigModificationTracker::instance()->execute(new HLTransducersConfigOpRemove(transducers(), index));
}
