#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"

#include <QLabel>

HLAddNewProcessChannelsModuleDialog::HLAddNewProcessChannelsModuleDialog(QWidget *parent)
    : HLKindChoiceDialog(parent, QStringLiteral("HLAddNewProcessChannelsModuleDialog"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAddNewProcessChannelsModuleDialog"));
    resize(493, 389);
    retranslateUi();
    for (const HLProcChModulePlugin *plugin : HLProcChModulePlugin::plugins())
        addKind(plugin->displayName(), QVariant::fromValue(plugin), plugin->typeId(), plugin->description());
    finishSetup();
}

HLAddNewProcessChannelsModuleDialog::~HLAddNewProcessChannelsModuleDialog() = default;

const HLProcChModulePlugin *HLAddNewProcessChannelsModuleDialog::selectedPlugin() const
{
    return selectedData().value<const HLProcChModulePlugin *>();
}

void HLAddNewProcessChannelsModuleDialog::retranslateUi()
{
    setWindowTitle(tr("New Process Module Addition"));
    listLabel()->setText(tr("Process Modules"));
    descriptionLabel()->setText(tr("Description"));
}
