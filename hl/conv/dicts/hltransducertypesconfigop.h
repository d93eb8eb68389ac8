#ifndef HLTRANSDUCERTYPESCONFIGOP_H
#define HLTRANSDUCERTYPESCONFIGOP_H

#include "hl/conv/dicts/hldictionaryitemop.h"
#include "hl/conv/dicts/hltransducertypesconfigpage.h"

#include <QList>

// "Transducer type '<name>'" as the text of a type that is not found.
AcqError hlTransducerTypeNotFound(const QString &name);
using HLTransducerTypesKind =
    HLDictionaryKind<HLTransducerTypesConfigPage, &HLConfigDictionariesCtl::transducerTypes,
                     &HLDictionariesConfigPanel::showTransducerTypesPage,
                     &HLDictionariesConfigPanel::transducerTypesPage, &HLTransducerTypesConfigPage::selectTypeByRef,
                     &hlTransducerTypeNotFound>;

// Brings the transducer types page up after an undo or a redo of an operation on the types.
using HLTransducerTypesOpWgtUpdater = HLDictionaryOpWgtUpdater<HLTransducerTypesKind>;
// Base of the operations on the transducer types dictionary.
using HLTransducerTypesConfigOp = HLDictionaryOp<HLTransducerTypesKind>;

// A new type with the dictionary's next free name, right after a position or at the end (-1).
class HLTransducerTypesConfigOpAdd final : public HLDictionaryAddOp<HLTransducerTypesKind>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypesConfigPage)
public:
    HLTransducerTypesConfigOpAdd(const HLConfigTransducerTypes *types, int position);

    QString mergeKey() const override { return QStringLiteral("dics_transtypes_add"); }
    QString description() const override { return tr("Transducer type '%1' addition").arg(itemName()); }

protected:
    HLConfigTransducerType *makeItem(HLConfigTransducerTypes &types, HLObjectInstanceId id, AcqError &err) override;
};

// A type removed with every transducer of it; undo brings back the type and its transducers, each with its
// instance id, at its index.
class HLTransducerTypesConfigOpRemove final : public HLDictionaryRemoveOp<HLTransducerTypesKind>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypesConfigPage)
public:
    HLTransducerTypesConfigOpRemove(const HLConfigTransducerTypes *types, int index)
        : HLDictionaryRemoveOp(types, index)
    {}

    QString mergeKey() const override { return QStringLiteral("dics_transtypes_remove"); }
    QString description() const override { return tr("Transducer type '%1' removal").arg(itemName()); }

protected:
    void leaving(HLConfigTransducerTypes &types, HLConfigTransducerType &type) override;
    void returned(HLConfigTransducerTypes &types, HLConfigTransducerType &type, AcqError &err) override;

private:
    struct SavedTransducer
    {
        int index;
        QJsonObject json;
    };
    QList<SavedTransducer> m_transducers;
};

#endif // HLTRANSDUCERTYPESCONFIGOP_H
