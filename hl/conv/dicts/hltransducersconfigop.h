#ifndef HLTRANSDUCERSCONFIGOP_H
#define HLTRANSDUCERSCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/widgets/panels/hldictionariesconfigop.h"

#include <QCoreApplication>
#include <QJsonObject>

class HLConfigTransducers;
class HLConfigTransducerType;
class HLDictionariesConfigPanel;
class HLTransducersConfigPage;

// Brings the transducers page up after an undo or a redo of an operation on the transducers. The operations hold
// one static instance each (never deleted through this class). GUI thread.
class HLTransducersOpWgtUpdater
{
public:
    virtual ~HLTransducersOpWgtUpdater() = default;

    // Shows the panel's transducers tab and calls updatePage with its page; panel and dicts may be null.
    virtual void update(HLConfigDictionariesCtl *dicts, HLDictionariesConfigPanel *panel, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action) const;
    // Nothing here; the parameter operations select their transducer.
    virtual void updatePage(HLConfigTransducers *transducers, HLTransducersConfigPage *page, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const;

    // The updater of the list operations.
    static const HLTransducersOpWgtUpdater &instance();

protected:
    // Shows the panel's transducers tab; its page, null without one.
    static HLTransducersConfigPage *showPage(HLDictionariesConfigPanel *panel);
};

// Base of the operations on the transducers dictionary: execTransducers and undoTransducers get the
// configuration's transducers.
class HLTransducersConfigOp : public HLDictionariesConfigOp
{
public:
    // The updater is a static object that outlives the operation.
    explicit HLTransducersConfigOp(const HLTransducersOpWgtUpdater &updater);

protected:
    void execDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final;
    void undoDicts(HLConfigDictionariesCtl *dicts, AcqError &err) final;

    // GUI thread; transducers is never null.
    virtual void execTransducers(HLConfigTransducers *transducers, AcqError &err) = 0;
    virtual void undoTransducers(HLConfigTransducers *transducers, AcqError &err) = 0;

public:
    // "Transducer '<name>'" as the text of a transducer that is not found.
    static AcqError transducerNotFound(const QString &name);
};

// A new transducer of a type, right after a position or at the end. Its redo makes the transducer again with the
// instance id it got the first time, so later operations on it replay.
class HLTransducersConfigOpAdd : public HLTransducersConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersConfigPage)
public:
    // position -1 appends.
    HLTransducersConfigOpAdd(const HLConfigTransducerType &type, int position);

    QString mergeKey() const override { return QStringLiteral("dics_trans_add"); }
    QString description() const override;

    // Empty until the first execution.
    const HLObjectInstanceRef &transducerRef() const { return m_ref; }

protected:
    void execTransducers(HLConfigTransducers *transducers, AcqError &err) override;
    void undoTransducers(HLConfigTransducers *transducers, AcqError &err) override;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    HLObjectInstanceRef m_typeRef;
    QString m_typeName;
    int m_position;
};

// A transducer removed; undo brings it back with its instance id and settings at its index.
class HLTransducersConfigOpRemove : public HLTransducersConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersConfigPage)
public:
    HLTransducersConfigOpRemove(const HLConfigTransducers *transducers, int index);

    QString mergeKey() const override { return QStringLiteral("dics_trans_remove"); }
    QString description() const override;

protected:
    void execTransducers(HLConfigTransducers *transducers, AcqError &err) override;
    void undoTransducers(HLConfigTransducers *transducers, AcqError &err) override;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
    int m_index;
    QJsonObject m_json;
};

#endif // HLTRANSDUCERSCONFIGOP_H
