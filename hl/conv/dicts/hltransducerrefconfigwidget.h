#ifndef HLTRANSDUCERREFCONFIGWIDGET_H
#define HLTRANSDUCERREFCONFIGWIDGET_H

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hldictionaryrefconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <QCoreApplication>

class HLTransducerRefConfigSubOp;
class HLTransducerRefConfigWidget;

using HLTransducerRefConfigBgWgtUpdater =
    HLConfigModificationSubOpWgtUpdater<HLTransducerRefConfigSubOp, HLTransducerRefConfigWidget>;

// An undoable change of a transducer reference; the owner of the editor wraps it into its own operation.
class HLTransducerRefConfigSubOp
    : public HLConfigModificationSubOp<HLConfigTransducerRef, HLTransducerRefConfigBgWgtUpdater,
                                       HLTransducerRefConfigSubOp>
{};

using HLTransducerRefConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLTransducerRefConfigSubOp, HLConfigTransducerRef>;
using HLTransducerRefConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLTransducerRefConfigSubOp, HLConfigTransducerRef>;

// The reference pointed to another transducer (null clears it); transducers are found again by instance reference.
class HLTransducerRefConfigOpSetTransducer final : public HLTransducerRefConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerRefConfigWidget)
public:
    HLTransducerRefConfigOpSetTransducer(const HLConfigTransducerRef &ref, const HLConfigTransducer *transducer);

    QString mergeKey() const override { return QStringLiteral("transref_trans"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_change.hasEffect(); }
    void exec(HLConfigTransducerRef &ref, AcqError &err) override;
    void undo(HLConfigTransducerRef &ref, AcqError &err) override;
    const HLTransducerRefConfigBgWgtUpdater &wgtUpdater() const override;

private:
    void apply(HLConfigTransducerRef &ref, bool undo, AcqError &err) const;

    HLDictionaryRefTargetChange m_change;
};

// A transducer reference shown as the transducer's name, chosen in the transducer selection dialog (limited by the
// reference's context and filter). The choice goes to the executor the owner installs. GUI thread.
class HLTransducerRefConfigWidget : public HLDictionaryRefConfigWidget
{
    Q_OBJECT
public:
    explicit HLTransducerRefConfigWidget(QWidget *parent = nullptr);
    ~HLTransducerRefConfigWidget() override;

    // Not owned; null shows nothing.
    void setRef(HLConfigTransducerRef *ref);
    HLConfigTransducerRef *ref() const;
    // Not owned.
    void setSubOpExecutor(HLTransducerRefConfigSubOpExecutor *executor) { m_executor.setExecutor(executor); }

    void objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object) override;

public slots:
    void configure() override;

private:
    HLTransducerRefConfigSubOpExecutorPtr m_executor;
};

#endif // HLTRANSDUCERREFCONFIGWIDGET_H
