#ifndef HLCHANNELSREFMANUALMULTIPLEPARAMSWIDGET_H
#define HLCHANNELSREFMANUALMULTIPLEPARAMSWIDGET_H

#include "hl/widgets/channels/hlchannelsrefparamswidget.h"

#include <QList>
#include <QPointer>

class HLChannelsDefaultDisplayModel;
class HLChannelsRefManualMultipleConfig;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsView;

// One row operation of the channel list editor, run on a run of adjacent rows.
class HLChannelsRefManualMultipleParamsWidgetRowOp
{
public:
    virtual ~HLChannelsRefManualMultipleParamsWidgetRowOp() = default;
    virtual void exec(HLChannelsRefManualMultipleConfig *ref, int first, int count) const = 0;
};

// The editor of a hand-made channel list: the channels in their order and, when editable, a side tool bar that
// moves the selected channels up or down, adds channels through "Channels Addition" and removes the selected ones
// ("Del" while the focus is inside the editor). The reference is changed in place; the owner records the change.
// The table's columns are kept in the group "HLChannelsRefManualMultipleParamsWidget". GUI thread only.
class HLChannelsRefManualMultipleParamsWidget : public HLChannelsRefParamsWidget
{
    Q_OBJECT
public:
    // ref: not owned, may be null.
    HLChannelsRefManualMultipleParamsWidget(HLChannelsRefManualMultipleConfig *ref, bool editEnabled,
                                            QWidget *parent = nullptr);
    ~HLChannelsRefManualMultipleParamsWidget() override;

    bool canReset() const override;

    // The distinct rows with a selected cell, ascending.
    QList<int> selectedRows() const;

    TableParamsView *channelsView() const { return m_view; }
    HLChannelsDefaultDisplayModel *model() const { return m_model; }
    // Null when the editor is read-only.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QAction *actionMoveUp() const { return m_actionMoveUp; }
    QAction *actionMoveDown() const { return m_actionMoveDown; }
    QAction *actionAdd() const { return m_actionAdd; }
    QAction *actionRemove() const { return m_actionRemove; }

public slots:
    void resetConfig() override;
    void updateActionsState();
    void moveUp();
    void moveDown();
    void add();
    void remove();

protected:
    void retranslateUi() override;

private:
    // Runs op on each run of adjacent selected rows, from the top or from the bottom.
    void execRowOp(const HLChannelsRefManualMultipleParamsWidgetRowOp &op, bool fromBottom);

    QPointer<HLChannelsRefManualMultipleConfig> m_ref;
    HLChannelsDefaultDisplayModel *m_model;
    QGroupBox *m_group;
    TableParamsView *m_view;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionMoveUp;
    QAction *m_actionMoveDown;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
};

#endif // HLCHANNELSREFMANUALMULTIPLEPARAMSWIDGET_H
