/*
 * Lets the user edit a calculated parameter's settings on a copy, so that Cancel has nothing to
 * undo. The constructor has the parameter's plugin create the copy, loads it from a snapshot of
 * the original and puts an editor over it. The module then judges the copy in canAccept, and the
 * caller fetches the result with editedParam or saveEditedConfig while the dialog still exists.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigchangedialog.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLProcChModuleCalcParamConfigChangeDialog");
}
} // namespace

// A null param leaves a dialog with only its buttons. If the plugin gives no copy or there is no
// editor for it, the title is still set and the editor area stays empty.
HLProcChModuleCalcParamConfigChangeDialog::HLProcChModuleCalcParamConfigChangeDialog(
    QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
    : HLDialog(parent)
    , m_param(param)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcChModuleCalcParamConfigChangeDialog"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_cfgWgtLout = new QVBoxLayout();
    m_cfgWgtLout->setObjectName(QStringLiteral("cfgWgtLout"));
    layout->addLayout(m_cfgWgtLout);
    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLProcChModuleCalcParamConfigChangeDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLProcChModuleCalcParamConfigChangeDialog::reject);

    if (param) {
        // The working copy, as the module would load the parameter (a load error leaves the kind's defaults).
        m_copy = param->plugin()->createParam(param->module());
        if (m_copy) {
            AcqError ignored;
            m_copy->load(HLProcChModuleCalcParamOp::snapshot(param), ignored);
            m_editor = HLProcChModuleCalcParamConfigWidget::create(m_copy, editEnabled, this);
            if (m_editor)
                m_cfgWgtLout->addWidget(m_editor);
        }
        setWindowTitle(tr("Parameter '%1' configuration").arg(param->plugin()->displayName()));
    }

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(400, 300));
}

// The editor is a child of the dialog, but Qt would delete it only in the base destructor, after
// the copy. Deleting it here takes it out of the child list, so it is not deleted twice.
HLProcChModuleCalcParamConfigChangeDialog::~HLProcChModuleCalcParamConfigChangeDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    // The editor goes first: it still follows the copy.
    delete m_editor;
    // The QPointer is null if the copy was already destroyed elsewhere, and deleting null does
    // nothing.
    delete m_copy.data();
}

bool HLProcChModuleCalcParamConfigChangeDialog::canAccept()
{
    // With the parameter or the copy gone there is nothing to check, so OK may close the dialog.
    if (!m_param || !m_copy)
        return true;
    AcqError err;
    m_param->module()->checkCalcParam(m_copy, m_param, err);
    if (err.isSuccess())
        return true;
    HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Invalid calculation parameter configuration"), err);
    return false;
}

bool HLProcChModuleCalcParamConfigChangeDialog::hasChanges() const
{
    return m_param && m_copy && !m_copy->isEqual(m_param);
}

// Merges into json: keys of the copy replace equal ones and others stay, so {a:1, b:2} with a
// stored {b:3} becomes {a:1, b:3}. Without a copy json is left as it was.
void HLProcChModuleCalcParamConfigChangeDialog::saveEditedConfig(QJsonObject &json) const
{
    if (!m_copy)
        return;
    const QJsonObject stored = HLProcChModuleCalcParamOp::snapshot(m_copy);
    for (auto it = stored.begin(); it != stored.end(); ++it)
        json.insert(it.key(), it.value());
}
