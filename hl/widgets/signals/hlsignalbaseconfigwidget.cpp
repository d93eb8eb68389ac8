/*
 * Gives signal parameter widgets a common form and ready-made editors for values, frequency, duty
 * and phase. The create functions set range, suffix and enabled state but do not place the editor;
 * addRow() puts it on the form, in call order. The editors are children of this widget, which
 * deletes them.
 */
#include "hl/widgets/signals/hlsignalbaseconfigwidget.h"

#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {
// The upper limit where no device frequency can be found.
const double noDeviceMaxFreq = 100000000.0;
}

HLSignalBaseConfigWidget::HLSignalBaseConfigWidget(QWidget *parent, HLConfigSignal *signal, bool editEnabled)
    : HLSignalConfigWidget(parent, signal, editEnabled)
{
    // Keeps a name that is already set.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLSignalBaseConfigWidget"));
    resize(176, 229);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_paramsLayout = new QFormLayout;
    m_paramsLayout->setObjectName(QStringLiteral("paramsLout"));
    layout->addLayout(m_paramsLayout);
}

// Returns half of the device's synchronous output frequency: 1000000 gives 500000. A null channel,
// one that is not a device channel, or a missing device, configuration or output part gives
// noDeviceMaxFreq.
double HLSignalBaseConfigWidget::maxFreq(const HLConfigChannel *channel)
{
    const auto *devChannel = qobject_cast<const HLConfigDeviceChannel *>(channel);
    if (!devChannel || !devChannel->device())
        return noDeviceMaxFreq;
    const Acq::DeviceConfig *devConfig = devChannel->device()->devConfig().data();
    const Acq::DevOutSyncConfig *outSync = devConfig ? devConfig->outSyncConfig() : nullptr;
    return outSync ? outSync->outSyncGenFreq() / 2 : noDeviceMaxFreq;
}

void HLSignalBaseConfigWidget::addRow(const QString &label, QWidget *widget)
{
    m_paramsLayout->addRow(label, widget);
}

HLDoubleSpinBox *HLSignalBaseConfigWidget::createValueEdit(const HLConfigChannelDataDescr *valueDescr)
{
    auto *edit = new HLDoubleSpinBox(this);
    // Without a descriptor the spin box keeps its own default range and has no suffix.
    if (valueDescr) {
        edit->setRange(valueDescr->minValue(), valueDescr->maxValue());
        const QString symbol = valueDescr->valueUnit().symbol();
        // The check avoids a suffix of a lone space for a unit without a symbol.
        if (!symbol.isEmpty())
            edit->setSuffix(QLatin1Char(' ') + symbol);
    }
    edit->setEnabled(isEditEnabled());
    return edit;
}

HLFreqConfigWidget *HLSignalBaseConfigWidget::createFreqEdit(const HLConfigChannel *channel)
{
    auto *edit = new HLFreqConfigWidget(this);
    edit->setMinimum(0);
    // The limit is read once, so a later change of the device's frequency does not reach this
    // editor.
    edit->setMaximum(maxFreq(channel));
    edit->setEnabled(isEditEnabled());
    return edit;
}

HLDoubleSpinBox *HLSignalBaseConfigWidget::createDutyEdit()
{
    auto *edit = new HLDoubleSpinBox(this);
    // The value is in percent, not a fraction: a half is 50.
    edit->setRange(0, 100);
    edit->setSuffix(QStringLiteral(" %"));
    edit->setEnabled(isEditEnabled());
    return edit;
}

HLDoubleSpinBox *HLSignalBaseConfigWidget::createPhaseEdit()
{
    auto *edit = new HLDoubleSpinBox(this);
    // In degrees, with both 0 and 360 allowed.
    edit->setRange(0, 360);
    edit->setSuffix(QLatin1Char(' ') + Acq::Units::Angle::degree().symbol());
    edit->setEnabled(isEditEnabled());
    return edit;
}
