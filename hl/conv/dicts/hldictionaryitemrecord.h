#ifndef HLDICTIONARYITEMRECORD_H
#define HLDICTIONARYITEMRECORD_H

#include "hl/core/hlobjectinstanceref.h"

#include <QString>

#include <memory>

class AcqError;
class HLConfigChannelDataConvertersChain;
class HLConfigInstanceIDNamedObject;
class HLConfigInstanceIDNamedObjectList;
class HLDataConvertersChainConfigSubOp;

// What an operation on one dictionary item keeps of it: the item's instance reference and its display name when
// the operation was made, so that the operation replays after the item's widgets were rebuilt.
class HLDictionaryItemRecord
{
public:
    explicit HLDictionaryItemRecord(const HLConfigInstanceIDNamedObject &item);

    const HLObjectInstanceRef &ref() const { return m_ref; }
    const QString &name() const { return m_name; }

    // The list's item with the recorded reference; null when it is gone (notFound(name) kept in err) or when err
    // holds an error already.
    HLConfigInstanceIDNamedObject *find(const HLConfigInstanceIDNamedObjectList *list, AcqError &err,
                                        AcqError (*notFound)(const QString &name)) const;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
};

// A dictionary item's chain edited in the chain editor: the editor's sub-operation (owned) as the item's chain
// operation runs and merges it.
class HLDictionaryChainEdit
{
public:
    explicit HLDictionaryChainEdit(HLDataConvertersChainConfigSubOp *subOp);
    ~HLDictionaryChainEdit();

    HLDataConvertersChainConfigSubOp *subOp() const { return m_subOp.get(); }
    // keyPrefix followed by the sub-operation's key.
    QString mergeKey(const QString &keyPrefix) const;
    // The sub-operation's description of its change of chainText.
    QString description(const QString &chainText) const;
    bool hasEffect() const;
    bool isMergeable() const;
    bool canMergeWith(const HLDictionaryChainEdit &previous) const;
    bool mergeWith(HLDictionaryChainEdit &previous);
    void exec(HLConfigChannelDataConvertersChain &chain, AcqError &err);
    void undo(HLConfigChannelDataConvertersChain &chain, AcqError &err);

private:
    std::unique_ptr<HLDataConvertersChainConfigSubOp> m_subOp;
};

#endif // HLDICTIONARYITEMRECORD_H
