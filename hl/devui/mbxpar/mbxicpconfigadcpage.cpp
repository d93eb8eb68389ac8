/*
 * Runs the ADC page shared by the ICP modules. Binding a device fills the lists, builds the
 * channel rows and connects the slots; updateFromConfig then carries configuration values into the
 * lists, while the slots carry a user's choice back as an operation made by the model's page.
 * Changes that move the channel limit are followed by an availability check of the table.
 */
#include "hl/devui/mbxpar/mbxicpconfigadcpage.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationtracker.h"

using Adc = Acq::MBXIcpAdcConfig;
using Icp = Acq::MBX340AdcICPConfig;

namespace {

// Null when there is no device, no configuration, or an ADC item of another kind; callers test the
// result.
const Adc *adcOf(const HLConfigDevice *device)
{
    const Acq::DeviceConfig *config = device ? device->devConfig().data() : nullptr;
    return config ? qobject_cast<const Adc *>(config->adcConfig()) : nullptr;
}

const Icp *icpOf(const HLConfigDevice *device)
{
    const Acq::DeviceConfig *config = device ? device->devConfig().data() : nullptr;
    return config ? qobject_cast<const Icp *>(config->adcICPConfig()) : nullptr;
}

} // namespace

MBXIcpConfigAdcPage::MBXIcpConfigAdcPage(QWidget *parent, const Texts &texts, int codes, double (*freqByCode)(int),
                                         MBXIcpChannelsModel *model)
    : MBXConfigAdcPage(parent, QString::fromLatin1(texts.context))
    , m_texts(texts)
    , m_codes(codes)
    , m_freqByCode(freqByCode)
    , m_model(model)
{
    // The label is translated here in the model page's context, since the struct holds only the
    // marked source strings.
    m_freq = addModeList(QCoreApplication::translate(texts.context, texts.freq), QStringLiteral("adcFreq"));
    m_dataFmt = addModeList(QCoreApplication::translate(texts.context, texts.dataFmt), QStringLiteral("dataFormat"));
    m_iSrc = addModeList(QCoreApplication::translate(texts.context, texts.iSrc), QStringLiteral("iSrc"));
}

QString MBXIcpConfigAdcPage::title() const
{
    return QCoreApplication::translate(m_texts.context, m_texts.title);
}

void MBXIcpConfigAdcPage::onDeviceSet()
{
    const QLocale locale = QTranslationSwitch::instance()->locale();
    const QString bit = QLatin1Char(' ') + Acq::Units::Information::bit().symbol();
    const QString mA = QLatin1Char(' ') + Acq::Units::Current::mA().symbol();
    fillFreqCodeList(m_freq, m_codes, m_freqByCode);
    {
        // Clearing and refilling changes the current item; the blocker keeps that from being
        // signalled as a choice.
        const QSignalBlocker blocker(m_dataFmt);
        m_dataFmt->clear();
        // The item data keeps the enum type, and the selection and reading code below uses that
        // same type.
        m_dataFmt->addItem(QStringLiteral("24") + bit, QVariant::fromValue(Adc::Fmt24));
        m_dataFmt->addItem(QStringLiteral("20") + bit, QVariant::fromValue(Adc::Fmt20));
    }
    {
        const QSignalBlocker blocker(m_iSrc);
        m_iSrc->clear();
        // The locale sets the decimal sign, so the entry reads 2.86 or 2,86.
        m_iSrc->addItem(locale.toString(2.86, 'g', 6) + mA, QVariant::fromValue(Icp::ISrc2_86));
        m_iSrc->addItem(locale.toString(10) + mA, QVariant::fromValue(Icp::ISrc10));
    }
    for (HLComboBox *box : {m_freq, m_dataFmt, m_iSrc})
        box->setEnabled(editEnabled());
    setModeRowVisible(m_iSrc, hasIcpInputs());
    // Set before the rows are built and checked.
    m_model->setEditEnabled(editEnabled());
    rebuildRows();
    bindBlocks(m_model);
    // Connected only after the lists are filled, and only with the edit flag, so a read-only page
    // never creates an operation.
    if (editEnabled()) {
        connect(m_freq, &HLComboBox::currentItemChanged, this, &MBXIcpConfigAdcPage::setAdcFreq);
        connect(m_dataFmt, &HLComboBox::currentItemChanged, this, &MBXIcpConfigAdcPage::setDataFmt);
        connect(m_iSrc, &HLComboBox::currentItemChanged, this, &MBXIcpConfigAdcPage::setISrc);
        m_model->checkChAvailability();
    }
}

void MBXIcpConfigAdcPage::updateFromConfig()
{
    const Adc *adc = adcOf(device());
    if (!adc)
        return;
    selectValue<int>(m_freq, adc->freqCode());
    selectValue<Adc::DataFormat>(m_dataFmt, adc->dataFormat());
    // A module without the ICP item leaves the current source list as it was.
    if (const Icp *icp = icpOf(device()))
        selectValue<Icp::ISrc>(m_iSrc, icp->iSrcValue());
    m_model->updateAllData();
    // The configuration may have come back with another frequency or format, and so with another
    // channel limit.
    m_model->checkChAvailability();
}

// check is true for frequency and format, which decide how many channels may be enabled. The check
// runs after the operation so that it sees the new limit: rows become available again when it
// rises.
void MBXIcpConfigAdcPage::execute(HLConfigModificationOp *op, bool check)
{
    HLConfigModificationTracker::instance()->execute(op);
    if (check)
        m_model->checkChAvailability();
}

void MBXIcpConfigAdcPage::setAdcFreq()
{
    // isUpdating() tells a selection made by the page itself from a user's; without this test,
    // showing a value would write it back as an edit.
    if (!isUpdating() && device())
        execute(freqOp(currentValue<int>(m_freq)), true);
}

void MBXIcpConfigAdcPage::setDataFmt()
{
    if (!isUpdating() && device())
        execute(dataFmtOp(currentValue<Adc::DataFormat>(m_dataFmt)), true);
}

void MBXIcpConfigAdcPage::setISrc()
{
    // The current source does not enter into the channel limit, so no check follows.
    if (!isUpdating() && device())
        execute(iSrcOp(currentValue<Icp::ISrc>(m_iSrc)), false);
}
