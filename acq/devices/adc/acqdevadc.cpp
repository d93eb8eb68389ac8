/*
 * Runs the start and stop sequence of a device's ADC and keeps a status code per channel. adcStart
 * resets the codes from the configuration and then calls the hooks; codes reported through
 * adcSetChStatus can be read and cleared with adcChStatus. Channel lookups go to the device's
 * current configuration and answer -1 without one.
 */
#include "acq/devices/adc/acqdevadc.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdevice.h"
#include "acq/core/acqlog.h"

#include <QCoreApplication>

namespace Acq {

DevAdc::DevAdc(Device *dev, int chCnt)
    : m_chStatus(qMax(chCnt, 0), ChStatusOk)
    , m_device(dev)
{}

DevAdc::~DevAdc() = default;

int DevAdc::adcChStatus(int ch, bool clear)
{
    if (ch < 0 || ch >= m_chStatus.size())
        return ChStatusNoChannel;
    const int status = m_chStatus.at(ch);
    // Clearing turns a fault into Unknown, which lets adcSetChStatus record Ok again.
    if (clear && status != ChStatusDisabled)
        m_chStatus[ch] = ChStatusUnknown;
    return status;
}

void DevAdc::adcSetChStatus(int ch, int status)
{
    if (ch < 0 || ch >= m_chStatus.size())
        return;
    // Ok is taken only over Unknown: after code 7 an Ok is dropped, while another fault code
    // replaces the 7.
    if (m_chStatus.at(ch) == ChStatusUnknown || status != ChStatusOk)
        m_chStatus[ch] = status;
}

void DevAdc::adcStart(AcqError &err)
{
    const DevAdcConfig *cfg = adcConfig();
    // Reset before the hooks run, so a fault they report is not overwritten. Without a
    // configuration each channel counts as disabled.
    for (int ch = 0; ch < m_chStatus.size(); ++ch)
        m_chStatus[ch] = (cfg && cfg->adcChEnabled(ch)) ? ChStatusUnknown : ChStatusDisabled;

    protAdcPreStart(err);
    if (err.isSuccess())
        protAdcStart(err);

    if (err.isSuccess()) {
        m_running = true;
        Log::instance()->detail(QCoreApplication::translate("Acq::Device", "Data acquisition started successfully"),
                                m_device);
    } else {
        Log::instance()->error(QCoreApplication::translate("Acq::Device", "Data acquisition start error"), err,
                               m_device);
    }
}

void DevAdc::adcStop(AcqError &err)
{
    protAdcPreStop(err);
    AcqError stopErr;
    protAdcStop(stopErr);
    err.keepFirst(stopErr);

    if (err.isSuccess()) {
        m_running = false;
        Log::instance()->detail(QCoreApplication::translate("Acq::Device", "Data acquisition stoped successfully"),
                                m_device);
    } else {
        Log::instance()->error(QCoreApplication::translate("Acq::Device", "Data acquisition stop error"), err,
                               m_device);
    }
}

DevAdcConfig *DevAdc::adcConfig() const
{
    if (!m_device)
        return nullptr;
    // The local shared pointer is released on return, so the raw pointer is valid only while
    // something else, such as the device, holds that configuration.
    const QSharedPointer<DeviceConfig> cfg = m_device->config();
    return cfg ? cfg->adcConfig() : nullptr;
}

int DevAdc::adcChNum(int i) const
{
    const DevAdcConfig *cfg = adcConfig();
    return cfg ? cfg->adcChNum(i) : -1;
}

int DevAdc::adcChIdx(int ch) const
{
    const DevAdcConfig *cfg = adcConfig();
    return cfg ? cfg->adcChIdx(ch) : -1;
}

void DevAdc::protAdcPrepare(AcqError &) {}

void DevAdc::protAdcPreStart(AcqError &) {}

void DevAdc::protAdcPreStop(AcqError &) {}

} // namespace Acq
