/*
 * Shows a digital output table whose columns depend on the synchronous mode flag held in the
 * device configuration. The model marks two column ranges when it is built and hides one of them
 * on request. The widget reads the flag through isSyncOutput, sets the check box from it and
 * passes it to the model, so a refresh and a click end in the same two steps.
 */
#include "hl/devui/z780/z780doutconfigwidget.h"

#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/channels/hldigoutchannelconfigmodelparam.h"
#include "hl/devui/z780/z780outconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

Z780DOutChannelsModel::Z780DOutChannelsModel(QObject *parent)
    : MBXDigOutAsyncChannelsModel(parent)
{
    // These indexes are taken before addParam, so the new column lands where the end mark points.
    // With five inherited columns the pair is 3 and 4, the end 5 and the signal 5. The base model
    // must keep the pair as its last two columns.
    m_asyncEnd = columnCount();
    m_asyncFirst = m_asyncEnd - 2;
    m_sync = columnCount();
    addParam(new HLDigOutChannelConfigModelParamSyncSignal);
}

void Z780DOutChannelsModel::updateViewColumns(QTableView *view, bool sync)
{
    for (int c = m_asyncFirst; c < m_asyncEnd; ++c)
        view->setColumnHidden(c, sync);
    view->setColumnHidden(m_sync, !sync);
    updateAllData();
}

Z780DOutConfigWidget::Z780DOutConfigWidget(QWidget *parent)
    : MBXOutChannelsWidget(parent, tr("Discrete outputs"))
{
    setObjectName(QStringLiteral("Z780DOutConfigWidget"));
    setHeightUpdateFlags(1);
    m_syncMode = new QCheckBox(tr("Syncronous Mode"), group());
    m_syncMode->setObjectName(Z780OutConfigOp::digSyncMode().key());
    if (auto *layout = qobject_cast<QVBoxLayout *>(group()->layout()))
        layout->insertWidget(0, m_syncMode);
}

void Z780DOutConfigWidget::setDevice(HLConfigDevice *device, bool editEnabled)
{
    MBXOutChannelsWidget::setDevice(device, editEnabled);
    m_syncMode->setEnabled(editEnabled);
    // A second call with editing enabled would connect again, and one click would then run
    // setSyncMode twice.
    if (editEnabled)
        connect(m_syncMode, &QCheckBox::stateChanged, this, &Z780DOutConfigWidget::setSyncMode);
}

void Z780DOutConfigWidget::updateFromConfig()
{
    if (!device())
        return;
    const bool sync = isSyncOutput();
    {
        // Without the blocker setChecked would emit stateChanged and so call setSyncMode from a
        // mere refresh.
        const QSignalBlocker blocker(m_syncMode);
        m_syncMode->setChecked(sync);
    }
    updateViewColumns(sync);
}

bool Z780DOutConfigWidget::isSyncOutput() const
{
    // With no device or no Z780 configuration the answer is false, which shows the asynchronous
    // pair.
    const Acq::z780Config *config = device() ? Z780ConfigOp::configOf(*device()) : nullptr;
    return config && Z780OutConfigOp::digSyncMode().get(*config);
}

void Z780DOutConfigWidget::updateViewColumns(bool sync)
{
    m_model.updateViewColumns(channelsView(), sync);
}

void Z780DOutConfigWidget::setSyncMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new Z780DOutConfigOpSetSyncMode(*device(), m_syncMode->isChecked()));
    // The box and the columns follow the configuration, also when the edit failed.
    const bool sync = isSyncOutput();
    {
        const QSignalBlocker blocker(m_syncMode);
        m_syncMode->setChecked(sync);
    }
    updateViewColumns(sync);
}
