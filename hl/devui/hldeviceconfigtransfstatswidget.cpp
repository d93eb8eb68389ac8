/*
 * Sums the data rates of a device and its child devices and shows them in two read-only rows.
 * setDeviceConfig() decides from the device type and its channels which rows apply, connects the
 * child signals and triggers the first refresh. After that, a child being added, removed or
 * modified leads to updateStats(), which recomputes both sums from scratch. The row flags set at
 * binding also control which rates are read.
 */
#include "hl/devui/hldeviceconfigtransfstatswidget.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("HLDeviceConfigTransfStatsWidget");
    return group;
}
const QString &recvUnitKey()
{
    static const QString key = QStringLiteral("RecvUnit");
    return key;
}
const QString &sendUnitKey()
{
    static const QString key = QStringLiteral("SendUnit");
    return key;
}

// Builds one row and hands the label and editor back through the last two pointers, which must not
// be null. The parent owns the row and the row owns both widgets, so the caller's pointers are
// only for access.
QWidget *makeGroup(QWidget *parent, const char *name, const char *layoutName, const char *labelName,
                   const char *editName, QLabel **label, HLMultiUnitValueEdit **edit)
{
    auto *group = new QWidget(parent);
    group->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(group);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    *label = new QLabel(group);
    (*label)->setObjectName(QLatin1String(labelName));
    *edit = new HLMultiUnitValueEdit(group);
    (*edit)->setObjectName(QLatin1String(editName));
    layout->addWidget(*label);
    layout->addWidget(*edit);
    return group;
}

// Both rows get the same unit list. The second argument, byte/s, is the unit in which maxSpeed is
// expressed.
void setupSpeedEdit(HLMultiUnitValueEdit *edit)
{
    using Acq::Units::InformationSpeed;
    edit->setUnits(nullptr, &InformationSpeed::byte_s(),
                   {&InformationSpeed::bit_s(), &InformationSpeed::kbit_s(), &InformationSpeed::Mbit_s(),
                    &InformationSpeed::byte_s(), &InformationSpeed::kbyte_s(), &InformationSpeed::Mbyte_s(),
                    &InformationSpeed::word_s(), &InformationSpeed::kword_s(), &InformationSpeed::Mword_s()},
                   &InformationSpeed::Mbit_s());
}
} // namespace

HLDeviceConfigTransfStatsWidget::HLDeviceConfigTransfStatsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLDeviceConfigTransfStatsWidget"));
    resize(466, 26);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_3"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_recvGroup = makeGroup(this, "recvGroup", "horizontalLayout", "label", "recvSpeed", &m_recvLabel, &m_recvSpeed);
    m_sendGroup =
        makeGroup(this, "sendGroup", "horizontalLayout_2", "label_2", "sendSpeed", &m_sendLabel, &m_sendSpeed);
    layout->addWidget(m_recvGroup);
    layout->addWidget(m_sendGroup);
    for (HLMultiUnitValueEdit *edit : {m_recvSpeed, m_sendSpeed}) {
        edit->setReadOnly(true);
        edit->setDecimals(3);
        setupSpeedEdit(edit);
        edit->setMaximum(maxSpeed);
    }
    // Both rows stay hidden until setDeviceConfig() knows what the device can do.
    m_recvGroup->setVisible(false);
    m_sendGroup->setVisible(false);
    retranslateUi();
}

