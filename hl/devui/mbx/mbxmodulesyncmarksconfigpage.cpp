/*
 * Shows how a module receives its crate's marks and lets the user choose the wait for START.
 * onDeviceSet() gives the model its device, binds the table and connects the box;
 * updateFromConfig() then copies the configuration into the widgets. A user's tick travels the
 * other way, through setWaitStartMark(), as an operation run by the modification tracker. Both
 * directions share the same box, so the slot ignores signals that arrive while isUpdating() holds.
 */
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"

#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

MBXModuleSyncMarksConfigPage::MBXModuleSyncMarksConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MBXModuleSyncMarksConfigPage"));
    resize(400, 300);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("syncMarksChannelsView"));
    layout->addWidget(m_view);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QWidget(row);
    fields->setObjectName(QStringLiteral("widget_2"));
    auto *form = new QFormLayout(fields);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_freqLabel = new QLabel(fields);
    m_freqLabel->setObjectName(QStringLiteral("label_2"));
    m_freq = new HLFreqConfigWidget(fields);
    m_freq->setObjectName(QStringLiteral("marksRecvFreq"));
    // The frequency is only shown: nothing in this page connects to the field or writes its value
    // back.
    m_freq->setReadOnly(true);
    form->addRow(m_freqLabel, m_freq);
    m_waitLabel = new QLabel(fields);
    m_waitLabel->setObjectName(QStringLiteral("label_3"));
    m_wait = new QCheckBox(fields);
    m_wait->setObjectName(QStringLiteral("waitStartMark"));
    form->addRow(m_waitLabel, m_wait);
    rowLayout->addWidget(fields);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(row);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The labels are created empty and filled here, so construction and a later retranslation
    // share one set of texts.
    retranslateUi();
}

const QString &MBXModuleSyncMarksConfigPage::uiStateGroup()
{
    static const QString group = QStringLiteral("MBXModuleSyncMarksConfigPage");
    return group;
}

QStringList MBXModuleSyncMarksConfigPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::syncMarks()};
    return ids;
}

QString MBXModuleSyncMarksConfigPage::title() const
{
    return tr("Synchromarks");
}

void MBXModuleSyncMarksConfigPage::retranslateUi()
{
    m_label->setText(tr("Synchromarks counters receive channels"));
    m_freqLabel->setText(tr("Marks counter receive frequency"));
    m_waitLabel->setText(tr("Start receive data on START mark"));
}

bool MBXModuleSyncMarksConfigPage::selectChannel(const QString &configKey)
{
    // The table decides whether the key belongs to this page, and the same answer drives
    // setActive(): an unknown key passes false there as well as to the caller.
    const bool found = m_view->selectChannel(configKey);
    setActive(found);
    return found;
}

void MBXModuleSyncMarksConfigPage::onDeviceSet()
{
    // The model gets its device first, because the column width measured further down depends on
    // the rows it holds.
    m_model.setSyncMarksConfig(device());
    // The view is bound once, with the page's edit flag: a read-only table opens no editor and toggles no box.
    if (!m_viewBound) {
        m_view->setChannelsModel(&m_model, editEnabled(), 0);
        m_viewBound = true;
    }
    // The channel names in full ("Marks SECOND" is wider than the column's default); a stored layout comes later.
    m_view->resizeColumnToContents(1);
    if (editEnabled()) {
        // The method can run again for another device. Without the unique connection a second run
        // would make one click submit two operations.
        connect(m_wait, &QCheckBox::stateChanged, this, &MBXModuleSyncMarksConfigPage::setWaitStartMark,
                Qt::UniqueConnection);
    } else {
        // The read-only branch makes no connection, so a refresh that sets the box cannot reach
        // the slot either.
        m_wait->setEnabled(false);
        m_view->setReadOnly(true);
    }
}

void MBXModuleSyncMarksConfigPage::saveUiState()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit());
}

void MBXModuleSyncMarksConfigPage::restoreUiState()
{
    // Group and keys must match those in saveUiState(), or the stored layout is not found.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
}

void MBXModuleSyncMarksConfigPage::updateFromConfig()
{
    const Acq::MBXSyncMarksRecvConfig *recv = device() ? MBXModuleSyncMarksConfigOp::recvConfig(*device()) : nullptr;
    // Without a reception item the widgets and the model rows stay as they were.
    if (!recv)
        return;
    // A changed tick emits stateChanged, which calls setWaitStartMark() in the middle of the
    // refresh; the isUpdating() test there stops it.
    m_wait->setChecked(recv->startMarkWaitEnabled());
    // All three conditions must hold. With editing on and marks generated, the box is still locked
    // once parentChildrenSyncStart() is true, because the crate then settles the start and the
    // module has no choice of its own.
    m_wait->setEnabled(editEnabled() && recv->parentMarksGenEnabled() && !recv->parentChildrenSyncStart());
    m_freq->setValue(recv->recvFreq());
    // Whether a row may be enabled follows the crate's marks and the module's channels.
    m_model.updateAllData();
}

void MBXModuleSyncMarksConfigPage::setWaitStartMark()
{
    // Without the first test a refresh would submit an edit that the user never made; the second
    // protects the dereference of device() below.
    if (isUpdating() || !device())
        return;
    // A refused change leaves the configuration as it was: show that again.
    if (!HLConfigModificationTracker::instance()->execute(
            new MBXModuleSyncMarksConfigOpWaitStartMarkEn(*device(), m_wait->isChecked())))
        uiUpdate();
}
