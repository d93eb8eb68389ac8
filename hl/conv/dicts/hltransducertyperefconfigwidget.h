#ifndef HLTRANSDUCERTYPEREFCONFIGWIDGET_H
#define HLTRANSDUCERTYPEREFCONFIGWIDGET_H

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hldictionaryrefconfigwidget.h"

// The reference editor's edits, handed to its host.
using HLTransducerTypeRefConfigSubOp = HLEmbeddedEdit<HLConfigTransducerTypeRef>;
using HLTransducerTypeRefConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTransducerTypeRef>;
using HLTransducerTypeRefConfigBgWgtUpdater = HLTransducerTypeRefConfigSubOp::Show;

// The reference pointed to another type (null clears it); the types are found again by instance reference.
struct HLTransducerTypeRefConfigOpSetType : HLTransducerTypeRefConfigSubOp
{
    HLTransducerTypeRefConfigOpSetType(const HLConfigTransducerTypeRef &ref, const HLConfigTransducerType *type);
};

// A transducer type reference shown as the type's name, chosen in the type selection dialog (the reference's
// context, when it has one, limits the choice). The choice goes to the host the owner sets. GUI thread.
class HLTransducerTypeRefConfigWidget : public HLDictionaryRefConfigWidget,
                                        public HLEmbeddedEditor<HLConfigTransducerTypeRef>
{
    Q_OBJECT
public:
    explicit HLTransducerTypeRefConfigWidget(QWidget *parent = nullptr);
    ~HLTransducerTypeRefConfigWidget() override;

    // Not owned; null shows nothing.
    void setRef(HLConfigTransducerTypeRef *ref);
    HLConfigTransducerTypeRef *ref() const;

    void objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object) override;

public slots:
    void configure() override;

protected:
    HLConfigTransducerTypeRef *editedValue() const override { return ref(); }
};

#endif // HLTRANSDUCERTYPEREFCONFIGWIDGET_H
