#ifndef HLREMOTEUDPLISTCONFIGWIDGET_H
#define HLREMOTEUDPLISTCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QString>

class HLSideToolBarCtl;
class QAbstractItemModel;
class QAction;
class QGroupBox;
class TableParamsModelIface;
class TableParamsView;

// Base of the remote-control list editors: a titled table (whole rows, single selection, no cell editing) with
// add, remove and change actions that a side tool bar at its left offers in edit mode only. The table's column
// widths and order are kept in the view-state group given at construction. GUI thread only.
class HLRemoteUdpListConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLRemoteUdpListConfigWidget() override;

    // The row of the first selected index, -1 when none.
    int selectedRow() const;
    // Selects row (the last row when past the end; nothing when the table is empty) and focuses the table.
    void selectRow(int row);
    bool isEditEnabled() const { return m_editEnabled; }

    QGroupBox *groupBox() const { return m_group; }
    TableParamsView *view() const { return m_view; }
    // Null until editing was enabled once.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QAction *addItemAction() const { return m_add; }
    QAction *removeItemAction() const { return m_remove; }
    QAction *cfgItemAction() const { return m_cfg; }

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
    void initView(TableParamsModelIface *iface, QAbstractItemModel *model);
    // Puts up the tool bar (once) and connects the actions and the table's double click to the slots of the
    // derived editor; without edit nothing is connected and the table only shows.
    void setEditEnabled(bool editEnabled);

    // The slots behind the actions, called in the GUI thread only while editing is enabled.
    virtual void addItem() = 0;
    virtual void removeItem() = 0;
    virtual void cfgItem() = 0;

private:
    QGroupBox *m_group;
    TableParamsView *m_view;
    QAction *m_add;
    QAction *m_remove;
    QAction *m_cfg;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QString m_uiStateGroup;
    QString m_viewKey;
    bool m_editEnabled = false;
};

#endif // HLREMOTEUDPLISTCONFIGWIDGET_H
