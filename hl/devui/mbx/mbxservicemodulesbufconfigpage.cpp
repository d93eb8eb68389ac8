/*
 * Edits a service's buffer settings in KWords while the configuration holds words.
 * updateFromConfig() divides on the way in; the size slots multiply on the way out and wrap the
 * result in an operation that submit() runs through the tracker. Refreshing writes the same
 * widgets the user edits, so the slots do nothing while isUpdating() holds. Edits take effect only
 * after onDeviceSet(), which makes the connections.
 */
#include "hl/devui/mbx/mbxservicemodulesbufconfigpage.h"

#include "acq/mbx/acqmbxserviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx/mbxservicemodulesbufconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>

namespace {
// The operations' description texts divide by 1024 as well. The factors must stay equal, or the
// text would name another size than the box shows.
constexpr int wordsPerKWord = 1024;

// Takes name and limits from the property, so box and operation share one definition. The range is
// already in KWords and needs no conversion; the parent owns the box.
HLSpinBox *makeSizeBox(QWidget *parent, const HLEditProperty<Acq::MBXServiceModuleBufConfig, int> &property)
{
    auto *box = new HLSpinBox(parent);
    box->setObjectName(property.key());
    box->setRange(int(property.minimum()), int(property.maximum()));
    return box;
}
} // namespace

MBXServiceModulesBufConfigPage::MBXServiceModulesBufConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MBXServiceModulesBufConfigPage"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox_2"));
    auto *form = new QFormLayout(m_group);
    form->setObjectName(QStringLiteral("formLayout_2"));
    m_bufCfgEnLabel = new QLabel(m_group);
    m_bufCfgEnLabel->setObjectName(QStringLiteral("label_8"));
    m_bufCfgEn = new QCheckBox(m_group);
    m_bufCfgEn->setObjectName(MBXServiceModulesBufConfigOp::configEn().key());
    form->addRow(m_bufCfgEnLabel, m_bufCfgEn);
    m_sendLabel = new QLabel(m_group);
    m_sendLabel->setObjectName(QStringLiteral("label_7"));
    m_sendSize = makeSizeBox(m_group, MBXServiceModulesBufConfigOp::sendBufSize());
    form->addRow(m_sendLabel, m_sendSize);
    m_recvLabel = new QLabel(m_group);
    m_recvLabel->setObjectName(QStringLiteral("label_6"));
    m_recvSize = makeSizeBox(m_group, MBXServiceModulesBufConfigOp::recvBufSize());
    form->addRow(m_recvLabel, m_recvSize);
    grid->addWidget(m_group, 0, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    retranslateUi();
}

QStringList MBXServiceModulesBufConfigPage::pageIds() const
{
    return {HLDeviceConfigPageIds::defaultId()};
}

QString MBXServiceModulesBufConfigPage::title() const
{
    return tr("Modules data buffers");
}

void MBXServiceModulesBufConfigPage::retranslateUi()
{
    m_group->setTitle(tr("Modules data buffers"));
    using Props = MBXServiceModulesBufConfigOp;
    m_bufCfgEnLabel->setText(Props::configEn().label());
    m_sendLabel->setText(Props::sendBufSize().label());
    m_recvLabel->setText(Props::recvBufSize().label());
    // The suffix is set here and not in makeSizeBox(), so that the unit is renewed together with
    // the labels.
    m_sendSize->setSuffix(Props::sendBufSize().unit());
    m_recvSize->setSuffix(Props::recvBufSize().unit());
}

void MBXServiceModulesBufConfigPage::onDeviceSet()
{
    // Without edit rights nothing is connected, so the widgets only display. A later refresh does
    // not unlock the sizes, because updateCfgEnabled() tests editEnabled() too.
    if (!editEnabled()) {
        m_bufCfgEn->setEnabled(false);
        m_sendSize->setEnabled(false);
        m_recvSize->setEnabled(false);
        return;
    }
    // Unique connections keep a repeated call from submitting the same edit twice.
    connect(m_bufCfgEn, &QCheckBox::stateChanged, this, &MBXServiceModulesBufConfigPage::setBufCfgEnabled,
            Qt::UniqueConnection);
    connect(m_sendSize, &HLSpinBox::currentNumberChanged, this, &MBXServiceModulesBufConfigPage::setSendBufSize,
            Qt::UniqueConnection);
    connect(m_recvSize, &HLSpinBox::currentNumberChanged, this, &MBXServiceModulesBufConfigPage::setRecvBufSize,
            Qt::UniqueConnection);
}

void MBXServiceModulesBufConfigPage::updateFromConfig()
{
    const Acq::MBXServiceModuleBufConfig *bufs =
        device() ? MBXServiceModulesBufConfigOp::bufConfig(*device()) : nullptr;
    // With no buffer item the widgets keep their last values.
    if (!bufs)
        return;
    m_bufCfgEn->setChecked(bufs->isEnabled());
    // 65536 words show as 64. A size that is no multiple of 1024 is rounded down, 1536 showing as
    // 1, but the configuration keeps its exact value until the user edits the box.
    m_sendSize->setValue(bufs->sendBufSize() / wordsPerKWord);
    m_recvSize->setValue(bufs->recvBufSize() / wordsPerKWord);
    // Must follow setChecked(), because the sizes' state is read from the box and not from the
    // configuration.
    updateCfgEnabled();
}

void MBXServiceModulesBufConfigPage::updateCfgEnabled()
{
    const bool en = editEnabled() && m_bufCfgEn->isChecked();
    m_sendSize->setEnabled(en);
    m_recvSize->setEnabled(en);
}

// Shared end of the three slots. Each passes a newly made operation and does not use it again.
void MBXServiceModulesBufConfigPage::submit(HLConfigModificationOp *op)
{
    // A refused change leaves the configuration as it was: show that again.
    if (!HLConfigModificationTracker::instance()->execute(op))
        uiUpdate();
}

void MBXServiceModulesBufConfigPage::setBufCfgEnabled()
{
    // Keeps the setChecked() of a refresh from becoming an edit, and protects the dereference of
    // device().
    if (isUpdating() || !device())
        return;
    // The size boxes are not unlocked here; within this page updateFromConfig() is what calls
    // updateCfgEnabled().
    submit(new MBXServiceModulesBufConfigOpConfigEn(*device(), m_bufCfgEn->isChecked()));
}

void MBXServiceModulesBufConfigPage::setSendBufSize()
{
    if (isUpdating() || !device())
        return;
    // Back to words: 64 in the box becomes 65536. The top of the range gives 1024000000, so the
    // product does not overflow an int.
    submit(new MBXServiceModulesBufConfigOpSendBufSize(*device(), m_sendSize->value() * wordsPerKWord));
}

void MBXServiceModulesBufConfigPage::setRecvBufSize()
{
    if (isUpdating() || !device())
        return;
    // The same factor as for the send size; updateFromConfig() divides by it again.
    submit(new MBXServiceModulesBufConfigOpRecvBufSize(*device(), m_recvSize->value() * wordsPerKWord));
}
