/*
 * Fills the information widget's form: the constructor adds the two common rows first, so a
 * model's own rows follow them. LED rows join the same form, while extra widgets go into the main
 * layout.
 */
#include "hl/devui/hldevicestdinfowidget.h"

#include "acq/devices/acqdeviceinfo.h"
#include "hl/widgets/conditionledindicator.h"

#include <QFormLayout>
#include <QVBoxLayout>

HLDeviceStdInfoWidget::HLDeviceStdInfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceInfoWidget(parent)
{
    addTextRow(tr("Device"), info ? info->modificationName() : QString());
    addTextRow(tr("Serial Number"), info ? info->serial() : QString());
}

QWidget *HLDeviceStdInfoWidget::addLedRow(const QString &label, bool state)
{
    auto *led = new ConditionLedIndicator(this);
    led->setLedAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    led->setConditionState(state ? 0 : 4);
    paramLayout()->addRow(label, led);
    return led;
}

void HLDeviceStdInfoWidget::insertExtraWidget(QWidget *widget, int stretch)
{
    // Expects the free space to be the last item: with 3 items the widget goes in at index 2, and
    // repeated calls keep their order.
    mainLayout()->insertWidget(mainLayout()->count() - 1, widget, stretch);
}
