#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"

#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QLabel>

HLProcChModuleCalcParamsAddNewDialog::HLProcChModuleCalcParamsAddNewDialog(QWidget *parent,
                                                                           const HLConfigProcChModule *module)
    : HLKindChoiceDialog(parent, QStringLiteral("HLProcChModuleCalcParamsAddNewDialog"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcChModuleCalcParamsAddNewDialog"));
    resize(514, 382);
    retranslateUi();
    if (module) {
        for (const HLConfigProcChModuleCalcParamPlugin *kind : module->availableCalcParamPlugins())
            addKind(kind->displayName(), QVariant::fromValue(kind), kind->paramId(), kind->description());
    }
    finishSetup();
}

HLProcChModuleCalcParamsAddNewDialog::~HLProcChModuleCalcParamsAddNewDialog() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleCalcParamsAddNewDialog::selectedPlugin() const
{
    return selectedData().value<const HLConfigProcChModuleCalcParamPlugin *>();
}

void HLProcChModuleCalcParamsAddNewDialog::retranslateUi()
{
    setWindowTitle(tr("Calculated Parameter Addition"));
    listLabel()->setText(tr("Calculated Parameters"));
    descriptionLabel()->setText(tr("Description"));
}
