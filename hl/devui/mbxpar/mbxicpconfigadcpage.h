#ifndef MBXICPCONFIGADCPAGE_H
#define MBXICPCONFIGADCPAGE_H

#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/mbxpar/mbxicpchannelsmodel.h"

class HLConfigModificationOp;

// The ADC page of an ICP module (MBX340, MBX350): "ADC Channels" over the channel table, then "Channel frequency"
// (the model's frequency codes), "Data format" (24 or 20 bit) and "Current source value" (2.86 or 10 mA), then the
// transfer speeds. The lists are filled once at binding; a frequency or format change checks the channels'
// availability after its operation. Without the edit flag the lists are disabled and nothing writes. GUI thread
// only.
class MBXIcpConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    // The page's texts, marked for translation in the model page's context.
    struct Texts
    {
        const char *context;
        const char *title;
        const char *freq;
        const char *dataFmt;
        const char *iSrc;
    };

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *freqList() const { return m_freq; }
    HLComboBox *dataFmtList() const { return m_dataFmt; }
    HLComboBox *iSrcList() const { return m_iSrc; }
    MBXIcpChannelsModel *channelsModel() const { return m_model; }

public slots:
    void setAdcFreq();
    void setDataFmt();
    void setISrc();

protected:
    // texts: the model page's, its context the page's class name (the view state's group too); codes and
    // freqByCode: the model's frequency table; model: the page's channel table, a member of the model page.
    MBXIcpConfigAdcPage(QWidget *parent, const Texts &texts, int codes, double (*freqByCode)(int),
                        MBXIcpChannelsModel *model);

    // Whether the module has ICP inputs (the current source row is shown); true by default.
    virtual bool hasIcpInputs() const { return true; }
    // Rebuilds the table's rows for the page's device.
    virtual void rebuildRows() = 0;
    // The model's operations with the value chosen.
    virtual HLConfigModificationOp *freqOp(int code) const = 0;
    virtual HLConfigModificationOp *dataFmtOp(int format) const = 0;
    virtual HLConfigModificationOp *iSrcOp(int value) const = 0;

private:
    void execute(HLConfigModificationOp *op, bool check);

    const Texts &m_texts;
    int m_codes;
    double (*m_freqByCode)(int);
    MBXIcpChannelsModel *m_model;
    HLComboBox *m_freq;
    HLComboBox *m_dataFmt;
    HLComboBox *m_iSrc;
};

#endif // MBXICPCONFIGADCPAGE_H
