#ifndef HLTRANSDUCERTYPESCONFIGOP_H
#define HLTRANSDUCERTYPESCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/widgets/panels/hldictionariesconfigop.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>

class HLConfigTransducerTypes;
class HLDictionariesConfigPanel;
class HLTransducerTypesConfigPage;

// Brings the transducer types page up after an undo or a redo of an operation on the types. The operations hold
// one static instance each (never deleted through this class). GUI thread.
class HLTransducerTypesOpWgtUpdater
{
public:
    virtual ~HLTransducerTypesOpWgtUpdater() = default;

    // Shows the panel's transducer types tab and calls updatePage with its page; panel and dicts may be null.
    virtual void update(HLConfigDictionariesCtl *dicts, HLDictionariesConfigPanel *panel, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action) const;
    // Nothing here; the parameter operations select their type.
    virtual void updatePage(HLConfigTransducerTypes *types, HLTransducerTypesConfigPage *page,
                            HLConfigModificationOp *op, const HLConfigModificationOpAction &action) const;

    // The updater of the list operations.
    static const HLTransducerTypesOpWgtUpdater &instance();

protected:
    // Shows the panel's transducer types tab; its page, null without one.
    static HLTransducerTypesConfigPage *showPage(HLDictionariesConfigPanel *panel);
};

// Base of the operations on the transducer types dictionary: execTypes and undoTypes get the configuration's types.
class HLTransducerTypesConfigOp : public HLDictionariesConfigOp
{
public:
    // The updater is a static object that outlives the operation.
    explicit HLTransducerTypesConfigOp(const HLTransducerTypesOpWgtUpdater &updater);

protected:
    void execDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final;
    void undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final;

    // GUI thread; types is never null.
    virtual void execTypes(HLConfigTransducerTypes *types, AcqError &err) = 0;
    virtual void undoTypes(HLConfigTransducerTypes *types, AcqError &err) = 0;

public:
    // "Transducer type '<name>'" as the text of a type that is not found.
    static AcqError typeNotFound(const QString &name);
};

// A new type with the dictionary's next free name, right after a position or at the end. Its redo makes the type
// again with the instance id it got the first time, so later operations on it replay.
class HLTransducerTypesConfigOpAdd : public HLTransducerTypesConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypesConfigPage)
public:
    // position -1 appends.
    HLTransducerTypesConfigOpAdd(const HLConfigTransducerTypes *types, int position);

    QString mergeKey() const override { return QStringLiteral("dics_transtypes_add"); }
    QString description() const override;

    // Empty until the first execution.
    const HLObjectInstanceRef &typeRef() const { return m_ref; }

protected:
    void execTypes(HLConfigTransducerTypes *types, AcqError &err) override;
    void undoTypes(HLConfigTransducerTypes *types, AcqError &err) override;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    int m_position;
};

// A type removed with every transducer of it; undo brings back the type and its transducers, each with its
// instance id, at its index.
class HLTransducerTypesConfigOpRemove : public HLTransducerTypesConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypesConfigPage)
public:
    HLTransducerTypesConfigOpRemove(const HLConfigTransducerTypes *types, int index);

    QString mergeKey() const override { return QStringLiteral("dics_transtypes_remove"); }
    QString description() const override;

protected:
    void execTypes(HLConfigTransducerTypes *types, AcqError &err) override;
    void undoTypes(HLConfigTransducerTypes *types, AcqError &err) override;

private:
    struct SavedTransducer
    {
        int index;
        QJsonObject json;
    };

    HLObjectInstanceRef m_ref;
    QString m_name;
    int m_index;
    QJsonObject m_json;
    QList<SavedTransducer> m_transducers;
};

#endif // HLTRANSDUCERTYPESCONFIGOP_H
