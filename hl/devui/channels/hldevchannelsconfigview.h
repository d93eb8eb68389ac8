#ifndef HLDEVCHANNELSCONFIGVIEW_H
#define HLDEVCHANNELSCONFIGVIEW_H

#include "hl/widgets/tables/tableparamsview.h"

class HLDevChannelsConfigModel;

// The view of a device channel table. Set up without the editable flag it changes nothing: no editor opens and
// the check boxes do not toggle, whatever the columns allow; a dialog cell that can show without editing
// (DialogDelegate::opensOnReadOnlyView) still opens, and its delegate asks isEditable. GUI thread only.
class HLDevChannelsConfigView : public TableParamsView
{
    Q_OBJECT
public:
    explicit HLDevChannelsConfigView(QWidget *parent = nullptr);

    using TableParamsView::edit;

    // Once per view: binds the model (columns' delegates and widths, the copy action as context menu), hides the
    // row numbers, stretches the last column, alternates row colours and keeps the height at what the rows need
    // (TableHeightUpdater flags).
    void setChannelsModel(HLDevChannelsConfigModel *model, bool editable, int heightUpdateFlags);
    // Selects the row of the channel of that configuration key and focuses the view; false, and the selection
    // kept, when no row has it.
    bool selectChannel(const QString &configKey);

    HLDevChannelsConfigModel *channelsModel() const { return m_model; }
    bool isEditable() const { return m_editable; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    HLDevChannelsConfigModel *m_model = nullptr;
    bool m_editable = true;
};

#endif // HLDEVCHANNELSCONFIGVIEW_H
