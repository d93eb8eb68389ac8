/*
 * Defines the edits of the MBX320's ADC page. The start mode, the conversion mode and the
 * background count are plain integer edits, built from a reader and a writer. The zero measurement
 * mode is different: it may have to change the background count as well, so it remembers both old
 * values and undoes them together.
 */
#include "hl/devui/mbx/mbx320configadcop.h"

#include "hl/devui/mbx/mbx320configwidget.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QCoreApplication>

using Adc = Acq::MBX320AdcConfig;

namespace {

MBX320ConfigAdcPage *adcPage(QWidget *page)
{
    // Null for a null page or one of another type; each focusEditor tests for that before it asks
    // for an editor.
    return qobject_cast<MBX320ConfigAdcPage *>(page);
}

QString pageText(const char *text)
{
    return QCoreApplication::translate("MBX320ConfigAdcPage", text);
}

} // namespace

MBX320ConfigOpSetStartMode::MBX320ConfigOpSetStartMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return adc.startMode(); },
          [](Adc &adc, int value) { adc.setStartMode(value); })
{}

QString MBX320ConfigOpSetStartMode::description() const
{
    return pageText(QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' start mode")).arg(target().name());
}

void MBX320ConfigOpSetStartMode::focusEditor(QWidget *page)
{
    if (MBX320ConfigAdcPage *p = adcPage(page))
        p->startModeList()->setFocus(Qt::OtherFocusReason);
}

MBX320ConfigOpSetConvMode::MBX320ConfigOpSetConvMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return adc.convMode(); },
          [](Adc &adc, int value) { adc.setConvMode(value); })
{}

QString MBX320ConfigOpSetConvMode::description() const
{
    return pageText(QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' conversion mode"))
        .arg(target().name());
}

void MBX320ConfigOpSetConvMode::focusEditor(QWidget *page)
{
    if (MBX320ConfigAdcPage *p = adcPage(page))
        p->convModeList()->setFocus(Qt::OtherFocusReason);
}

MBX320ConfigOpSetBgChCnt::MBX320ConfigOpSetBgChCnt(const HLConfigDevice &device, int count)
    : MBXConfigAdcIntOp(
          device, count, [](const Adc &adc) { return adc.bgChCnt(); }, [](Adc &adc, int value) { adc.setBgChCnt(value); },
          true)
{}

QString MBX320ConfigOpSetBgChCnt::description() const
{
    return pageText(QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' background measurement count"))
        .arg(target().name());
}

void MBX320ConfigOpSetBgChCnt::focusEditor(QWidget *page)
{
    if (MBX320ConfigAdcPage *p = adcPage(page))
        p->bgChCntBox()->setFocus(Qt::OtherFocusReason);
}

MBX320ConfigOpSetZeroMeasMode::MBX320ConfigOpSetZeroMeasMode(const HLConfigDevice &device, Adc::ZeroMeasMode mode)
    : MBX320ConfigAdcOp(device)
    , m_new(mode)
{
    // The old mode and count are read here, so the operation has to be made before the setting
    // changes. Without an ADC configuration the old mode equals the new one and the old count is
    // 0.
    const Adc *adc = adcOf(device);
    m_old = adc ? adc->zeroMeasMode() : mode;
    m_oldBgChCnt = adc ? adc->bgChCnt() : 0;
}

QString MBX320ConfigOpSetZeroMeasMode::description() const
{
    return pageText(QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' zero measurement mode"))
        .arg(target().name());
}

void MBX320ConfigOpSetZeroMeasMode::execAdc(HLConfigDevice *device, Adc *adc, AcqError &)
{
    adc->setZeroMeasMode(m_new);
    // The single background channel that went with ZeroMeasOnOperation is dropped: count 1 becomes
    // 0, while a count of 3 goes to the other branch and stays.
    if (m_old == Adc::ZeroMeasOnOperation && m_oldBgChCnt == 1) {
        adc->setBgChCnt(0);
    } else {
        // Asked after the new mode is set, so the answer reflects it. When active, the minimum is
        // 1 and a count of 0 is raised to 1; otherwise the minimum is 0 and a count of 0 stays.
        const int minimum = adc->bgZeroMeasActive() ? 1 : 0;
        if (m_oldBgChCnt < minimum)
            adc->setBgChCnt(minimum);
    }
    // Comes after both settings so that the refresh sees the final mode and count together.
    refreshDevConfig(device);
}

void MBX320ConfigOpSetZeroMeasMode::undoAdc(HLConfigDevice *device, Adc *adc, AcqError &)
{
    // Setting the mode may raise the count on its own: the count comes after it.
    adc->setZeroMeasMode(m_old);
    // Written without a condition, so undo restores the exact count found, whichever branch
    // execAdc took.
    adc->setBgChCnt(m_oldBgChCnt);
    refreshDevConfig(device);
}

void MBX320ConfigOpSetZeroMeasMode::focusEditor(QWidget *page)
{
    if (MBX320ConfigAdcPage *p = adcPage(page))
        p->zeroMeasModeList()->setFocus(Qt::OtherFocusReason);
}
