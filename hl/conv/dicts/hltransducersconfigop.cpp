#include "hl/conv/dicts/hltransducersconfigop.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducersconfigpage.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"

#include <memory>

void HLTransducersOpWgtUpdater::update(HLConfigDictionariesCtl *dicts, HLDictionariesConfigPanel *panel,
                                       HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const
{
    HLTransducersConfigPage *page = showPage(panel);
    if (page && dicts)
        updatePage(dicts->transducers(), page, op, action);
}

HLTransducersConfigPage *HLTransducersOpWgtUpdater::showPage(HLDictionariesConfigPanel *panel)
{
    if (!panel)
        return nullptr;
    panel->showTransducersPage();
    return dynamic_cast<HLTransducersConfigPage *>(panel->transducersPage());
}

void HLTransducersOpWgtUpdater::updatePage(HLConfigTransducers *, HLTransducersConfigPage *, HLConfigModificationOp *,
                                           const HLConfigModificationOpAction &) const
{}

const HLTransducersOpWgtUpdater &HLTransducersOpWgtUpdater::instance()
{
    static const HLTransducersOpWgtUpdater updater;
    return updater;
}

// ---- base

HLTransducersConfigOp::HLTransducersConfigOp(const HLTransducersOpWgtUpdater &updater)
    : HLDictionariesConfigOp([&updater](HLConfigDictionariesCtl *dicts, QWidget *page, HLConfigModificationOp *op,
                                        const HLConfigModificationOpAction &action) {
        updater.update(dicts, qobject_cast<HLDictionariesConfigPanel *>(page), op, action);
    })
{}

void HLTransducersConfigOp::execDicts(HLConfigDictionariesCtl *dicts, AcqError &err)
{
    execTransducers(dicts->transducers(), err);
}

void HLTransducersConfigOp::undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err)
{
    undoTransducers(dicts->transducers(), err);
}

AcqError HLTransducersConfigOp::transducerNotFound(const QString &name)
{
    return HLErrors::objectNotFound(
        QCoreApplication::translate("HLTransducersConfigPage", "Transducer '%1'").arg(name));
}

// ---- add

HLTransducersConfigOpAdd::HLTransducersConfigOpAdd(const HLConfigTransducerType &type, int position)
    : HLTransducersConfigOp(HLTransducersOpWgtUpdater::instance())
    , m_typeRef(type.instanceRef())
    , m_typeName(type.displayName())
    , m_position(position)
{}

QString HLTransducersConfigOpAdd::description() const
{
    return tr("New transducer of type '%1' addition").arg(m_typeName);
}

void HLTransducersConfigOpAdd::execTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    HLConfigTransducerTypes *types = transducers->dictionaries()->transducerTypes();
    auto *type = static_cast<HLConfigTransducerType *>(types->findByInstanceRef(m_typeRef));
    if (!type) {
        err.keepFirst(HLErrors::objectNotFound(tr("Transducer type '%1'").arg(m_typeName)));
        return;
    }
    // The first execution takes the next free id; a redo asks for the same one again.
    auto *transducer = new HLConfigTransducer(type, m_ref.id());
    transducers->insertObject(transducer, err, m_position);
    if (!err.isSuccess())
        return;
    m_ref = transducer->instanceRef();
    m_name = transducer->displayName();
}

void HLTransducersConfigOpAdd::undoTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    HLConfigInstanceIDNamedObject *transducer = m_ref.isValid() ? transducers->findByInstanceRef(m_ref) : nullptr;
    if (!transducer) {
        err.keepFirst(transducerNotFound(m_name));
        return;
    }
    transducers->removeObject(transducer);
}

// ---- remove

HLTransducersConfigOpRemove::HLTransducersConfigOpRemove(const HLConfigTransducers *transducers, int index)
    : HLTransducersConfigOp(HLTransducersOpWgtUpdater::instance())
    , m_index(index)
{
    HLConfigTransducer *transducer = transducers->transducers().value(index);
    if (!transducer)
        return;
    m_ref = transducer->instanceRef();
    m_name = transducer->displayName();
    transducer->save(m_json);
}

QString HLTransducersConfigOpRemove::description() const
{
    return tr("Transducer '%1' removal").arg(m_name);
}

void HLTransducersConfigOpRemove::execTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    HLConfigInstanceIDNamedObject *transducer = m_ref.isValid() ? transducers->findByInstanceRef(m_ref) : nullptr;
    if (!transducer) {
        err.keepFirst(transducerNotFound(m_name));
        return;
    }
    transducers->removeObject(transducer);
}

void HLTransducersConfigOpRemove::undoTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    std::unique_ptr<HLConfigTransducer> transducer(new HLConfigTransducer(transducers));
    transducer->load(m_json, err);
    if (err.isSuccess())
        transducers->insertObject(transducer.release(), err, m_index);
}
