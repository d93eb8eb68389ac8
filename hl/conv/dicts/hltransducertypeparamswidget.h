#ifndef HLTRANSDUCERTYPEPARAMSWIDGET_H
#define HLTRANSDUCERTYPEPARAMSWIDGET_H

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hldictionaryparamswidget.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

#include <memory>

class HLConfigTransducerTypes;
class HLDataConvertersChainConfigWidget;
class HLDataRangeConfigWidget;
class HLTransducerTypeParamsWidget;
class HLTransducerTypeSpecialModeConfigWidget;
class HLTransducerTypeParamConfigOpDataConvChain;
class QGroupBox;
class QLabel;

// Turns the maximum signal frequency editor's edits into operations on the type.
class HLTransducerTypeMaxFreqSubOpExec : public HLUnitDisplayValueConfigSubOpExecutor
{
public:
    explicit HLTransducerTypeMaxFreqSubOpExec(HLTransducerTypeParamsWidget *widget)
        : m_widget(widget)
    {}
    bool submit(HLUnitDisplayValueConfigSubOp edit) override;

private:
    HLTransducerTypeParamsWidget *m_widget;
};

// The parameters of one transducer type: the interface's manual range and special mode, the range the type's
// conversion gives, the maximum signal frequency and the type's converter chain. Every edit is an undoable operation
// on the type. GUI thread only.
class HLTransducerTypeParamsWidget : public HLDictionaryParamsWidget
{
    Q_OBJECT
public:
    explicit HLTransducerTypeParamsWidget(QWidget *parent = nullptr);
    ~HLTransducerTypeParamsWidget() override;

    // Once, right after construction.
    void setup(HLConfigTransducerTypes *types, bool editEnabled);
    // Binds every editor to the type (not owned) and shows it.
    void setType(HLConfigTransducerType *type);
    // setup with the type's list and the edit flag, then setType.
    void setItem(HLConfigTransducerType *type, bool editEnabled);
    HLConfigTransducerType *type() const { return qobject_cast<HLConfigTransducerType *>(config()); }

    HLDataRangeConfigWidget *manualRange() const { return m_manualRange; }
    HLTransducerTypeSpecialModeConfigWidget *specModes() const { return m_specModes; }
    HLDataRangeConfigWidget *outRange() const { return m_outRange; }
    HLUnitDisplayValueConfigWidget *maxSignalFreq() const { return m_maxSignalFreq; }
    HLDataConvertersChainConfigWidget *dataConversion() const { return m_dataConversion; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setManualRangeMaxValue();
    void setManualRangeMinValue();
    void setManualRangeUnit();

private:
    QGroupBox *m_elecIfaceBox;
    QGroupBox *m_rangeBox;
    QGroupBox *m_specModeBox;
    QGroupBox *m_outRangeBox;
    QGroupBox *m_signalParamsBox;
    QGroupBox *m_dataConvBox;
    QLabel *m_maxFreqLabel;
    HLDataRangeConfigWidget *m_manualRange;
    HLTransducerTypeSpecialModeConfigWidget *m_specModes;
    HLDataRangeConfigWidget *m_outRange;
    HLUnitDisplayValueConfigWidget *m_maxSignalFreq;
    HLDataConvertersChainConfigWidget *m_dataConversion;
    std::unique_ptr<HLTransducerTypeMaxFreqSubOpExec> m_maxFreqExec;
    std::unique_ptr<HLDataConvertersChainConfigExecutor> m_chainExec;
};

// Turns the chain editor's changes (a converter page's edits included) into operations on the type.
using HLTransducerTypeDataConvSubOpExec =
    HLDictionaryChainExecutor<HLTransducerTypeParamsWidget, HLTransducerTypeParamConfigOpDataConvChain,
                              &HLTransducerTypeParamsWidget::type>;

#endif // HLTRANSDUCERTYPEPARAMSWIDGET_H
