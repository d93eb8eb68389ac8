/*
 * Fits the shared ICP page to the MBX340 by supplying its texts, frequency table, channel model
 * and operations. The base page decides when to call the overrides, which answer a question about
 * the device, refill the channel rows or build an operation without applying it. The chosen value
 * reaches an override as a plain number and leaves it inside the operation.
 */
#include "hl/devui/mbxpar/mbx340configwidget.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxpar/mbx340configadcop.h"

namespace {

const MBXIcpConfigAdcPage::Texts texts{"MBX340ConfigAdcPage", QT_TRANSLATE_NOOP("MBX340ConfigAdcPage", "ADC"),
                                       QT_TRANSLATE_NOOP("MBX340ConfigAdcPage", "Channel frequency"),
                                       QT_TRANSLATE_NOOP("MBX340ConfigAdcPage", "Data format"),
                                       QT_TRANSLATE_NOOP("MBX340ConfigAdcPage", "Current source value")};

} // namespace

// The base constructor gets the address of m_model before that member is constructed, so it may
// store the pointer but not use the object.
MBX340ConfigAdcPage::MBX340ConfigAdcPage(QWidget *parent)
    : MBXIcpConfigAdcPage(parent, texts, Acq::MBX340TypeInfo::freqCodeCnt, &Acq::MBX340TypeInfo::freqByCode, &m_model)
{}

bool MBX340ConfigAdcPage::hasIcpInputs() const
{
    const auto *type =
        device() ? dynamic_cast<const Acq::MBX340TypeInfo *>(device()->ref()->devInfo().typeInfo()) : nullptr;
    return type && type->icpSupported();
}

void MBX340ConfigAdcPage::rebuildRows()
{
    m_model.setAdcConfig(device());
}

HLConfigModificationOp *MBX340ConfigAdcPage::freqOp(int code) const
{
    // Dereferences device(), so the base may ask for an operation only while a device is set; the
    // two below need the same.
    return new MBX340ConfigOpSetAdcFreq(*device(), code);
}

HLConfigModificationOp *MBX340ConfigAdcPage::dataFmtOp(int format) const
{
    return new MBX340ConfigOpSetDataFmt(*device(), format);
}

HLConfigModificationOp *MBX340ConfigAdcPage::iSrcOp(int value) const
{
    return new MBX340ConfigOpSetISrc(*device(), value);
}

// --- widget

MBX340ConfigWidget::MBX340ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX340ConfigAdcPage)
{
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
