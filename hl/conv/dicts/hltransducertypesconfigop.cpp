/*
 * Adds and removes transducer types as undoable operations. Removing a type also takes out its
 * transducers: leaving() saves each one as JSON with its index before removal, and returned()
 * rebuilds them from that record. The two methods share m_transducers, so returned() depends on an
 * earlier leaving().
 */
#include "hl/conv/dicts/hltransducertypesconfigop.h"

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/core/hlerrors.h"

AcqError hlTransducerTypeNotFound(const QString &name)
{
    return HLErrors::objectNotFound(
        QCoreApplication::translate("HLTransducerTypesConfigPage", "Transducer type '%1'").arg(name));
}

// The free name is picked once, when the operation is created.
HLTransducerTypesConfigOpAdd::HLTransducerTypesConfigOpAdd(const HLConfigTransducerTypes *types, int position)
    : HLDictionaryAddOp(types->newTypeName(), position)
{}

HLConfigTransducerType *HLTransducerTypesConfigOpAdd::makeItem(HLConfigTransducerTypes &types, HLObjectInstanceId id,
                                                               AcqError &)
{
    return new HLConfigTransducerType(&types, itemName(), id);
}

void HLTransducerTypesConfigOpRemove::leaving(HLConfigTransducerTypes &types, HLConfigTransducerType &type)
{
    HLConfigTransducers *transducers = types.dictionaries()->transducers();
    // Drops the records of an earlier run, which would otherwise be restored twice.
    m_transducers.clear();
    const QList<HLConfigTransducer *> ofType = type.transducers();
    // Records all indexes before anything is removed. Transducers at 2 and 5 are saved as 2 and 5;
    // removing the first one straight away would make the second read 4.
    for (HLConfigTransducer *transducer : ofType) {
        SavedTransducer saved{transducers->indexOfObject(transducer), QJsonObject()};
        transducer->save(saved.json);
        m_transducers.append(saved);
    }
    for (HLConfigTransducer *transducer : ofType)
        transducers->removeObject(transducer);
}

void HLTransducerTypesConfigOpRemove::returned(HLConfigTransducerTypes &types, HLConfigTransducerType &, AcqError &err)
{
    HLConfigTransducers *transducers = types.dictionaries()->transducers();
    for (const SavedTransducer &saved : qAsConst(m_transducers)) {
        // Owned here until loading succeeds, so the early return below deletes a transducer that
        // failed to load.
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
