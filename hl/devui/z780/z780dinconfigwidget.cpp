/*
 * Shows the digital input page: the channel table, the input frequency and the pull resistor
 * boxes. Binding a device creates the boxes its type supports, fills the table model and takes the
 * frequency limit from the type. Edits then go to the modification tracker as operations, while
 * updateFromConfig() carries values the other way. The edit slots return while isUpdating() holds,
 * which keeps a refresh from being recorded as an edit.
 */
#include "hl/devui/z780/z780dinconfigwidget.h"

#include "acq/core/acqunits.h"
#include "acq/z780/acqz780config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldinsyncfreqconfigop.h"
#include "hl/devui/z780/z780configop.h"
#include "hl/devui/z780/z780dinconfigpullresistors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/tables/tableheightupdater.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
Acq::z780Config *configOf(HLConfigDevice *device)
{
    return device ? Z780ConfigOp::configOf(*device) : nullptr;
}
} // namespace

Z780DinPullResistorsConfigWidget::Z780DinPullResistorsConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(tr("Pull Resistors"), this);
    m_group->setObjectName(Z780ConfigOp::pullResistors().key());
    // The layout installs itself on the group box. setConfig() adds the check boxes through
    // m_group->layout(), which would be null without this line.
    new QVBoxLayout(m_group);
    layout->addWidget(m_group);
}

// Binds once and creates a box for each flag in the type's mask. With a mask of 5, flags of value
// 1 and 4 get a box and one of value 2 does not. Without type information the mask is 0 and no box
// is made.
void Z780DinPullResistorsConfigWidget::setConfig(HLConfigDevice *device, bool editEnabled)
{
    const Acq::z780Config *config = configOf(device);
    if (m_device || !config)
        return;
    m_device = device;
    HLBaseConfigWidget::setConfig(device, editEnabled, false);
    const int mask = config->typeInfo() ? config->typeInfo()->pullupsMask() : 0;
    for (const Z780DinConfigPullResistor *pull : Z780DinConfigPullResistors::all()) {
        if (!(mask & int(pull->id())))
            continue;
        auto *box = new QCheckBox(pull->displayName(), m_group);
        // A flag of value 4 gives the name "pull4".
        box->setObjectName(QStringLiteral("pull%1").arg(int(pull->id())));
        m_group->layout()->addWidget(box);
        m_boxes.append({pull, box});
        if (editEnabled)
            connect(box, &QCheckBox::stateChanged, this, &Z780DinPullResistorsConfigWidget::setPullState);
    }
}

void Z780DinPullResistorsConfigWidget::updateFromConfig()
{
    const Acq::z780Config *config = configOf(m_device);
    if (!config)
        return;
    // setChecked() emits stateChanged when the state differs; setPullState() ignores it during an
    // update.
    for (const auto &pair : qAsConst(m_boxes))
        pair.second->setChecked(config->pullResistors() & int(pair.first->id()));
}

// Null for a flag that the type's mask left out, in which case focusPullResistor() does nothing.
QCheckBox *Z780DinPullResistorsConfigWidget::checkBox(int flag) const
{
    for (const auto &pair : m_boxes)
        if (int(pair.first->id()) == flag)
            return pair.second;
    return nullptr;
}

void Z780DinPullResistorsConfigWidget::focusPullResistor(int flag)
{
    if (QCheckBox *box = checkBox(flag))
        box->setFocus(Qt::OtherFocusReason);
}

// One slot serves every box, so sender() tells which one was clicked.
void Z780DinPullResistorsConfigWidget::setPullState()
{
    const Acq::z780Config *config = configOf(m_device);
    if (isUpdating() || !config)
        return;
    for (const auto &pair : qAsConst(m_boxes)) {
        if (pair.second != sender())
            continue;
        const int flag = int(pair.first->id());
        // Changes one bit and keeps the rest, including flags that have no box here. From 5,
        // ticking the flag of value 2 gives 7, and clearing the flag of value 4 gives 1.
        const int flags = pair.second->isChecked() ? config->pullResistors() | flag : config->pullResistors() & ~flag;
        HLConfigModificationTracker::instance()->execute(new Z780DinConfigSetPullState(*m_device, flags));
        return;
    }
}

