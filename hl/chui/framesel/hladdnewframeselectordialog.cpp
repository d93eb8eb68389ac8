#include "hl/chui/framesel/hladdnewframeselectordialog.h"

#include <QLabel>

HLAddNewFrameSelectorDialog::HLAddNewFrameSelectorDialog(QWidget *parent)
    : HLKindChoiceDialog(parent, QStringLiteral("HLAddNewFrameSelectorDialog"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAddNewFrameSelectorDialog"));
    resize(510, 449);
    retranslateUi();
    for (const HLFrameSelectorPlugin *plugin : HLFrameSelectorPlugin::plugins())
        addKind(plugin->displayName(), QVariant::fromValue(plugin), plugin->typeId(), plugin->description());
    finishSetup();
}

HLAddNewFrameSelectorDialog::~HLAddNewFrameSelectorDialog() = default;

const HLFrameSelectorPlugin *HLAddNewFrameSelectorDialog::selectedPlugin() const
{
    return selectedData().value<const HLFrameSelectorPlugin *>();
}

void HLAddNewFrameSelectorDialog::retranslateUi()
{
    setWindowTitle(tr("New Frame Selector Addition"));
    listLabel()->setText(tr("Frame Selectors"));
    descriptionLabel()->setText(tr("Description"));
}
