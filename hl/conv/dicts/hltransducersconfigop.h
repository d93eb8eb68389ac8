#ifndef HLTRANSDUCERSCONFIGOP_H
#define HLTRANSDUCERSCONFIGOP_H

#include "hl/conv/dicts/hldictionaryitemop.h"
#include "hl/conv/dicts/hltransducersconfigpage.h"

// "Transducer '<name>'" as the text of a transducer that is not found.
AcqError hlTransducerNotFound(const QString &name);
using HLTransducersKind =
    HLDictionaryKind<HLTransducersConfigPage, &HLConfigDictionariesCtl::transducers,
                     &HLDictionariesConfigPanel::showTransducersPage, &HLDictionariesConfigPanel::transducersPage,
                     &HLTransducersConfigPage::selectTransducerByRef, &hlTransducerNotFound>;

// Brings the transducers page up after an undo or a redo of an operation on the transducers.
using HLTransducersOpWgtUpdater = HLDictionaryOpWgtUpdater<HLTransducersKind>;
// Base of the operations on the transducers dictionary.
using HLTransducersConfigOp = HLDictionaryOp<HLTransducersKind>;

// A new transducer of a type, right after a position or at the end (-1).
class HLTransducersConfigOpAdd final : public HLDictionaryAddOp<HLTransducersKind>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersConfigPage)
public:
    HLTransducersConfigOpAdd(const HLConfigTransducerType &type, int position);

    QString mergeKey() const override { return QStringLiteral("dics_trans_add"); }
    QString description() const override { return tr("New transducer of type '%1' addition").arg(m_typeName); }

protected:
    HLConfigTransducer *makeItem(HLConfigTransducers &transducers, HLObjectInstanceId id, AcqError &err) override;

private:
    HLObjectInstanceRef m_typeRef;
    QString m_typeName;
};

// A transducer removed; undo brings it back with its instance id and settings at its index.
class HLTransducersConfigOpRemove final : public HLDictionaryRemoveOp<HLTransducersKind>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersConfigPage)
public:
    HLTransducersConfigOpRemove(const HLConfigTransducers *transducers, int index)
        : HLDictionaryRemoveOp(transducers, index)
    {}

    QString mergeKey() const override { return QStringLiteral("dics_trans_remove"); }
    QString description() const override { return tr("Transducer '%1' removal").arg(itemName()); }
};

#endif // HLTRANSDUCERSCONFIGOP_H
