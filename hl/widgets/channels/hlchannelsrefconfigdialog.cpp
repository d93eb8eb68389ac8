/*
 * Builds a dialog around the editor that the reference's kind offers and fits the buttons to it.
 * The constructor creates all three buttons, drops Cancel or Reset where they do not apply, and
 * restores the stored size last. The editor's configFinish signal ends the dialog through accept,
 * as Ok does. The destructor stores the editor's state and the dialog's size.
 */
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsrefparamswidget.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString stateGroup()
{
    return QStringLiteral("HLChannelsRefConfigDialog");
}

// The box only lets a removed button go; it is deleted here.
void dropButton(QDialogButtonBox *box, QDialogButtonBox::StandardButton which)
{
    QPushButton *button = box->button(which);
    box->removeButton(button);
    delete button;
}
} // namespace

HLChannelsRefConfigDialog::HLChannelsRefConfigDialog(QWidget *parent, HLConfigChannelsRef *ref, bool cancelAllowed)
    : HLDialog(parent)
    , m_ref(ref)
    , m_layout(new QVBoxLayout(this))
    , m_buttonBox(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("HLChannelsRefConfigDialog"));
    resize(403, 366);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset);
    m_layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLChannelsRefConfigDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLChannelsRefConfigDialog::reject);
    if (!cancelAllowed)
        dropButton(m_buttonBox, QDialogButtonBox::Cancel);

    // The factory's editor comes without a parent and gets one here, so Qt deletes it with the
    // dialog. Position 0 puts it above the button box, which is already in the layout.
    m_paramsWidget = HLConfigChannelsRefConfigWidgetHook::createParamsWidget(ref, true);
    if (m_paramsWidget) {
        m_paramsWidget->setParent(this);
        m_layout->insertWidget(0, m_paramsWidget);
        connect(m_paramsWidget, &HLChannelsRefParamsWidget::configFinish, this, &HLChannelsRefConfigDialog::accept);
    }
    // A kind without an editor loses Reset just like one whose editor cannot reset.
    if (m_paramsWidget && m_paramsWidget->canReset())
        connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_paramsWidget,
                &HLChannelsRefParamsWidget::resetConfig);
    else
        dropButton(m_buttonBox, QDialogButtonBox::Reset);
    retranslateUi();

    HLUiStateWidgetSettings settings(stateGroup());
    // Comes after resize(403, 366), which would otherwise overwrite the restored size.
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 400));
}

HLChannelsRefConfigDialog::~HLChannelsRefConfigDialog()
{
    // The editor is still alive here: child widgets are deleted by the QWidget base destructor,
    // which runs after this body.
    if (m_paramsWidget)
        m_paramsWidget->saveUiState();
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

void HLChannelsRefConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Channels connection configuration"));
}