void HLDeviceConfigTransfStatsWidget::setDeviceConfig(HLConfigDevice *device)
{
    setConfig(device, false, false);
    m_device = device;
    // Each link may be missing: without a device or a reference the type is null, and the device
    // then counts as having no child slots.
    const Acq::DeviceTypeInfo *type = device && device->ref() ? device->ref()->devInfo().typeInfo() : nullptr;
    m_hasChildSlots = type && type->maxChildCount() > 0;
    const Acq::DeviceConfig *cfg = device ? device->devConfig().data() : nullptr;
    // The lambda dereferences device unchecked, so each use below has to stay behind a "device &&"
    // test.
    auto has = [device](HLDeviceChannelKindId kind) { return !device->channels(kind).isEmpty(); };
    // Child slots alone are enough for this row, even while they are empty, because a module may
    // be added later.
    m_showRecv = device && (m_hasChildSlots || has(HLDeviceChannelKindId::Adc) || has(HLDeviceChannelKindId::DigIn));
    // For a device without child slots, output channels count only when the configuration has an
    // output synchronization part. With DAC channels and that part but no ADC or digital inputs,
    // only the transmit row appears.
    m_showSend = device && (m_hasChildSlots || (cfg && cfg->outSyncConfig() && (has(HLDeviceChannelKindId::Dac) ||
                                                                                 has(HLDeviceChannelKindId::DigOut))));
    m_recvGroup->setVisible(m_showRecv);
    m_sendGroup->setVisible(m_showSend);
    // Only a device with child slots needs these connections. Qt::UniqueConnection keeps a second
    // call for the same device from connecting twice, which would run updateStats() twice per
    // signal.
    if (device && m_hasChildSlots) {
        connect(device, &HLConfigDevice::childDeviceAppend, this, &HLDeviceConfigTransfStatsWidget::onChildAppend,
                Qt::UniqueConnection);
        connect(device, &HLConfigDevice::childDeviceRemoved, this, &HLDeviceConfigTransfStatsWidget::onChildRemoved,
                Qt::UniqueConnection);
        for (HLConfigDevice *child : device->children())
            connect(child, &HLStoredObject::modified, this, &HLDeviceConfigTransfStatsWidget::updateStats,
                    Qt::UniqueConnection);
    }
    // Comes last because updateStats() relies on the device pointer and the row flags set above.
    uiUpdate();
}

void HLDeviceConfigTransfStatsWidget::saveUiState()
{
    // The two editors use separate keys, so receive and transmit speed can be shown in different
    // units.
    HLUiStateWidgetSettings settings(uiStateGroup());
    m_recvSpeed->saveUiState(settings.settings(), recvUnitKey());
    m_sendSpeed->saveUiState(settings.settings(), sendUnitKey());
}

void HLDeviceConfigTransfStatsWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    m_recvSpeed->restoreUiState(settings.settings(), recvUnitKey());
    m_sendSpeed->restoreUiState(settings.settings(), sendUnitKey());
}

void HLDeviceConfigTransfStatsWidget::updateFromConfig()
{
    updateStats();
}

void HLDeviceConfigTransfStatsWidget::retranslateUi()
{
    m_recvLabel->setText(tr("Receive speed"));
    m_sendLabel->setText(tr("Transmit speed"));
}

void HLDeviceConfigTransfStatsWidget::onChildAppend(HLConfigDevice *child)
{
    // Modules present at binding were connected in setDeviceConfig(); one added later has to be
    // connected here, or its edits would leave the sums stale.
    if (child)
        connect(child, &HLStoredObject::modified, this, &HLDeviceConfigTransfStatsWidget::updateStats,
                Qt::UniqueConnection);
    updateStats();
}

void HLDeviceConfigTransfStatsWidget::onChildRemoved(HLConfigDevice *child)
{
    // A removed child may still exist as an object; without this its later changes would go on
    // triggering recalculations.
    if (child)
        disconnect(child, &HLStoredObject::modified, this, &HLDeviceConfigTransfStatsWidget::updateStats);
    updateStats();
}

void HLDeviceConfigTransfStatsWidget::updateStats()
{
    // With no device or no visible row there is nothing to compute, and m_computing turns away a
    // nested call while a pass is running.
    if (!m_device || (!m_showRecv && !m_showSend) || m_computing)
        return;
    // Bringing derived values in line is no edit: the configurations stay silent meanwhile, so the script is not
    // marked modified and their `modified` does not bring this widget back here.
    const HLConfigWidgetUpdateGuard guard(m_computing);
    double recv = 0;
    double send = 0;
    // Adds one device's rates to the sums; a null device or one without a configuration
    // contributes nothing.
    auto add = [&](HLConfigDevice *device) {
        Acq::DeviceConfig *cfg = device ? device->devConfig().data() : nullptr;
        if (!cfg)
            return;
        {
            // The blocker lives only in this inner scope, so the configuration's previous signal
            // state is back before its rates are read. The rates are read after update() because
            // they depend on the values it brings in line.
            const QSignalBlocker silent(cfg);
            cfg->update();
        }
        if (m_showRecv)
            recv += cfg->inputDataRate();
        if (m_showSend)
            send += cfg->outputDataRate();
    };
    // Only direct children are visited. Two modules receiving 4000000 and 1000000 byte/s in a
    // crate with no rate of its own give 5000000; a device without children shows just its own
    // rate.
    for (HLConfigDevice *child : m_device->children())
        add(child);
    add(m_device);
    // The sum of a hidden row was never accumulated, so its editor is left alone.
    if (m_showRecv)
        m_recvSpeed->setValue(recv);
    if (m_showSend)
        m_sendSpeed->setValue(send);
}
