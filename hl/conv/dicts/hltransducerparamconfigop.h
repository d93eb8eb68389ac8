#ifndef HLTRANSDUCERPARAMCONFIGOP_H
#define HLTRANSDUCERPARAMCONFIGOP_H

#include "hl/conv/dicts/hltransducersconfigop.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

// Focuses the edited control of a transducer's parameters widget after an undo or a redo.
using HLTransducerParamOpWgtUpdater = HLTransducersOpWgtUpdater::Focus;
// Base of the typed edits of one transducer, addressed by its instance reference. Texts are in the context
// HLTransducerParamsWidget; a transducer is "transducer '<name>'" in them.
using HLTransducerParamConfigOp = HLDictionaryItemOp<HLTransducersKind>;

// A new custom name; an empty one gives the transducer its generated default name again (names are never empty).
class HLTransducerParamConfigOpRename final : public HLDictionaryItemRename<HLTransducersKind>
{
public:
    HLTransducerParamConfigOpRename(const HLConfigTransducer &transducer, const QString &newName);
};

// A typed change of the serial number; quick typing merges into one step that spans from the first old text and
// cursor to the last new ones.
class HLTransducerParamConfigOpSetSerial final : public HLTransducerParamConfigOp
{
public:
    HLTransducerParamConfigOpSetSerial(const HLConfigTransducer &transducer, const HLTextChangeInfo &change);

    QString mergeKey() const override { return QStringLiteral("dict_trans_serial"); }
    QString description() const override;
    bool hasEffect() const override;
    bool isMergeable() const override { return true; }
    bool mergeWith(HLConfigModificationOp *previous) override;
    const HLTextChangeInfo &change() const { return m_change; }

protected:
    void execItem(HLConfigTransducers &, HLConfigTransducer &transducer, AcqError &) override;
    void undoItem(HLConfigTransducers &, HLConfigTransducer &transducer, AcqError &) override;

private:
    HLTextChangeInfo m_change;
};

// The custom conversion switch; its check box is made from property().
class HLTransducerParamConfigOpSetCustomDataConvertersEn final : public HLDictionaryPropertyOp<HLTransducersKind, bool>
{
public:
    HLTransducerParamConfigOpSetCustomDataConvertersEn(const HLConfigTransducer &transducer, bool enabled);
    static const HLEditProperty<HLConfigTransducer, bool> &property();
};

// A change of the transducer's custom chain made in the chain editor; quick mergeable edits merge.
class HLTransducerParamConfigOpDataConvChain final
    : public HLDictionaryItemEmbeddedEdit<HLTransducersKind, HLConfigChannelDataConvertersChain>
{
public:
    HLTransducerParamConfigOpDataConvChain(const HLConfigTransducer &transducer, HLDataConvertersChainConfigSubOp edit);
};

#endif // HLTRANSDUCERPARAMCONFIGOP_H
