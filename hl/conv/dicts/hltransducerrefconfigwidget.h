#ifndef HLTRANSDUCERREFCONFIGWIDGET_H
#define HLTRANSDUCERREFCONFIGWIDGET_H

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hldictionaryrefconfigwidget.h"

// The reference editor's edits, handed to its host.
using HLTransducerRefConfigSubOp = HLEmbeddedEdit<HLConfigTransducerRef>;
using HLTransducerRefConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTransducerRef>;
using HLTransducerRefConfigBgWgtUpdater = HLTransducerRefConfigSubOp::Show;

// The reference pointed to another transducer (null clears it); transducers are found again by instance reference.
struct HLTransducerRefConfigOpSetTransducer : HLTransducerRefConfigSubOp
{
    HLTransducerRefConfigOpSetTransducer(const HLConfigTransducerRef &ref, const HLConfigTransducer *transducer);
};

// A transducer reference shown as the transducer's name, chosen in the transducer selection dialog (limited by the
// reference's context and filter). The choice goes to the host the owner sets. GUI thread.
class HLTransducerRefConfigWidget : public HLDictionaryRefConfigWidget, public HLEmbeddedEditor<HLConfigTransducerRef>
{
    Q_OBJECT
public:
    explicit HLTransducerRefConfigWidget(QWidget *parent = nullptr);
    ~HLTransducerRefConfigWidget() override;

    // Not owned; null shows nothing.
    void setRef(HLConfigTransducerRef *ref);
    HLConfigTransducerRef *ref() const;

    void objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object) override;

public slots:
    void configure() override;

protected:
    HLConfigTransducerRef *editedValue() const override { return ref(); }
};

#endif // HLTRANSDUCERREFCONFIGWIDGET_H