// --- page

Z780DinConfigWidget::Z780DinConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("Z780DinConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *area = new HLVScrollTransparentArea(this);
    area->setObjectName(QStringLiteral("scrollArea"));
    // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_view = new HLDevChannelsConfigView(contents);
    m_view->setObjectName(QStringLiteral("channelsView"));
    contentsLayout->addWidget(m_view);
    area->setWidget(contents);
    area->setWidgetResizable(true);
    layout->addWidget(area, 1);

    auto *row = new QHBoxLayout;
    m_freqLabel = new QLabel(this);
    row->addWidget(m_freqLabel, 0, Qt::AlignTop);
    m_freq = new HLFreqConfigWidget(this);
    // Undo and redo find the editor to focus by this name, so it must stay equal to the property's
    // key.
    m_freq->setObjectName(HLDinSyncFreqConfigOp::freq().key());
    m_freq->setMinimum(0.01);
    // Holds until a device is bound; onDeviceSet() then puts the type's own limit in its place.
    // The minimum is not changed there.
    m_freq->setMaximum(1500000.0);
    row->addWidget(m_freq, 0, Qt::AlignTop);
    row->addStretch(1);
    m_pull = new Z780DinPullResistorsConfigWidget(this);
    row->addWidget(m_pull, 0, Qt::AlignTop);
    layout->addLayout(row);
    retranslateUi();
}

QStringList Z780DinConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::din()};
    return ids;
}

QString Z780DinConfigWidget::title() const
{
    return tr("Discrete Input");
}

bool Z780DinConfigWidget::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

// Kept apart from the constructor so that the label can be set again in another language.
void Z780DinConfigWidget::retranslateUi()
{
    m_freqLabel->setText(tr("Discrete Input Frequency"));
}

void Z780DinConfigWidget::onDeviceSet()
{
    m_pull->setConfig(device(), editEnabled());
    // The boxes exist only after setConfig(), so the count is taken after it. A type without pull
    // resistors shows no empty group.
    m_pull->setVisible(m_pull->count() > 0);
    m_model.setEditEnabled(editEnabled());
    m_model.setInDigConfig(device());
    // The model has its rows and edit state before the view receives it.
    m_view->setChannelsModel(&m_model, editEnabled(), TableHeightUpdater::FixMinimumHeight);
    const Acq::z780Config *config = configOf(device());
    // Without type information the limit set in the constructor stays.
    if (config && config->typeInfo())
        m_freq->setMaximum(config->typeInfo()->inDigFreqMax());
    m_freq->setReadOnly(!editEnabled());
    if (editEnabled())
        connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &Z780DinConfigWidget::setDinFreq);
}

void Z780DinConfigWidget::updateFromConfig()
{
    // The resistor group has its own update step, so it is refreshed through uiUpdate() and not by
    // a direct call to its updateFromConfig().
    m_pull->uiUpdate();
    m_model.updateAllData();
    if (const Acq::z780Config *config = configOf(device()))
        m_freq->setValue(config->z780InDig()->inDigFreq());
}

void Z780DinConfigWidget::setDinFreq(double freq)
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new HLDinSyncFreqConfigOpSetFreq(*device(), freq));
    // Reads the value back, so the field shows what the configuration holds even if the operation
    // failed or the value was adjusted.
    updateDinFreq();
}

void Z780DinConfigWidget::updateDinFreq()
{
    Acq::z780Config *config = configOf(device());
    if (!config)
        return;
    m_freq->setValue(config->z780InDig()->inDigFreq());
}

// Stores how the frequency is displayed, not the frequency itself, which belongs to the device's
// configuration. restoreUiState() must use the same group and key to find it again.
void Z780DinConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("Z780DinConfigWidget"));
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit());
}

void Z780DinConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("Z780DinConfigWidget"));
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
}
