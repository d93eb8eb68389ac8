#ifndef HLTRANSDUCERPARAMSWIDGET_H
#define HLTRANSDUCERPARAMSWIDGET_H

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/conv/dicts/hldictionaryparamswidget.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <memory>

class HLDataConvertersChainConfigWidget;
class HLDataRangeConfigWidget;
class HLLineEdit;
class HLTransducerTypeRefConfigWidget;
class QCheckBox;
class HLTransducerParamConfigOpDataConvChain;
class QGroupBox;
class QLabel;

// The parameters of one transducer: its type (shown only), serial number, the range its conversion gives, and
// the conversion: the type's chain shown read-only, or with "Custom data conversion" its own chain, edited. Every
// edit is an undoable operation on the transducer. GUI thread only.
class HLTransducerParamsWidget : public HLDictionaryParamsWidget
{
    Q_OBJECT
public:
    explicit HLTransducerParamsWidget(QWidget *parent = nullptr);
    ~HLTransducerParamsWidget() override;

    // Binds every editor to the transducer (not owned) and shows it. Call setEditEnabled first.
    void setTransducer(HLConfigTransducer *transducer);
    // The edit flag, then the transducer.
    void setItem(HLConfigTransducer *transducer, bool editEnabled);
    HLConfigTransducer *transducer() const { return qobject_cast<HLConfigTransducer *>(config()); }

    HLTransducerTypeRefConfigWidget *transducerType() const { return m_transducerType; }
    HLLineEdit *serialNumber() const { return m_serialNumber; }
    HLDataRangeConfigWidget *outRange() const { return m_outRange; }
    QCheckBox *customDataConvEn() const { return m_customDataConvEn; }
    HLDataConvertersChainConfigWidget *dataConversion() const { return m_dataConversion; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Shows the chain in use: the custom one (editable with editing on) or the type's, and its result range.
    void updateDataConv();
    void setCustomDataConversionEnabled();
    void setSerialNumber(const HLTextChangeInfo &change);

private:
    QGroupBox *m_signalParamsBox;
    QLabel *m_typeLabel;
    QLabel *m_serialLabel;
    HLTransducerTypeRefConfigWidget *m_transducerType;
    HLLineEdit *m_serialNumber;
    QGroupBox *m_outRangeBox;
    HLDataRangeConfigWidget *m_outRange;
    QGroupBox *m_dataConvBox;
    QCheckBox *m_customDataConvEn;
    HLDataConvertersChainConfigWidget *m_dataConversion;
    std::unique_ptr<HLDataConvertersChainConfigExecutor> m_chainExec;
    QMetaObject::Connection m_chainConnection;
};

// Turns the chain editor's changes (a converter page's edits included) into operations on the transducer's custom
// chain.
using HLTransducerCustomDataConvSubOpExec =
    HLDictionaryChainExecutor<HLTransducerParamsWidget, HLTransducerParamConfigOpDataConvChain,
                              &HLTransducerParamsWidget::transducer>;

#endif // HLTRANSDUCERPARAMSWIDGET_H
