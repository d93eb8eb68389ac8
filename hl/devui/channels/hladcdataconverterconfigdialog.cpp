/*
 * Builds a dialog around the converter chain editor and turns its edits into operations. The
 * editor hands an edit to the executor, which asks the dialog for the channel and the edit
 * permission and passes a new operation to the modification tracker. The editor uses the executor
 * without owning it, which fixes the order of teardown.
 */
#include "hl/devui/channels/hladcdataconverterconfigdialog.h"

#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/devui/channels/hladcchconfigopdataconvchain.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLAdcDataConverterConfigDialog");
}
} // namespace

HLAdcChannelDataConvSubOpExec::HLAdcChannelDataConvSubOpExec(HLAdcDataConverterConfigDialog *dialog)
    : m_dialog(dialog)
{}

// The chain argument stays unused, because the operation finds the chain itself through the
// channel's key when it runs.
bool HLAdcChannelDataConvSubOpExec::execChainSubOp(HLConfigChannelDataConvertersChain &,
                                                   HLDataConvertersChainConfigSubOp edit)
{
    HLConfigChannelAdc *channel = m_dialog->channel();
    // Tested for each edit, since the channel may have been destroyed while the dialog was open.
    if (!channel || !m_dialog->isEditEnabled())
        return false;
    return HLConfigModificationTracker::instance()->execute(
        new HLAdcChConfigOpDataConvChain(*channel, std::move(edit)));
}

// The executor only stores the dialog's address here, so it can be created before the widgets
// exist.
HLAdcDataConverterConfigDialog::HLAdcDataConverterConfigDialog(QWidget *parent, HLConfigChannelAdc *channel,
                                                               bool editEnabled)
    : HLDialog(parent)
    , m_channel(channel)
    , m_editEnabled(editEnabled)
    , m_executor(new HLAdcChannelDataConvSubOpExec(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAdcDataConverterConfigDialog"));
    // Just a starting size: restoreSize below sets the remembered one, or 800 by 600 when there is
    // none.
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_converters = new HLDataConvertersChainConfigWidget(this);
    m_converters->setObjectName(QStringLiteral("converters"));
    layout->addWidget(m_converters);
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Close);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLAdcDataConverterConfigDialog::accept);
    // Close has the reject role, so the button ends the dialog through reject(); edits already
    // executed stay.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLAdcDataConverterConfigDialog::reject);
    retranslateUi();

    m_converters->setExecutor(m_executor.get());
    m_converters->setEditEnabled(editEnabled);
    m_converters->setChain(channel ? channel->converterChain() : nullptr);

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 600));
}

// Left to Qt, the editor would be deleted by the QWidget base destructor, which runs after the
// members are destroyed and so after m_executor is gone. Hence the explicit delete in the body.
HLAdcDataConverterConfigDialog::~HLAdcDataConverterConfigDialog()
{
    {
        // The inner block closes the settings object before the editor is deleted.
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    }
    // The editor's pages hold the executor: they go first.
    delete m_converters;
}

void HLAdcDataConverterConfigDialog::retranslateUi()
{
    setWindowTitle(
        tr("Conversion functions for channel '%1'").arg(m_channel ? m_channel->displayFullName() : QString()));
}
