#ifndef HLDATACONVTRANSDUCERPARAMSWIDGET_H
#define HLDATACONVTRANSDUCERPARAMSWIDGET_H

#include "hl/conv/dicts/hltransducerrefconfigwidget.h"
#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"
#include "hl/conv/hldataconverterparamswidget.h"

#include <memory>

class HLDataConvTransducerConfig;
class HLDataConvTransducerTypeConfig;
class HLDataRangeConfigWidget;
class QFormLayout;
class QGroupBox;
class QLabel;

// Common form of the dictionary converters' pages: the item's reference editor in "Parameters" and, read-only, the
// range and unit the item's conversion gives in "Result Range".
class HLDataConvDictionaryParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataRangeConfigWidget *outRange() const { return m_outRange; }

    void retranslateUi() override;

protected:
    // editor becomes a child of the form.
    HLDataConvDictionaryParamsWidget(HLConfigChannelDataConverter *config, bool editEnabled, QWidget *editor);

    QLabel *m_refLabel;

private:
    QGroupBox *m_paramsBox;
    QGroupBox *m_outRangeBox;
    HLDataRangeConfigWidget *m_outRange;
};

// The hosts of the reference editors: an edit of the reference of a dictionary converter, key prefix "trans_ref_" or
// "transtype_ref_", named as the converter; after undo and redo the reference editor's own show runs on it.
using HLDataConverterTransducerRefOpExec = HLEmbeddedSubHost<HLConfigChannelDataConverter, HLConfigTransducerRef>;
using HLDataConverterTransducerTypeRefOpExec =
    HLEmbeddedSubHost<HLConfigChannelDataConverter, HLConfigTransducerTypeRef>;

// The page of "dc_transducer": the transducer of the dictionary the converter stands for.
class HLDataConvTransducerParamsWidget : public HLDataConvDictionaryParamsWidget
{
    Q_OBJECT
public:
    HLDataConvTransducerParamsWidget(HLDataConvTransducerConfig *config, bool editEnabled);
    ~HLDataConvTransducerParamsWidget() override;

    HLTransducerRefConfigWidget *transducer() const { return m_transducer; }

    void retranslateUi() override;

private:
    HLTransducerRefConfigWidget *m_transducer;
    std::unique_ptr<HLDataConverterTransducerRefOpExec> m_exec;
};

// The page of "dc_transducer_type": the transducer type of the dictionary the converter stands for.
class HLDataConvTransducerTypeParamsWidget : public HLDataConvDictionaryParamsWidget
{
    Q_OBJECT
public:
    HLDataConvTransducerTypeParamsWidget(HLDataConvTransducerTypeConfig *config, bool editEnabled);
    ~HLDataConvTransducerTypeParamsWidget() override;

    HLTransducerTypeRefConfigWidget *transducerType() const { return m_transducerType; }

    void retranslateUi() override;

private:
    HLTransducerTypeRefConfigWidget *m_transducerType;
    std::unique_ptr<HLDataConverterTransducerTypeRefOpExec> m_exec;
};

#endif // HLDATACONVTRANSDUCERPARAMSWIDGET_H
