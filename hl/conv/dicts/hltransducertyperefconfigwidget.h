#ifndef HLTRANSDUCERTYPEREFCONFIGWIDGET_H
#define HLTRANSDUCERTYPEREFCONFIGWIDGET_H

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hldictionaryrefconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <QCoreApplication>

class HLTransducerTypeRefConfigSubOp;
class HLTransducerTypeRefConfigWidget;

using HLTransducerTypeRefConfigBgWgtUpdater =
    HLConfigModificationSubOpWgtUpdater<HLTransducerTypeRefConfigSubOp, HLTransducerTypeRefConfigWidget>;

// An undoable change of a transducer type reference; the owner of the editor wraps it into its own operation.
class HLTransducerTypeRefConfigSubOp
    : public HLConfigModificationSubOp<HLConfigTransducerTypeRef, HLTransducerTypeRefConfigBgWgtUpdater,
                                       HLTransducerTypeRefConfigSubOp>
{};

using HLTransducerTypeRefConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLTransducerTypeRefConfigSubOp, HLConfigTransducerTypeRef>;
using HLTransducerTypeRefConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLTransducerTypeRefConfigSubOp, HLConfigTransducerTypeRef>;

// The reference pointed to another type (null clears it); the types are found again by instance reference.
class HLTransducerTypeRefConfigOpSetType final : public HLTransducerTypeRefConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypeRefConfigWidget)
public:
    HLTransducerTypeRefConfigOpSetType(const HLConfigTransducerTypeRef &ref, const HLConfigTransducerType *type);

    QString mergeKey() const override { return QStringLiteral("transtyperef_type"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_change.hasEffect(); }
    void exec(HLConfigTransducerTypeRef &ref, AcqError &err) override;
    void undo(HLConfigTransducerTypeRef &ref, AcqError &err) override;
    const HLTransducerTypeRefConfigBgWgtUpdater &wgtUpdater() const override;

private:
    void apply(HLConfigTransducerTypeRef &ref, bool undo, AcqError &err) const;

    HLDictionaryRefTargetChange m_change;
};

// A transducer type reference shown as the type's name, chosen in the type selection dialog (the reference's
// context, when it has one, limits the choice). The choice goes to the executor the owner installs. GUI thread.
class HLTransducerTypeRefConfigWidget : public HLDictionaryRefConfigWidget
{
    Q_OBJECT
public:
    explicit HLTransducerTypeRefConfigWidget(QWidget *parent = nullptr);
    ~HLTransducerTypeRefConfigWidget() override;

    // Not owned; null shows nothing.
    void setRef(HLConfigTransducerTypeRef *ref);
    HLConfigTransducerTypeRef *ref() const;
    // Not owned.
    void setSubOpExecutor(HLTransducerTypeRefConfigSubOpExecutor *executor) { m_executor.setExecutor(executor); }

    void objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object) override;

public slots:
    void configure() override;

private:
    HLTransducerTypeRefConfigSubOpExecutorPtr m_executor;
};

#endif // HLTRANSDUCERTYPEREFCONFIGWIDGET_H
