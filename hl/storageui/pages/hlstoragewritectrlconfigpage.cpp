/*
 * Builds the write control tab and keeps its check box and three length editors in step with the
 * bound configuration. Binding finds the storage's write control, hands it to the base class,
 * attaches the length hosts, fills the check box and connects the box's signals last. From then on
 * a change of the box goes to the modification tracker as an operation, while the length editors
 * work through their hosts. The check box also decides whether the delay editor is enabled.
 */
#include "hl/storageui/pages/hlstoragewritectrlconfigpage.h"

#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigop.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
HLTimeOptionalLenConfigWidget *makeLenEditor(QWidget *parent, const char *name)
{
    auto *editor = new HLTimeOptionalLenConfigWidget(parent);
    editor->setObjectName(QLatin1String(name));
    // The fixed vertical policy keeps an editor at its own height when the group box around it
    // grows.
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return editor;
}
} // namespace

HLStorageWriteCtrlConfigPage::HLStorageWriteCtrlConfigPage(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLStorageWriteCtrlConfigPage"));
    resize(434, 325);
    setWindowTitle(QString());
    auto *page = new QFormLayout(this);
    page->setObjectName(QStringLiteral("formLayout_3"));
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_groupBox->setMaximumWidth(550);
    auto *box = new QVBoxLayout(m_groupBox);
    box->setObjectName(QStringLiteral("verticalLayout"));

    m_writeOnStartGroup = new QGroupBox(m_groupBox);
    m_writeOnStartGroup->setObjectName(QStringLiteral("writeOnStartGroup"));
    auto *start = new QFormLayout(m_writeOnStartGroup);
    start->setObjectName(QStringLiteral("formLayout_2"));
    m_label = new QLabel(m_writeOnStartGroup);
    m_label->setObjectName(QStringLiteral("label"));
    m_writeOnStartEn = new QCheckBox(m_writeOnStartGroup);
    m_writeOnStartEn->setObjectName(QStringLiteral("writeOnStartEn"));
    start->setWidget(0, QFormLayout::LabelRole, m_label);
    start->setWidget(0, QFormLayout::FieldRole, m_writeOnStartEn);
    m_label4 = new QLabel(m_writeOnStartGroup);
    m_label4->setObjectName(QStringLiteral("label_4"));
    m_writeOnStartDelay = makeLenEditor(m_writeOnStartGroup, "writeOnStartDelay");
    start->setWidget(1, QFormLayout::LabelRole, m_label4);
    start->setWidget(1, QFormLayout::FieldRole, m_writeOnStartDelay);
    box->addWidget(m_writeOnStartGroup);

    m_maxLenGroup = new QGroupBox(m_groupBox);
    m_maxLenGroup->setObjectName(QStringLiteral("maxLenGroup"));
    auto *lengths = new QFormLayout(m_maxLenGroup);
    lengths->setObjectName(QStringLiteral("formLayout"));
    m_label2 = new QLabel(m_maxLenGroup);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_maxBlockLen = makeLenEditor(m_maxLenGroup, "maxBlockLen");
    lengths->setWidget(0, QFormLayout::LabelRole, m_label2);
    lengths->setWidget(0, QFormLayout::FieldRole, m_maxBlockLen);
    m_label3 = new QLabel(m_maxLenGroup);
    m_label3->setObjectName(QStringLiteral("label_3"));
    m_maxSessionLen = makeLenEditor(m_maxLenGroup, "maxSessionLen");
    lengths->setWidget(1, QFormLayout::LabelRole, m_label3);
    lengths->setWidget(1, QFormLayout::FieldRole, m_maxSessionLen);
    box->addWidget(m_maxLenGroup);

    page->setWidget(0, QFormLayout::LabelRole, m_groupBox);
    // This spacer takes the spare width and the next one the spare height, so the group box, at
    // most 550 wide, stays at the top left.
    page->setItem(0, QFormLayout::FieldRole, new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    page->setItem(1, QFormLayout::LabelRole, new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Comes last because it writes to the group boxes and labels created above. A virtual call
    // made in a constructor runs this class's own version.
    retranslateUi();
}

HLStorageWriteCtrlConfigPage::~HLStorageWriteCtrlConfigPage()
{
    // The editors outlive the hosts (they die with the children, after this part of the object).
    for (HLTimeOptionalLenConfigWidget *editor : {m_maxBlockLen, m_maxSessionLen, m_writeOnStartDelay})
        editor->setEditHost(nullptr);
}

HLConfigStorageWriteCtrl *HLStorageWriteCtrlConfigPage::writeCtrl() const
{
    // Null while nothing is bound, so callers have to allow for it, as updateFromConfig does.
    return qobject_cast<HLConfigStorageWriteCtrl *>(config());
}

void HLStorageWriteCtrlConfigPage::setConfig(HLConfig *config, bool editEnabled)
{
    // The old connections go before the check box is refilled; otherwise loading a configuration
    // with a different switch state would look like a user's change and reach
    // setWriteEnableOnStart.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLConfigStorage *storage = config ? HLConfigStorage::fromRoot(config) : nullptr;
    // Without a storage this is false even if editEnabled is true: the check box is then disabled
    // and its signals stay unconnected.
    const bool edit = editEnabled && storage;
    // Must precede the attach calls, which ask the page for writeCtrl() to find their lengths.
    HLBaseConfigWidget::setConfig(storage ? storage->writeCtrl() : nullptr, edit, false);
    m_execBlockLen.attach(this, edit);
    m_execSessionLen.attach(this, edit);
    m_execStartDelay.attach(this, edit);
    uiUpdate();
    m_writeOnStartEn->setEnabled(edit);
    if (!edit)
        return;
    // Slots run in the order of connection: the operation is submitted first, then the delay
    // editor follows the state the box has after it.
    m_connections << connect(m_writeOnStartEn, &QCheckBox::stateChanged, this,
                             &HLStorageWriteCtrlConfigPage::setWriteEnableOnStart);
    m_connections << connect(m_writeOnStartEn, &QCheckBox::stateChanged, this,
                             &HLStorageWriteCtrlConfigPage::updateUiState);
}

void HLStorageWriteCtrlConfigPage::updateFromConfig()
{
    const HLConfigStorageWriteCtrl *ctrl = writeCtrl();
    m_writeOnStartEn->setChecked(ctrl && ctrl->writeOnStart());
    // Called directly because the signal can't be relied on here: setting an unchecked box to
    // false emits nothing, and during binding or without editing stateChanged isn't connected.
    updateUiState();
}

void HLStorageWriteCtrlConfigPage::updateUiState()
{
    // This is separate from the edit mode set in attach: on a page without editing, a checked box
    // leaves the delay editor enabled, though it still only shows its value.
    m_writeOnStartDelay->setEnabled(m_writeOnStartEn->isChecked());
}

void HLStorageWriteCtrlConfigPage::setWriteEnableOnStart()
{
    if (!modifyAllowed())
        return;
    // The setting isn't written here: the box's new state travels in an operation, which is what
    // makes the change undoable.
    HLConfigModificationTracker::instance()->execute(
        new HLStorageConfigOpWriteEnableOnStart(writeCtrl(), m_writeOnStartEn->isChecked()));
}

void HLStorageWriteCtrlConfigPage::retranslateUi()
{
    m_groupBox->setTitle(tr("General Settings"));
    m_writeOnStartGroup->setTitle(tr("Write on experiment start"));
    m_label->setText(tr("Enable"));
    m_label4->setText(tr("Delay"));
    m_maxLenGroup->setTitle(tr("Maximum storage lengths"));
    m_label2->setText(tr("Block"));
    m_label3->setText(tr("Total"));
}
