/*
 * Opens a configured device, lets the user pick channels and point operations, and runs a tare
 * task whose result mask decides which report is shown. The constructor builds the widgets; the
 * first showEvent() schedules init(), which opens the device and hands it to the channel model and
 * the operations widget. From then on a change in either leads to updateUiState(), and execTare()
 * takes its parameters from both. While the device pointer set by init() is null, nothing can be
 * tared and the destructor neither saves view state nor closes anything.
 */
#include "hl/devui/tare/hldevadchwtaredialog.h"

#include "acq/devices/acqdevice.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/devui/tare/hldevadchwtarechannelsmodel.h"
#include "hl/devui/tare/hldevadchwtareopsconfigwidget.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlmessageboxconfirmation.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevadchwtaretask.h"
#include "hl/exec/devices/hldevopentask.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableheightupdater.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString uiGroup()
{
    return QStringLiteral("HLDevAdcHwTareDialog");
}

class OpenOpType final : public HLOpTypeDescription
{
public:
    QString name() const override { return QCoreApplication::translate("HLDevAdcHwTareDialog", "Open device"); }
};

class TareOpType final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("HLDevAdcHwTareDialog", "Hardware tare ADC channels");
    }
};

} // namespace

HLDevAdcHwTareDialog::HLDevAdcHwTareDialog(QWidget *parent, HLConfigDevice *device)
    : HLDialog(parent)
    , m_config(device)
    , m_model(new HLDevAdcHwTareChannelsModel(this))
    , m_label(new QLabel(this))
    , m_view(new TableParamsView(this))
    , m_ops(new HLDevAdcHwTareOpsConfigWidget)
    , m_buttons(new QDialogButtonBox(this))
    , m_execute(new QPushButton(this))
{
    setObjectName(QStringLiteral("HLDevAdcHwTareDialog"));
    resize(845, 452);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);

    m_view->setObjectName(QStringLiteral("channelsView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setVerticalStretch(3);
    m_view->setSizePolicy(policy);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);

    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *grid = new QGridLayout(widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_ops->setParent(widget);
    m_ops->setObjectName(QStringLiteral("ops"));
    grid->addWidget(m_ops, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    layout->addWidget(widget);

    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setOrientation(Qt::Horizontal);
    m_buttons->setStandardButtons(QDialogButtonBox::Close);
    // A button with the reset role only reports its click and neither accepts nor rejects the
    // dialog, which therefore stays open for further tares.
    m_buttons->addButton(m_execute, QDialogButtonBox::ResetRole);
    m_execute->setEnabled(false);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_execute, &QPushButton::clicked, this, &HLDevAdcHwTareDialog::execTare);
    retranslateUi();
}

HLDevAdcHwTareDialog::~HLDevAdcHwTareDialog()
{
    // Without a device the table was never filled, so saving would overwrite the stored layout
    // with that of an empty view.
    if (m_device) {
        HLUiStateWidgetSettings settings(uiGroup());
        HLUiStateHelpers::saveSize(this, settings, QStringLiteral("DialogSize"));
        HLUiStateHelpers::saveTableView(m_view, settings, QStringLiteral("ChannelsView"));
        // The point widgets save their choices while the device's descriptors are still there.
        delete m_ops;
        // Qt drops a deleted child from its parent, so it is not deleted twice; the null pointer
        // makes canExecute() return false from here on.
        m_ops = nullptr;
        m_device->close();
    }
}

void HLDevAdcHwTareDialog::retranslateUi()
{
    setWindowTitle(tr("Hardware ADC channels tare"));
    m_label->setText(tr("Channels"));
    m_execute->setText(tr("Tare operations execute"));
}

void HLDevAdcHwTareDialog::showEvent(QShowEvent *event)
{
    HLDialog::showEvent(event);
    // A dialog can be shown more than once, but the device is to be opened one time. The timer
    // lets the show event finish before init() starts its blocking wait, and it does not fire if
    // the dialog is gone by then.
    if (!m_initStarted) {
        m_initStarted = true;
        QTimer::singleShot(1, this, &HLDevAdcHwTareDialog::init);
    }
}

void HLDevAdcHwTareDialog::init()
{
    static const OpenOpType openType;
    HLErrorStdTracker errors(nullptr, HLErrorIndication::msgBoxIndication());
    QSharedPointer<Acq::Device> device;
    auto *task = new HLDevOpenTask(m_config, true, &errors, &device);
    const HLFinishState state =
        HLOpTaskProgressTracker::runAndWait(task, &openType, QStringLiteral("hl_dev_hwtare_open"), false, this);
    // A finished task without a device counts as a failure too. m_device is still null here, so
    // the destructor has nothing to close.
    if (!state.error.isSuccess() || state.canceled || !device) {
        reject();
        return;
    }
    m_device = device;
    m_model->setup(m_config, m_device);
    // The model is attached before the saved table state is restored, because a view without a
    // model has no columns to apply it to.
    m_view->setParamsModel(m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(uiGroup());
    HLUiStateHelpers::restoreSize(this, settings, QStringLiteral("DialogSize"), QSize(1100, 800));
    HLUiStateHelpers::restoreTableView(m_view, settings, QStringLiteral("ChannelsView"));
    m_view->enableHeightUpdate(TableHeightUpdater::ResizeRows);
    m_ops->setDevice(m_device.data());
    // Sets the button for the restored choices, as the change signals are connected only
    // afterwards.
    updateUiState();
    connect(m_ops, &HLDevAdcHwTareOpsConfigWidget::configChanged, this, &HLDevAdcHwTareDialog::updateUiState);
    connect(m_model, &HLDevAdcHwTareChannelsModel::enabledChannelsChanged, this, &HLDevAdcHwTareDialog::updateUiState);
}

bool HLDevAdcHwTareDialog::canExecute() const
{
    return m_device && m_model->enabledChMask() != 0 && m_ops && !m_ops->pointOps().isEmpty();
}

void HLDevAdcHwTareDialog::updateUiState()
{
    m_execute->setEnabled(canExecute());
}

QString HLDevAdcHwTareDialog::channelList(quint32 mask) const
{
    QString list;
    // A channel's bit is its number modulo 32, which keeps the shift inside the 32-bit mask; a
    // larger shift would be undefined. For mask 0x21, bits 0 and 5 are set, so channels numbered 0
    // and 5 are listed.
    for (HLConfigChannelAdc *ch : m_config->channelsOf<HLConfigChannelAdc>())
        if (mask & (1u << (unsigned(ch->chNumber()) % 32u)))
            list += QStringLiteral("    ") + ch->displayFullName() + QLatin1Char('\n');
    return list;
}

void HLDevAdcHwTareDialog::execTare()
{
    if (!canExecute())
        return;
    static const TareOpType tareType;
    HLDevAdcHWTareParams params;
    params.chMask = m_model->enabledChMask();
    params.pointOps = m_ops->pointOps();
    HLErrorStdTracker errors(nullptr, HLErrorIndication::msgBoxIndication());
    HLMessageBoxConfirmation confirmation(this);
    // The task writes the mask of tared channels here; starting at 0 means that a channel counts
    // as tared only when the task says so.
    quint32 result = 0;
    auto *task = new HLDevAdcHWTareTask(m_device, params, &errors, &result);
    task->setResponseRequestProcessor(&confirmation);
    const HLFinishState state =
        HLOpTaskProgressTracker::runAndWait(task, &tareType, QStringLiteral("hl_dev_hwtare_exec"), false, this);
    // Done before the early return, so that the table is re-read after a cancelled or failed run
    // as well, when some coefficients may already have changed.
    m_model->refresh();
    if (state.canceled || !state.error.isSuccess())
        return;

    const QString title = tr("Tare execution results");
    const QString failedTitle = tr("Tare failed for channels (check tare signal connection and value!)");
    // The result is compared with the mask that was sent, not with the model's current one. With
    // 0x0F sent, a result of 0x0F is full success, 0x05 is partial with 0x0F & ~0x05 = 0x0A (bits
    // 1 and 3) listed as failed, and 0 is total failure.
    if (result == params.chMask) {
        HLMessageBox::information(
            this, title,
            QStringLiteral("%1!\n%2:\n%3")
                .arg(tr("Tare done successfully for all channels"), tr("Tare done for channels"), channelList(result)));
    } else if (result != 0) {
        HLMessageBox::warning(this, title,
                              QStringLiteral("%1!\n%2:\n%3\n%4:\n%5")
                                  .arg(tr("Tare done successfully only for part of channels"),
                                       tr("Tare done for channels"), channelList(result), failedTitle,
                                       channelList(params.chMask & ~result)));
    } else {
        HLMessageBox::critical(this, title,
                               QStringLiteral("%1!\n%2:\n%3")
                                   .arg(tr("Tare failed for all channels"), failedTitle, channelList(params.chMask)));
    }
}
