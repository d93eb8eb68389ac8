/*
 * Words the error for a missing transducer and creates the transducer for an add operation. The
 * operation keeps the type's instance reference and name, not a pointer, and makeItem looks the
 * type up when it is called.
 */
#include "hl/conv/dicts/hltransducersconfigop.h"

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/core/hlerrors.h"

AcqError hlTransducerNotFound(const QString &name)
{
    return HLErrors::objectNotFound(
        QCoreApplication::translate("HLTransducersConfigPage", "Transducer '%1'").arg(name));
}

HLTransducersConfigOpAdd::HLTransducersConfigOpAdd(const HLConfigTransducerType &type, int position)
    : HLDictionaryAddOp(QString(), position)
    , m_typeRef(type.instanceRef())
    , m_typeName(type.displayName())
{}

// The type may have gone since the operation was made. In that case the error uses the name saved
// in the constructor, as there is no object left to ask, and null is returned.
HLConfigTransducer *HLTransducersConfigOpAdd::makeItem(HLConfigTransducers &transducers, HLObjectInstanceId id,
                                                       AcqError &err)
{
    HLConfigTransducerTypes *types = transducers.dictionaries()->transducerTypes();
    auto *type = static_cast<HLConfigTransducerType *>(types->findByInstanceRef(m_typeRef));
    if (!type) {
        err.keepFirst(HLErrors::objectNotFound(tr("Transducer type '%1'").arg(m_typeName)));
        return nullptr;
    }
    return new HLConfigTransducer(type, id);
}
