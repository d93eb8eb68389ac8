/*
 * Puts the channel selection widget into a dialog with Ok, Cancel and Reset. The constructor hands
 * the reference and the preselected channel to the widget, then connects the widget's finish
 * signal to accept and Reset to clearing the selection. The choice lives in the widget, and
 * selectedChannel only reads it.
 */
#include "hl/widgets/channels/hlconfigchannelselectiondialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Restoring and saving both take the group from here; with two different names the saved size
// would not be found again.
QString stateGroup()
{
    return QStringLiteral("HLConfigChannelSelectionDialog");
}
} // namespace

HLConfigChannelSelectionDialog::HLConfigChannelSelectionDialog(QWidget *parent, const HLConfigChannelsRef *ref,
                                                               HLConfigChannel *current)
    : HLDialog(parent)
    , m_channelWgt(new HLConfigChannelSelectionWidget(this))
    , m_buttonBox(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("HLConfigChannelSelectionDialog"));
    resize(877, 417);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_channelWgt->setObjectName(QStringLiteral("channelWgt"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset);
    layout->addWidget(m_channelWgt);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLConfigChannelSelectionDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLConfigChannelSelectionDialog::reject);
    retranslateUi();

    m_channelWgt->setChannelsRef(ref, current);
    connect(m_channelWgt, &HLConfigChannelSelectionWidget::configFinish, this, &HLConfigChannelSelectionDialog::accept);
    // Reset emits neither accepted nor rejected, so the dialog stays open and the empty choice
    // still has to be confirmed with Ok.
    connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_channelWgt,
            &HLConfigChannelSelectionWidget::clearSelection);

    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(1000, 500));
}

HLConfigChannelSelectionDialog::~HLConfigChannelSelectionDialog()
{
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

HLConfigChannel *HLConfigChannelSelectionDialog::selectedChannel() const
{
    // Does not depend on how the dialog ended: after Cancel it still gives the channel last
    // chosen, so check the dialog's result first.
    return m_channelWgt->currentChannel();
}

void HLConfigChannelSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Channel Selection"));
}
