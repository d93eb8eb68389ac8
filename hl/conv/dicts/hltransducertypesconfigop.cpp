#include "hl/conv/dicts/hltransducertypesconfigop.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypesconfigpage.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"

#include <memory>

void HLTransducerTypesOpWgtUpdater::update(HLConfigDictionariesCtl *dicts, HLDictionariesConfigPanel *panel,
                                           HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const
{
    HLTransducerTypesConfigPage *page = showPage(panel);
    if (page && dicts)
        updatePage(dicts->transducerTypes(), page, op, action);
}

HLTransducerTypesConfigPage *HLTransducerTypesOpWgtUpdater::showPage(HLDictionariesConfigPanel *panel)
{
    if (!panel)
        return nullptr;
    panel->showTransducerTypesPage();
    return dynamic_cast<HLTransducerTypesConfigPage *>(panel->transducerTypesPage());
}

void HLTransducerTypesOpWgtUpdater::updatePage(HLConfigTransducerTypes *, HLTransducerTypesConfigPage *,
                                               HLConfigModificationOp *, const HLConfigModificationOpAction &) const
{}

const HLTransducerTypesOpWgtUpdater &HLTransducerTypesOpWgtUpdater::instance()
{
    static const HLTransducerTypesOpWgtUpdater updater;
    return updater;
}

// ---- base

HLTransducerTypesConfigOp::HLTransducerTypesConfigOp(const HLTransducerTypesOpWgtUpdater &updater)
    : HLDictionariesConfigOp([&updater](HLConfigDictionariesCtl *dicts, QWidget *page, HLConfigModificationOp *op,
                                        const HLConfigModificationOpAction &action) {
        updater.update(dicts, qobject_cast<HLDictionariesConfigPanel *>(page), op, action);
    })
{}

void HLTransducerTypesConfigOp::execDicts(HLConfigDictionariesCtl *dicts, AcqError &err)
{
    execTypes(dicts->transducerTypes(), err);
}

void HLTransducerTypesConfigOp::undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err)
{
    undoTypes(dicts->transducerTypes(), err);
}

AcqError HLTransducerTypesConfigOp::typeNotFound(const QString &name)
{
    return HLErrors::objectNotFound(
        QCoreApplication::translate("HLTransducerTypesConfigPage", "Transducer type '%1'").arg(name));
}

// ---- add

HLTransducerTypesConfigOpAdd::HLTransducerTypesConfigOpAdd(const HLConfigTransducerTypes *types, int position)
    : HLTransducerTypesConfigOp(HLTransducerTypesOpWgtUpdater::instance())
    , m_name(types->newTypeName())
    , m_position(position)
{}

QString HLTransducerTypesConfigOpAdd::description() const
{
    return tr("Transducer type '%1' addition").arg(m_name);
}

void HLTransducerTypesConfigOpAdd::execTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    // The first execution takes the next free id; a redo asks for the same one again.
    auto *type = new HLConfigTransducerType(types, m_name, m_ref.id());
    types->insertObject(type, err, m_position);
    if (err.isSuccess())
        m_ref = type->instanceRef();
}

void HLTransducerTypesConfigOpAdd::undoTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    HLConfigInstanceIDNamedObject *type = m_ref.isValid() ? types->findByInstanceRef(m_ref) : nullptr;
    if (!type) {
        err.keepFirst(typeNotFound(m_name));
        return;
    }
    types->removeObject(type);
}

// ---- remove

HLTransducerTypesConfigOpRemove::HLTransducerTypesConfigOpRemove(const HLConfigTransducerTypes *types, int index)
    : HLTransducerTypesConfigOp(HLTransducerTypesOpWgtUpdater::instance())
    , m_index(index)
{
    HLConfigTransducerType *type = types->types().value(index);
    if (!type)
        return;
    m_ref = type->instanceRef();
    m_name = type->displayName();
    type->save(m_json);
    const HLConfigTransducers *transducers = types->dictionaries()->transducers();
    for (HLConfigTransducer *transducer : type->transducers()) {
        SavedTransducer saved{transducers->indexOfObject(transducer), QJsonObject()};
        transducer->save(saved.json);
        m_transducers.append(saved);
    }
}

QString HLTransducerTypesConfigOpRemove::description() const
{
    return tr("Transducer type '%1' removal").arg(m_name);
}

void HLTransducerTypesConfigOpRemove::execTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    auto *type = m_ref.isValid() ? static_cast<HLConfigTransducerType *>(types->findByInstanceRef(m_ref)) : nullptr;
    if (!type) {
        err.keepFirst(typeNotFound(m_name));
        return;
    }
    HLConfigTransducers *transducers = types->dictionaries()->transducers();
    for (HLConfigTransducer *transducer : type->transducers())
        transducers->removeObject(transducer);
    types->removeObject(type);
}

void HLTransducerTypesConfigOpRemove::undoTypes(HLConfigTransducerTypes *types, AcqError &err)
{
    std::unique_ptr<HLConfigTransducerType> type(new HLConfigTransducerType(types));
    type->load(m_json, err);
    if (!err.isSuccess())
        return;
    types->insertObject(type.release(), err, m_index);
    if (!err.isSuccess())
        return;
    HLConfigTransducers *transducers = types->dictionaries()->transducers();
    for (const SavedTransducer &saved : qAsConst(m_transducers)) {
        std::unique_ptr<HLConfigTransducer> transducer(new HLConfigTransducer(transducers));
        AcqError loadErr;
        transducer->load(saved.json, loadErr);
        if (!loadErr.isSuccess()) {
            // This one and every later one stay out; the first error is reported.
            err.keepFirst(loadErr);
            return;
        }
        transducers->insertObject(transducer.release(), err, saved.index);
        if (!err.isSuccess())
            return;
    }
}
