#ifndef HLADCDATACONVERTERCONFIGDIALOG_H
#define HLADCDATACONVERTERCONFIGDIALOG_H

#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/conv/hldataconverterschainconfigsubop.h"
#include "hl/widgets/hldialog.h"

#include <QPointer>

#include <memory>

class HLAdcDataConverterConfigDialog;
class HLDataConvertersChainConfigWidget;
class QDialogButtonBox;

// The executor of the chain editor of an ADC channel's dialog: every chain edit becomes an
// HLAdcChConfigOpDataConvChain of the dialog's channel, executed by the modification tracker at once. A dialog
// without editing, or whose channel is gone, builds no operation and drops the edit.
class HLAdcChannelDataConvSubOpExec final : public HLDataConvertersChainConfigExecutor
{
public:
    explicit HLAdcChannelDataConvSubOpExec(HLAdcDataConverterConfigDialog *dialog);

protected:
    bool execChainSubOp(HLConfigChannelDataConvertersChain &chain, HLDataConvertersChainConfigSubOp edit) override;

private:
    HLAdcDataConverterConfigDialog *m_dialog;
};

// "Conversion functions for channel '...'": the converter chain editor of one ADC channel with a Close button.
// It holds nothing pending: every change is made as it is done, so closing keeps them all. Remembers its size
// (800 by 600 the first time). GUI thread only.
class HLAdcDataConverterConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // The channel is not owned and must outlive the dialog's use of it; editEnabled off shows the chain only.
    HLAdcDataConverterConfigDialog(QWidget *parent, HLConfigChannelAdc *channel, bool editEnabled);
    ~HLAdcDataConverterConfigDialog() override;

    // Null once the channel is gone.
    HLConfigChannelAdc *channel() const { return m_channel; }
    bool isEditEnabled() const { return m_editEnabled; }
    HLDataConvertersChainConfigWidget *chainEditor() const { return m_converters; }
    HLAdcChannelDataConvSubOpExec *executor() const { return m_executor.get(); }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    void retranslateUi() override;

private:
    QPointer<HLConfigChannelAdc> m_channel;
    bool m_editEnabled;
    std::unique_ptr<HLAdcChannelDataConvSubOpExec> m_executor;
    HLDataConvertersChainConfigWidget *m_converters;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLADCDATACONVERTERCONFIGDIALOG_H
