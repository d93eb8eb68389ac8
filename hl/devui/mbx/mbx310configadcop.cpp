/*
 * Defines the two mode edits of the MBX310's ADC page. Each hands the shared integer operation a
 * reader and a writer for its setting and adds its own text and the list to focus.
 */
#include "hl/devui/mbx/mbx310configadcop.h"

#include "hl/devui/mbx/mbx310configwidget.h"

#include <QCoreApplication>

using Adc = Acq::MBX310AdcConfig;

// The lambdas capture nothing and work on the configuration passed to them, so they hold no
// pointer to a device that may go. The mode is passed on unchecked.
MBX310ConfigOpSetStartMode::MBX310ConfigOpSetStartMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return adc.startMode(); },
          [](Adc &adc, int value) { adc.setStartMode(value); })
{}

QString MBX310ConfigOpSetStartMode::description() const
{
    return QCoreApplication::translate("MBX310ConfigAdcPage", "Change device '%1' start mode").arg(target().name());
}

void MBX310ConfigOpSetStartMode::focusEditor(QWidget *page)
{
    // The cast gives null for a page of another type, and the focus then stays put.
    if (auto *adcPage = qobject_cast<MBX310ConfigAdcPage *>(page))
        adcPage->startModeList()->setFocus(Qt::OtherFocusReason);
}

MBX310ConfigOpSetConvMode::MBX310ConfigOpSetConvMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return adc.convMode(); },
          [](Adc &adc, int value) { adc.setConvMode(value); })
{}

QString MBX310ConfigOpSetConvMode::description() const
{
    return QCoreApplication::translate("MBX310ConfigAdcPage", "Change device '%1' conversion mode")
        .arg(target().name());
}

void MBX310ConfigOpSetConvMode::focusEditor(QWidget *page)
{
    if (auto *adcPage = qobject_cast<MBX310ConfigAdcPage *>(page))
        adcPage->convModeList()->setFocus(Qt::OtherFocusReason);
}
