/*
 * Edits a private copy of a setpoint condition. The constructor copies the condition, builds a
 * host that applies edits straight to the copy, and gives both to the editor, so the condition
 * passed in stays untouched whether the user presses OK or Cancel. The copy can be read through
 * condition() until the dialog is destroyed. The dialog's size is restored at construction and
 * saved at destruction.
 */
#include "hl/widgets/values/hlsetpointconditionconfigdialog.h"

#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlsetpointconditionconfigwidget.h"

#include <QDialogButtonBox>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Constructor and destructor must use the same group, or the saved size is not found again.
QString uiStateGroup()
{
    return QStringLiteral("HLSetpointConditionConfigDialog");
}

// Runs each edit on the dialog's copy at once, unrecorded, a failure shown; the document stays as it is.
class CopyEditHost final : public HLEmbeddedEditHost<HLConfigSetpointCondition>
{
public:
    // The copy is borrowed: it must outlive the host.
    explicit CopyEditHost(HLConfigSetpointCondition *copy)
        : m_copy(copy)
    {}
    bool submit(HLEmbeddedEdit<HLConfigSetpointCondition> edit) override
    {
        return hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*m_copy, err); });
    }

private:
    HLConfigSetpointCondition *m_copy;
};
} // namespace

HLSetpointConditionConfigDialog::HLSetpointConditionConfigDialog(QWidget *parent,
                                                                 const HLConfigSetpointCondition &condition,
                                                                 const HLConfigChannelDataDescr *descr)
    : HLDialog(parent)
    , m_condition(new HLConfigSetpointCondition(condition, this))
    , m_editHost(std::make_unique<CopyEditHost>(m_condition))
{
    setObjectName(QStringLiteral("HLSetpointConditionConfigDialog"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_editor = new HLSetpointConditionConfigWidget(this);
    m_editor->setObjectName(QStringLiteral("condition"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_editor);
    layout->addItem(new QSpacerItem(20, 232, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    // The host is set before the editor gets a condition to edit, so no edit can come without one.
    m_editor->setEditHost(m_editHost.get());
    m_editor->setConfig(m_condition, true);
    if (descr)
        m_editor->setDataDescr(descr);

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(350, 250));
}

// Members are destroyed before the child widgets, so without the delete the editor would outlive
// m_editHost, whose address it was given. The size is saved whichever button closed the dialog.
HLSetpointConditionConfigDialog::~HLSetpointConditionConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    // The editor is bound to the copy: it goes first.
    delete m_editor;
}

void HLSetpointConditionConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Setpoint condition configuration"));
}
