#ifndef HLTRANSDUCERPARAMCONFIGOP_H
#define HLTRANSDUCERPARAMCONFIGOP_H

#include "hl/conv/dicts/hldictionaryitemrecord.h"
#include "hl/conv/dicts/hltransducersconfigop.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <memory>

class HLConfigTransducer;
class HLTransducerParamConfigOp;
class HLTransducerParamsWidget;

// After an undo or a redo of an edit of one transducer: selects the transducer on the transducers page and hands its
// parameters widget to updateParamsWidget, which focuses the edited control (nothing here). GUI thread.
class HLTransducerParamOpWgtUpdater : public HLTransducersOpWgtUpdater
{
public:
    // The transducer of a parameter operation.
    void updatePage(HLConfigTransducers *transducers, HLTransducersConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) const override;
    virtual void updateParamsWidget(HLTransducerParamsWidget *widget, HLConfigModificationOp *op,
                                    const HLConfigModificationOpAction &action) const;
    // The finish tracker of another kind of edit (a snapshot edit) of the transducer of ref.
    HLDictionariesBgFinishTracker finishTracker(const HLObjectInstanceRef &ref) const;

    static const HLTransducerParamOpWgtUpdater &instance();

private:
    void showTransducer(HLTransducersConfigPage *page, const HLObjectInstanceRef &ref, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action) const;
};

// Base of the edits of one transducer, which they address by its instance reference, so that they replay after
// the transducer's widgets were rebuilt. Texts are in the context HLTransducerParamsWidget.
class HLTransducerParamConfigOp : public HLTransducersConfigOp
{
public:
    HLTransducerParamConfigOp(const HLConfigTransducer &transducer, const HLTransducerParamOpWgtUpdater &updater);

    bool isMergeable() const override { return false; }
    // Mergeable operations of the same key on the same transducer.
    bool canMergeWith(const HLConfigModificationOp *previous) const override;

    const HLObjectInstanceRef &transducerRef() const { return m_record.ref(); }
    // The transducer's display name at construction.
    const QString &transducerName() const { return m_record.name(); }
    // "transducer '<name>'".
    QString subjectText() const;

protected:
    // Find the transducer by the stored reference and call execTransducer / undoTransducer.
    void execTransducers(HLConfigTransducers *transducers, AcqError &err) final;
    void undoTransducers(HLConfigTransducers *transducers, AcqError &err) final;

    // GUI thread.
    virtual void execTransducer(HLConfigTransducer &transducer, AcqError &err) = 0;
    virtual void undoTransducer(HLConfigTransducer &transducer, AcqError &err) = 0;

private:
    HLDictionaryItemRecord m_record;
};

// A new custom name; an empty one gives the transducer its generated default name again (names are never empty).
class HLTransducerParamConfigOpRename : public HLTransducerParamConfigOp
{
public:
    HLTransducerParamConfigOpRename(const HLConfigTransducer &transducer, const QString &newName);

    QString mergeKey() const override { return QStringLiteral("dict_trans_rename"); }
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execTransducer(HLConfigTransducer &transducer, AcqError &err) override;
    void undoTransducer(HLConfigTransducer &transducer, AcqError &err) override;

private:
    QString m_old;
    QString m_new;
};

// A typed change of the serial number; quick typing merges into one step that spans from the first old text and
// cursor to the last new ones.
class HLTransducerParamConfigOpSetSerial : public HLTransducerParamConfigOp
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
    void execTransducer(HLConfigTransducer &transducer, AcqError &err) override;
    void undoTransducer(HLConfigTransducer &transducer, AcqError &err) override;

private:
    HLTextChangeInfo m_change;
};

// The custom conversion switch: a snapshot edit of the transducer's switch.
class HLTransducerParamConfigOpSetCustomDataConvertersEn final : public HLPropertySnapshotOp<HLConfigTransducer, bool>
{
public:
    HLTransducerParamConfigOpSetCustomDataConvertersEn(const HLConfigTransducer &transducer, bool enabled);
};

// A change of the transducer's custom chain made in the chain editor; quick mergeable edits merge.
class HLTransducerParamConfigOpDataConvChain : public HLTransducerParamConfigOp
{
public:
    // Takes ownership of subOp.
    HLTransducerParamConfigOpDataConvChain(const HLConfigTransducer &transducer,
                                           HLDataConvertersChainConfigSubOp *subOp);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_chain.hasEffect(); }
    bool isMergeable() const override { return m_chain.isMergeable(); }
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;
    HLDataConvertersChainConfigSubOp *subOp() const { return m_chain.subOp(); }

protected:
    void execTransducer(HLConfigTransducer &transducer, AcqError &err) override;
    void undoTransducer(HLConfigTransducer &transducer, AcqError &err) override;

private:
    HLDictionaryChainEdit m_chain;
};

#endif // HLTRANSDUCERPARAMCONFIGOP_H
