#ifndef HLREMOTEUDPLISTCONFIGWIDGET_H
#define HLREMOTEUDPLISTCONFIGWIDGET_H

#include "hl/widgets/tables/hllisteditor.h"

// Base of the remote-control list editors: a titled table (no cell editing) with add, remove and change actions
// that a side tool bar at its left offers in edit mode only; a double click changes the row. Each list enables its
// actions itself. GUI thread only.
class HLRemoteUdpListConfigWidget : public HLListEditorBase
{
    Q_OBJECT
public:
    // Selects row (the last row when past the end; nothing when the table is empty) and focuses the table.
    void selectRow(int row);

    QAction *addItemAction() const { return action(Add); }
    QAction *removeItemAction() const { return action(Remove); }
    QAction *cfgItemAction() const { return action(Configure); }

    void updateActionsState() override {}

protected:
    // Names: the object names of group box, its layout, table and the three actions (add, remove, change).
    struct Names
    {
        const char *group;
        const char *layout;
        const char *view;
        const char *add;
        const char *remove;
        const char *cfg;
    };
    HLRemoteUdpListConfigWidget(QWidget *parent, const Names &names, const QString &uiStateGroup,
                                const QString &viewKey);

    // Binds the table to model and restores its view state; called once by the derived constructor.
    void initView(TableParamsModelIface *iface, QAbstractItemModel *model) { setListModel(iface, model); }

    QObject *currentObject() const override { return nullptr; }
};

#endif // HLREMOTEUDPLISTCONFIGWIDGET_H
