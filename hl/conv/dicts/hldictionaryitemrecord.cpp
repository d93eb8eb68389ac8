#include "hl/conv/dicts/hldictionaryitemrecord.h"

#include "acq/core/acqerror.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"

HLDictionaryItemRecord::HLDictionaryItemRecord(const HLConfigInstanceIDNamedObject &item)
    : m_ref(item.instanceRef())
    , m_name(item.displayName())
{}

HLConfigInstanceIDNamedObject *HLDictionaryItemRecord::find(const HLConfigInstanceIDNamedObjectList *list,
                                                            AcqError &err,
                                                            AcqError (*notFound)(const QString &name)) const
{
    HLConfigInstanceIDNamedObject *item = list->findByInstanceRef(m_ref);
    if (!item) {
        err.keepFirst(notFound(m_name));
        return nullptr;
    }
    return err.isSuccess() ? item : nullptr;
}

HLDictionaryChainEdit::HLDictionaryChainEdit(HLDataConvertersChainConfigSubOp *subOp)
    : m_subOp(subOp)
{}

HLDictionaryChainEdit::~HLDictionaryChainEdit() = default;

QString HLDictionaryChainEdit::mergeKey(const QString &keyPrefix) const
{
    return keyPrefix + m_subOp->mergeKey();
}

QString HLDictionaryChainEdit::description(const QString &chainText) const
{
    return m_subOp->description(chainText);
}

bool HLDictionaryChainEdit::hasEffect() const
{
    return m_subOp->hasEffect();
}

bool HLDictionaryChainEdit::isMergeable() const
{
    return m_subOp->isMergeable();
}

bool HLDictionaryChainEdit::canMergeWith(const HLDictionaryChainEdit &previous) const
{
    return m_subOp->canMergeWith(*previous.m_subOp);
}

bool HLDictionaryChainEdit::mergeWith(HLDictionaryChainEdit &previous)
{
    return m_subOp->mergeWith(*previous.m_subOp);
}

void HLDictionaryChainEdit::exec(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    m_subOp->exec(chain, err);
}

void HLDictionaryChainEdit::undo(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    m_subOp->undo(chain, err);
}
