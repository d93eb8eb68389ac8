/*
 * Builds the frame shared by the ADC pages, binds it to a device and keeps its view state. The
 * constructor lays everything out through build; the model page then adds its mode rows and, once
 * the device is set, calls bindBlocks to connect the table, the frequency block and the
 * statistics. Whether m_freqBlock is null tells the two kinds of page apart: it is set only in
 * build and later decides the page ids, the table setup and whether there is a frequency unit to
 * save.
 */
#include "hl/devui/mbxadc/mbxconfigadcpage.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// The unit is kept by address, not copied, so it has to outlive the page.
MBXConfigAdcPage::MBXConfigAdcPage(QWidget *parent, const QString &uiStateGroup, const Acq::Unit &defaultFreqUnit)
    : HLDeviceConfigPageWidget(parent)
    , m_uiStateGroup(uiStateGroup)
    , m_defaultFreqUnit(&defaultFreqUnit)
{
    build(true);
}

MBXConfigAdcPage::MBXConfigAdcPage(QWidget *parent, const QString &uiStateGroup)
    : HLDeviceConfigPageWidget(parent)
    , m_uiStateGroup(uiStateGroup)
    , m_defaultFreqUnit(nullptr)
{
    build(false);
}

// Runs inside the base constructor, so the mode form already exists when the model page's own
// constructor calls addModeList.
void MBXConfigAdcPage::build(bool freqBlock)
{
    setObjectName(m_uiStateGroup);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(tr("ADC Channels"), this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("paramsRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer stands between the block and the mode form, which pushes the form to
    // the right edge of the row.
    if (freqBlock) {
        m_freqBlock = new HLSeqAdcFreqConfigCtlWidget(row);
        m_freqBlock->setObjectName(QStringLiteral("adcFreqCtl"));
        rowLayout->addWidget(m_freqBlock, 0, Qt::AlignTop);
        rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
    auto *modes = new QWidget(row);
    modes->setObjectName(QStringLiteral("modesWidget"));
    m_modesForm = new QFormLayout(modes);
    m_modesForm->setObjectName(QStringLiteral("formLayout"));
    m_modesForm->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(modes, 0, Qt::AlignTop);
    layout->addWidget(row);
    // Here the spacer follows the form, which keeps it at the left. The vertical spacer takes the
    // spare height below the row, since the table in this kind of page is only as high as its
    // rows.
    if (!freqBlock) {
        rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }

    auto *statsRow = new QWidget(this);
    statsRow->setObjectName(QStringLiteral("statsGroup"));
    auto *statsLayout = new QHBoxLayout(statsRow);
    statsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    statsLayout->setContentsMargins(0, 0, 0, 0);
    m_stats = new HLDeviceConfigTransfStatsWidget(statsRow);
    m_stats->setObjectName(QStringLiteral("stats"));
    statsLayout->addWidget(m_stats);
    statsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(statsRow);
}

QStringList MBXConfigAdcPage::pageIds() const
{
    // Both lists are built on the first call and shared by the pages; only the presence of the
    // block selects between them.
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc(),
                                 HLDeviceConfigPageIds::sync()};
    static const QStringList codeIds{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc()};
    return m_freqBlock ? ids : codeIds;
}

bool MBXConfigAdcPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

HLSeqAdcFreqConfigCtl *MBXConfigAdcPage::adcFreqCtl() const
{
    return m_freqBlock ? m_freqBlock->controller() : nullptr;
}

HLComboBox *MBXConfigAdcPage::addModeList(const QString &label, const QString &objectName)
{
    auto *box = new HLComboBox(m_modesForm->parentWidget());
    box->setObjectName(objectName);
    addModeRow(label, box);
    return box;
}

void MBXConfigAdcPage::addModeRow(const QString &label, QWidget *editor)
{
    // Moves an editor made elsewhere under the widget that carries the form. A list from
    // addModeList already has this parent, so nothing changes for it.
    editor->setParent(m_modesForm->parentWidget());
    m_modesForm->addRow(label, editor);
}

void MBXConfigAdcPage::setModeRowVisible(QWidget *editor, bool visible)
{
    editor->setVisible(visible);
    // The label is null for an editor that is not in the form or whose row has none; the editor is
    // still shown or hidden.
    if (QWidget *label = m_modesForm->labelForField(editor))
        label->setVisible(visible);
}

// The comparison is strict: exactly 1000 stays in Hz, while 1500 is divided to 1.5 and gets the
// kHz symbol. The decimal mark follows the program language, not the system.
QString MBXConfigAdcPage::freqText(double hz)
{
    const QLocale locale = QTranslationSwitch::instance()->locale();
    if (hz > 1000)
        return locale.toString(hz / 1000, 'g', 6) + QLatin1Char(' ') + Acq::Units::Frequency::kHz().symbol();
    return locale.toString(hz, 'g', 6) + QLatin1Char(' ') + Acq::Units::Frequency::Hz().symbol();
}

void MBXConfigAdcPage::fillFreqCodeList(HLComboBox *box, int count, double (*freqByCode)(int))
{
    // Adding the first item to an empty box makes it current; unblocked, that would reach a
    // connected slot as if the user had chosen it.
    const QSignalBlocker blocker(box);
    box->clear();
    // freqByCode is called for each code from 0 to count - 1 and must accept them all; a count of
    // 0 leaves the list empty. The plain integer stored here is what itemValue reads back through
    // its integer conversion.
    for (int code = 0; code < count; ++code)
        box->addItem(freqText(freqByCode(code)), code);
}

void MBXConfigAdcPage::bindBlocks(HLAdcChannelsConfigModel *model)
{
    m_view->setChannelsModel(model, editEnabled(), m_freqBlock ? 0 : 1);
    if (m_freqBlock) {
        // The controller is fetched only after this call, because there is none until the block
        // has its device.
        m_freqBlock->setDevice(device(), model, editEnabled());
        HLSeqAdcFreqConfigCtl *ctl = m_freqBlock->controller();
        if (ctl && !ctl->hasChFreq())
            m_freqBlock->adcChFreqWidget()->setEnabled(false);
    }
    m_stats->setDeviceConfig(device());
}

void MBXConfigAdcPage::saveUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    // A page that was never bound has no controller, so the unit stored earlier is left as it is.
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        HLUiStateHelpers::saveAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit());
    m_stats->saveUiState();
}

void MBXConfigAdcPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl();
    // The unit can be restored only once the page is bound; before that it is skipped, while the
    // table and the statistics are still restored.
    if (ctl && m_defaultFreqUnit)
        HLUiStateHelpers::restoreAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit(), *m_defaultFreqUnit);
    m_stats->restoreUiState();
}
