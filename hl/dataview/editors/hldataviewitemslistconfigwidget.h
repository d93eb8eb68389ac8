#ifndef HLDATAVIEWITEMSLISTCONFIGWIDGET_H
#define HLDATAVIEWITEMSLISTCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLConfigModificationOp;
class HLSideToolBarCtl;
class QAbstractItemModel;
class QAction;
class QGroupBox;
class TableParamsModelIface;
class TableParamsView;

// An ordered list of a data view's items (windows, a window's pages): one row per item, titled by the item, with
// add, remove, move up and move down (a tool bar below the table and the table's context menu, only when editing is
// enabled); the last item cannot be removed. Every change is an operation; with editing disabled the titles are
// read-only too. The shortcuts act only while the focus is in this list. The table's header is kept in the list's
// UI-state group. A kind of item's list derives it. GUI thread only.
class HLDataviewItemsListConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLDataviewItemsListConfigWidget() override;

    // The row of the first selected index, -1 when none.
    int selectedRow() const;

    TableParamsView *view() const { return m_view; }
    QGroupBox *groupBox() const { return m_groupBox; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QAction *moveUpAction() const { return m_actionUp; }
    QAction *moveDownAction() const { return m_actionDown; }

public slots:
    void selectionChanged();
    void updateActionsState();

protected:
    struct Names
    {
        // Also the object name.
        QString uiStateGroup;
        QString viewKey;
        QString viewName;
        int width;
        const char *addAction;
        const char *removeAction;
        const char *upAction;
        const char *downAction;
    };
    // model (with iface, the same object) is owned by the list.
    HLDataviewItemsListConfigWidget(QWidget *parent, const Names &names, QAbstractItemModel *model,
                                    TableParamsModelIface *iface);

    // Once, from the kind's init: edit rights, the tool bar and the model's signals.
    void initList(bool editEnabled);

    // The item of the selected row, null when none.
    virtual QObject *currentItem() const = 0;
    // The row of item, -1 when not listed.
    virtual int itemRow(QObject *item) const = 0;
    // Emits the kind's current item signal.
    virtual void announce(QObject *item) = 0;
    virtual void setModelReadOnly(bool readOnly) = 0;
    // There is a list to add to.
    virtual bool canAdd() const = 0;
    virtual HLConfigModificationOp *makeAddOp(int position) const = 0;
    virtual HLConfigModificationOp *makeRemoveOp(QObject *item) const = 0;
    virtual HLConfigModificationOp *makeMoveOp(QObject *item, int row) const = 0;

    void addItem();
    void removeItem();
    void moveItemUp();
    void moveItemDown();
    // The item last announced.
    void setAnnounced(QObject *item) { m_announced = item; }

    QAction *addItemAction() const { return m_actionAdd; }
    QAction *removeItemAction() const { return m_actionRemove; }
    QAbstractItemModel *listModel() const { return m_model; }

private:
    // After rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    const QString m_uiStateGroup;
    const QString m_viewKey;
    QAbstractItemModel *m_model;
    bool m_editEnabled = false;
    QPointer<QObject> m_announced;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QAction *m_actionUp;
    QAction *m_actionDown;
    QGroupBox *m_groupBox;
    TableParamsView *m_view;
};

#endif // HLDATAVIEWITEMSLISTCONFIGWIDGET_H
