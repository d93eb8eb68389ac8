/*
 * Binds the shared ICP page to the MBX350: its texts, frequency table, channel model and edit
 * operations. The base page calls rebuildRows while binding a device, and calls the operation
 * makers when the user picks a list value, then executes what they return.
 */
#include "hl/devui/mbxpar/mbx350configwidget.h"

#include "acq/mbx/mbx350/acqmbx350typeinfo.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxpar/mbx350configadcop.h"

namespace {

// The page keeps a reference to this struct, not a copy, so it must have static lifetime.
const MBXIcpConfigAdcPage::Texts texts{"MBX350ConfigAdcPage", QT_TRANSLATE_NOOP("MBX350ConfigAdcPage", "ADC"),
                                       QT_TRANSLATE_NOOP("MBX350ConfigAdcPage", "Channel frequency"),
                                       QT_TRANSLATE_NOOP("MBX350ConfigAdcPage", "Data format"),
                                       QT_TRANSLATE_NOOP("MBX350ConfigAdcPage", "Current source value")};

} // namespace

// m_model is not yet constructed when its address goes to the base, whose constructor may
// therefore only store the pointer.
MBX350ConfigAdcPage::MBX350ConfigAdcPage(QWidget *parent)
    : MBXIcpConfigAdcPage(parent, texts, Acq::MBX350TypeInfo::freqCodeCnt, &Acq::MBX350TypeInfo::freqByCode, &m_model)
{}

void MBX350ConfigAdcPage::rebuildRows()
{
    m_model.setAdcConfig(device());
}

HLConfigModificationOp *MBX350ConfigAdcPage::freqOp(int code) const
{
    // device() is dereferenced unchecked here and in the two makers below; the base page's slots
    // test it before calling.
    return new MBX350ConfigOpSetAdcFreq(*device(), code);
}

HLConfigModificationOp *MBX350ConfigAdcPage::dataFmtOp(int format) const
{
    return new MBX350ConfigOpSetDataFmt(*device(), format);
}

HLConfigModificationOp *MBX350ConfigAdcPage::iSrcOp(int value) const
{
    return new MBX350ConfigOpSetISrc(*device(), value);
}

// --- widget

MBX350ConfigWidget::MBX350ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX350ConfigAdcPage)
{
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
