#ifndef HLTRANSDUCERTYPEPARAMCONFIGOP_H
#define HLTRANSDUCERTYPEPARAMCONFIGOP_H

#include "hl/conv/dicts/hldictionaryitemrecord.h"
#include "hl/conv/dicts/hltransducertypesconfigop.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/conv/hldatameasmodeconfigwidget.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

#include <memory>

class HLConfigChannelDirection;
class HLConfigTransducerType;
class HLDataSpecMeasModePlugin;
class HLTransducerTypeParamConfigOp;
class HLTransducerTypeParamsWidget;

namespace Acq {
class Unit;
}

// After an undo or a redo of an edit of one transducer type: selects the type on the types page and hands its
// parameters widget to updateParamsWidget, which focuses the edited control (nothing here). GUI thread.
class HLTransducerTypeParamOpWgtUpdater : public HLTransducerTypesOpWgtUpdater
{
public:
    // The type of a parameter operation.
    void updatePage(HLConfigTransducerTypes *types, HLTransducerTypesConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) const override;
    virtual void updateParamsWidget(HLConfigTransducerTypes *types, HLTransducerTypeParamsWidget *widget,
                                    HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const;
    // The finish tracker of another kind of edit (a snapshot edit) of the type of ref.
    HLDictionariesBgFinishTracker finishTracker(const HLObjectInstanceRef &ref) const;

    static const HLTransducerTypeParamOpWgtUpdater &instance();

private:
    void showType(HLConfigTransducerTypes *types, HLTransducerTypesConfigPage *page, const HLObjectInstanceRef &ref,
                  HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const;
};

// Base of the edits of one transducer type, which they address by its instance reference, so that they replay
// after the type's widgets were rebuilt. Texts are in the context HLTransducerTypeParamsWidget.
class HLTransducerTypeParamConfigOp : public HLTransducerTypesConfigOp
{
public:
    HLTransducerTypeParamConfigOp(const HLConfigTransducerType &type, const HLTransducerTypeParamOpWgtUpdater &updater);

    bool isMergeable() const override { return false; }

    const HLObjectInstanceRef &typeRef() const { return m_record.ref(); }
    // The type's display name at construction.
    const QString &typeName() const { return m_record.name(); }
    // "transducer type '<name>' output interface" ("input interface" for an output type).
    QString subjectText() const;
    static QString subjectText(const HLConfigChannelDirection *direction, const QString &typeName);

protected:
    // Find the type by the stored reference and call execType / undoType.
    void execTypes(HLConfigTransducerTypes *types, AcqError &err) final;
    void undoTypes(HLConfigTransducerTypes *types, AcqError &err) final;

    // GUI thread.
    virtual void execType(HLConfigTransducerType &type, AcqError &err) = 0;
    virtual void undoType(HLConfigTransducerType &type, AcqError &err) = 0;

private:
    const HLConfigChannelDirection *m_direction;
    HLDictionaryItemRecord m_record;
};

class HLTransducerTypeParamConfigOpRename : public HLTransducerTypeParamConfigOp
{
public:
    HLTransducerTypeParamConfigOpRename(const HLConfigTransducerType &type, const QString &newName);

    QString mergeKey() const override { return QStringLiteral("dict_transtype_rename"); }
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execType(HLConfigTransducerType &type, AcqError &err) override;
    void undoType(HLConfigTransducerType &type, AcqError &err) override;

private:
    QString m_old;
    QString m_new;
};

// An edit of one declared property of a transducer type (a setting of its manual range): a property snapshot edit of
// the type found again by its instance reference. Its text is the property's with the subject text as the name and,
// when unit is not empty, unit for %4. After undo and redo the types page selects the type and updater focuses the
// control.
template <class T> class HLTransducerTypePropertyOp : public HLPropertySnapshotOp<HLConfigTransducerType, T>
{
public:
    HLTransducerTypePropertyOp(const HLConfigTransducerType &type, const HLEditProperty<HLConfigTransducerType, T> &p,
                               const T &value, const HLTransducerTypeParamOpWgtUpdater &updater,
                               const QString &unit = QString());

    // As HLTransducerTypeParamConfigOp's.
    QString subjectText() const { return m_subject; }

private:
    QString m_subject;
};

class HLTransducerTypeParamConfigOpRangeMin final : public HLTransducerTypePropertyOp<double>
{
public:
    HLTransducerTypeParamConfigOpRangeMin(const HLConfigTransducerType &type, double newValue);
};

class HLTransducerTypeParamConfigOpRangeMax final : public HLTransducerTypePropertyOp<double>
{
public:
    HLTransducerTypeParamConfigOpRangeMax(const HLConfigTransducerType &type, double newValue);
};

class HLTransducerTypeParamConfigOpRangeUnit final : public HLTransducerTypePropertyOp<const Acq::Unit *>
{
public:
    HLTransducerTypeParamConfigOpRangeUnit(const HLConfigTransducerType &type, const Acq::Unit *newUnit);
};

// An edit of the maximum signal frequency made in its value editor.
class HLTransducerTypeParamConfigOpSigFreqParams : public HLTransducerTypeParamConfigOp
{
public:
    // Takes ownership of subOp.
    HLTransducerTypeParamConfigOpSigFreqParams(const HLConfigTransducerType &type,
                                               HLUnitDisplayValueConfigSubOp *subOp);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    HLUnitDisplayValueConfigSubOp *subOp() const { return m_subOp.get(); }

protected:
    void execType(HLConfigTransducerType &type, AcqError &err) override;
    void undoType(HLConfigTransducerType &type, AcqError &err) override;

private:
    std::unique_ptr<HLUnitDisplayValueConfigSubOp> m_subOp;
};

// The special mode switched to another kind (null: none); undo brings the old mode back with its parameters.
class HLTransducerTypeParamConfigOpSpecModeType : public HLTransducerTypeParamConfigOp
{
public:
    HLTransducerTypeParamConfigOpSpecModeType(const HLConfigTransducerType &type,
                                              const HLDataSpecMeasModePlugin *plugin);

    QString mergeKey() const override { return QStringLiteral("dict_transtype_spec_mode_type"); }
    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execType(HLConfigTransducerType &type, AcqError &err) override;
    void undoType(HLConfigTransducerType &type, AcqError &err) override;

private:
    static void switchModes(HLConfigTransducerType &type, const HLDataSpecMeasModePlugin *remove,
                            const HLDataSpecMeasModePlugin *add, const QJsonObject &json, AcqError &err);

    const HLDataSpecMeasModePlugin *m_old;
    const HLDataSpecMeasModePlugin *m_new;
    QJsonObject m_oldJson;
};

// An edit made in the special mode's own parameter editor, addressed to the mode by its key.
class HLTransducerTypeParamConfigOpSpecModeParams : public HLTransducerTypeParamConfigOp
{
public:
    // Takes ownership of subOp.
    HLTransducerTypeParamConfigOpSpecModeParams(const HLConfigTransducerType &type,
                                                const HLConfigDataSpecMeasMode &mode,
                                                HLDataSpecMeasModeConfigSubOp *subOp);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    HLDataSpecMeasModeConfigSubOp *subOp() const { return m_subOp.get(); }

protected:
    void execType(HLConfigTransducerType &type, AcqError &err) override;
    void undoType(HLConfigTransducerType &type, AcqError &err) override;

private:
    HLConfigDataSpecMeasMode *findMode(HLConfigTransducerType &type, AcqError &err) const;

    QString m_key;
    std::unique_ptr<HLDataSpecMeasModeConfigSubOp> m_subOp;
};

// A change of the type's converter chain made in the chain editor; quick mergeable edits of the same type merge.
class HLTransducerTypeParamConfigOpDataConvChain : public HLTransducerTypeParamConfigOp
{
public:
    // Takes ownership of subOp.
    HLTransducerTypeParamConfigOpDataConvChain(const HLConfigTransducerType &type,
                                               HLDataConvertersChainConfigSubOp *subOp);

    QString mergeKey() const override;
    QString description() const override;
    bool hasEffect() const override { return m_chain.hasEffect(); }
    bool isMergeable() const override { return m_chain.isMergeable(); }
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;
    HLDataConvertersChainConfigSubOp *subOp() const { return m_chain.subOp(); }

protected:
    void execType(HLConfigTransducerType &type, AcqError &err) override;
    void undoType(HLConfigTransducerType &type, AcqError &err) override;

private:
    HLDictionaryChainEdit m_chain;
};

#endif // HLTRANSDUCERTYPEPARAMCONFIGOP_H
