/*
 * Builds the MBX510's discrete input page and the tab widget around it. onDeviceSet() binds the
 * channel model, the frequency editor and the statistics to the device, and updateFromConfig()
 * refreshes the editor and the table. An entered frequency passes through setDinFreq() to the
 * editor's submit().
 */
#include "hl/devui/mbxout/mbx510configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/devui/mbxout/mbxoutpageform.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

MBX510InConfigPage::MBX510InConfigPage(QWidget *parent)
    : MBXDigConfigPage(parent, QStringLiteral("MBX510InConfigPage"), tr("Discrete inputs"))
{
    // The rows are appended in call order, so the frequency appears above the statistics.
    m_freq = addFreqRow(this, pageLayout());
    m_stats = MBXOutPageForm::addStatsRow(this, pageLayout());
}

// Static, so it uses nothing of a page object beyond its arguments. The layout must not be null.
MBXDinFreqEdit *MBX510InConfigPage::addFreqRow(QWidget *page, QLayout *layout)
{
    auto *row = new QHBoxLayout;
    auto *form = new QFormLayout;
    auto *freq = new MBXDinFreqEdit(page);
    form->addRow(tr("Input Frequency"), freq);
    row->addLayout(form);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // addLayout() belongs to QBoxLayout and not to the QLayout base class; other layouts take the
    // row through the generic addItem().
    if (auto *box = qobject_cast<QBoxLayout *>(layout))
        box->addLayout(row);
    else
        layout->addItem(row);
    return freq;
}

QStringList MBX510InConfigPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::din()};
    return ids;
}

QString MBX510InConfigPage::title() const
{
    return tr("Discrete Input");
}

// Expected once per page, because a repeated connect would submit each entry twice. The model gets
// its channels before it is attached.
void MBX510InConfigPage::onDeviceSet()
{
    m_model.setInDigConfig(device());
    attachModel(&m_model);
    m_freq->setDevice(device(), editEnabled());
    if (editEnabled())
        connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX510InConfigPage::setDinFreq);
    m_freq->updateFreq();
    m_stats->setDeviceConfig(device());
}

// The base class saves its part first, then come the frequency unit and the statistics;
// restoreUiState() follows the same order.
void MBX510InConfigPage::saveUiState()
{
    MBXDigConfigPage::saveUiState();
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit());
    m_stats->saveUiState();
}

void MBX510InConfigPage::restoreUiState()
{
    MBXDigConfigPage::restoreUiState();
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
    m_stats->restoreUiState();
}

void MBX510InConfigPage::updateFromConfig()
{
    m_freq->updateFreq();
    m_model.updateAllData();
}

void MBX510InConfigPage::setDinFreq(double)
{
    // A change arriving during a refresh comes from the configuration and must not be submitted
    // back to it.
    if (isUpdating())
        return;
    m_freq->submit();
}

void MBX510InConfigPage::updateDinFreq()
{
    m_freq->updateFreq();
}

MBX510ConfigWidget::MBX510ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_inPage(new MBX510InConfigPage)
{
    addPage(m_inPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

QWidget *MBX510ConfigWidget::dinSyncFreqWidget() const
{
    return m_inPage->freqEdit();
}
