/*
 * Runs the page where transducer types are listed, added and removed. The page does not change the
 * dictionary itself: addNew() and removeCurrent() build operations and pass them to the
 * modification tracker. The base class holds the dictionary, and bindItems() connects it to the
 * list and to the parameters side. Removal asks first when the type has transducers, and
 * afterwards checks again that its target still exists.
 */
#include "hl/conv/dicts/hltransducertypesconfigpage.h"

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypesconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmessagebox.h"


namespace {
// The transducers listed in the removal question; more are shown as "...".
constexpr int shownTransducers = 10;
} // namespace

HLTransducerTypesConfigPage::HLTransducerTypesConfigPage(QWidget *parent)
    : HLDictionaryListPageOf(parent, QStringLiteral("HLTransducerTypesConfigPage"), QSize(800, 500), true,
                             {"HLTransducerTypesConfigPage",
                              QT_TRANSLATE_NOOP("HLTransducerTypesConfigPage", "Add new transducer type"),
                              QT_TRANSLATE_NOOP("HLTransducerTypesConfigPage", "Remove transducer type"),
                              QT_TRANSLATE_NOOP("HLTransducerTypesConfigPage", "Transducer types"),
                              QT_TRANSLATE_NOOP("HLTransducerTypesConfigPage", "Transducer type '%1' parameters")})
{}

HLTransducerTypesConfigPage::~HLTransducerTypesConfigPage() = default;

void HLTransducerTypesConfigPage::bindItems(QObject *items, bool editEnabled)
{
    auto *types = static_cast<HLConfigTransducerTypes *>(items);
    // With no context and no input the list is unfiltered.
    list()->setConfig(types, editEnabled, nullptr, nullptr);
    if (types)
        connect(types, &HLConfigTransducerTypes::typeRemoved, this,
                [this](HLConfigTransducerType &type) { itemRemoved(&type); });
    // Connected after setConfig(), so selection changes raised while the list is first filled do
    // not reach updateCurrent() through this connection.
    connect(list(), &HLTransducerTypesListWidget::currentTypeChanged, this,
            &HLTransducerTypesConfigPage::updateCurrent);
}

void HLTransducerTypesConfigPage::selectTypeByRef(const HLObjectInstanceRef &ref)
{
    // The local variable hides the list() method, hence this->list() below. A null search result
    // leaves the selection as it is, because selectType() finds no row for it.
    if (HLConfigTransducerTypes *list = types())
        this->list()->selectType(static_cast<HLConfigTransducerType *>(list->findByInstanceRef(ref)));
}

void HLTransducerTypesConfigPage::addNew()
{
    if (!types() || !isEditEnabled())
        return;
    const int row = list()->currentRow();
    // With no row selected the position is -1, the end; with row 2 selected it is 3, the slot
    // below.
    HLConfigModificationTracker::instance()->execute(new HLTransducerTypesConfigOpAdd(types(), row < 0 ? -1 : row + 1));
}

void HLTransducerTypesConfigPage::removeCurrent()
{
    HLConfigTransducerType *type = isEditEnabled() ? list()->currentType() : nullptr;
    if (!type || !types())
        return;
    // The question box runs its own event loop, in which the type can be deleted; the guard then
    // reads null.
    const QPointer<HLConfigTransducerType> guard(type);
    const QList<HLConfigTransducer *> transducers = type->transducers();
    // A type with no transducers is removed without a question.
    if (!transducers.isEmpty()) {
        QString names;
        // With 12 transducers the text shows the first 10 names, then "...", and gives 12 as the
        // total.
        for (int i = 0; i < transducers.size() && i < shownTransducers; ++i)
            names += QStringLiteral("    ") + transducers.at(i)->displayName() + QLatin1Char('\n');
        if (transducers.size() > shownTransducers)
            names += QStringLiteral("    ...\n");
        // The arg() calls with several arguments substitute in one pass, so a "%1" or "%2" inside
        // a type's or transducer's name stays plain text.
        const QString text =
            QStringLiteral("%1\n\n%2\n%3")
                .arg(tr("Removal of transducer type '%1' lead to removal of all transducers of this type (total %2):")
                         .arg(type->displayName(), QString::number(transducers.size())),
                     names, tr("Remove all this object from script?"));
        // Closing the box counts as a refusal, since just Yes goes on.
        if (HLMessageBox::warning(this, tr("Transducer type removal"), text, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) != QMessageBox::Yes)
            return;
        // The dictionary may have changed while the question was open.
        if (!guard || !types())
            return;
    }
    // Looked up after the question, because the type may have moved meanwhile. A negative index
    // means it has left the dictionary, and nothing is executed.
    const int index = types()->indexOfObject(type);
    if (index >= 0)
        HLConfigModificationTracker::instance()->execute(new HLTransducerTypesConfigOpRemove(types(), index));
}
