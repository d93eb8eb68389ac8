#include "hl/devui/channels/hldevchannelsconfigview.h"

#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/widgets/delegates/dialogdelegate.h"

#include <QHeaderView>

HLDevChannelsConfigView::HLDevChannelsConfigView(QWidget *parent)
    : TableParamsView(parent)
{}

void HLDevChannelsConfigView::setChannelsModel(HLDevChannelsConfigModel *model, bool editable, int heightUpdateFlags)
{
    m_model = model;
    m_editable = editable;
    setParamsModel(model, model);
    addCopyAction();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setAlternatingRowColors(true);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    enableHeightUpdate(heightUpdateFlags);
    if (!editable)
        setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool HLDevChannelsConfigView::selectChannel(const QString &configKey)
{
    const int row = m_model ? m_model->rowByChannelKey(configKey) : -1;
    if (row < 0)
        return false;
    selectRow(row);
    setFocus(Qt::OtherFocusReason);
    return true;
}

// The delegates see mouse events through here (the check box toggles in its delegate), whatever the triggers.
// Read-only, only a dialog cell that shows without editing hears of them (the triggers are off, so no editor).
bool HLDevChannelsConfigView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!m_editable) {
        auto *dialogs = qobject_cast<DialogDelegate *>(itemDelegate(index));
        if (!dialogs || !dialogs->opensOnReadOnlyView())
            return false;
    }
    return TableParamsView::edit(index, trigger, event);
}
