#ifndef HLGRAPHTRACEGROUPCONFIGWIDGET_H
#define HLGRAPHTRACEGROUPCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/hldialog.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QSplitter;
class QGroupBox;
class QLabel;
class TableParamsView;

// The edits of a data view's trace groups (its shared objects of the trace group kind), addressed to the data view.
// A group is found again by its reference; a missing one fails with "Specified object not found in configuration:
// Cursor values trace group '<name>'". None but the rename merges.
class HLGraphTraceGroupConfigOp : public HLDataviewTargetOp<HLConfigDataview>
{
public:
    HLGraphTraceGroupConfigOp(const HLConfigDataview *dataview, const HLTimeGraphTraceGroupConfig *group,
                              QString groupName);

protected:
    // The group of the reference, or null with err set.
    HLTimeGraphTraceGroupConfig *findGroup(HLConfigDataview *dataview, AcqError &err) const;
    void notFound(AcqError &err) const;

    HLDataviewSharedObjectRef m_ref;
    QString m_groupName;
};

// A new group named name at position (-1: the end); redo brings it back with its id.
class HLGraphTraceGroupConfigAddOp final : public HLGraphTraceGroupConfigOp
{
public:
    HLGraphTraceGroupConfigAddOp(const HLConfigDataview *dataview, const QString &name, int position = -1);

    QString description() const override;
    QString mergeKey() const override { return QStringLiteral("view_obj_trace_group_add"); }
    const HLDataviewSharedObjectRef &addedRef() const { return m_ref; }

protected:
    void execOn(HLConfigDataview *dataview, AcqError &err) override;
    void undoOn(HLConfigDataview *dataview, AcqError &err) override;

private:
    int m_position;
    QJsonObject m_saved;
};

// The removal of a group; undo puts it back at its place among the shared objects with its id, so the graphs
// that kept its reference join it again.
class HLGraphTraceGroupConfigRemoveOp final : public HLGraphTraceGroupConfigOp
{
public:
    explicit HLGraphTraceGroupConfigRemoveOp(const HLTimeGraphTraceGroupConfig *group);

    QString description() const override;
    QString mergeKey() const override { return QStringLiteral("view_obj_trace_group_remove"); }

protected:
    void execOn(HLConfigDataview *dataview, AcqError &err) override;
    void undoOn(HLConfigDataview *dataview, AcqError &err) override;

private:
    QJsonObject m_saved;
    int m_position = -1;
};

// A new name of a group: an empty name or one another group (or the group itself) has fails, the name stays. Quick
// renames of one group merge into one step.
class HLGraphTraceGroupConfigRenameOp final : public HLGraphTraceGroupConfigOp
{
public:
    HLGraphTraceGroupConfigRenameOp(const HLTimeGraphTraceGroupConfig *group, const QString &name);

    QString description() const override;
    QString mergeKey() const override { return QStringLiteral("view_obj_trace_group_name"); }
    bool hasEffect() const override { return m_old != m_new; }
    bool isMergeable() const override { return true; }
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;

protected:
    void execOn(HLConfigDataview *dataview, AcqError &err) override { rename(dataview, m_new, err); }
    void undoOn(HLConfigDataview *dataview, AcqError &err) override { rename(dataview, m_old, err); }

private:
    void rename(HLConfigDataview *dataview, const QString &name, AcqError &err);

    QString m_old;
    QString m_new;
};

// The trace groups of a data view, in their order, with one "Name" column (renames are undoable).
class HLGraphTraceGroupsModel final : public TableParamsModel<HLTimeGraphTraceGroupConfig>
{
    Q_OBJECT
public:
    HLGraphTraceGroupsModel();
    ~HLGraphTraceGroupsModel() override;

    void setConfig(HLConfigDataview *dataview, bool editEnabled);
    HLTimeGraphTraceGroupConfig *groupAt(int row) const { return items.value(row); }
    int groupRow(const HLTimeGraphTraceGroupConfig *group) const { return itemRow(group); }

public slots:
    void onSharedObjectAppend(HLConfigDataviewSharedObject *obj);
    void onSharedObjectRemoved(HLConfigDataviewSharedObject *obj);
    void onSharedObjectChanged();

protected:
    void itemAdded(int row, HLTimeGraphTraceGroupConfig *item) override;
    void itemRemoved(int row, HLTimeGraphTraceGroupConfig *item) override;

private:
    QList<HLTimeGraphTraceGroupConfig *> groups() const;

    HLConfigDataview *m_dataview = nullptr;
    QList<QMetaObject::Connection> m_connections;
};

// "Trace group selection": the groups (added, removed and renamed here, undoably) and the time graphs of the one
// selected. GUI thread only.
class HLGraphTraceGroupSelectionDialog final : public HLDialog
{
    Q_OBJECT
public:
    HLGraphTraceGroupSelectionDialog(QWidget *parent, HLConfigDataview *dataview, HLTimeGraphTraceGroupConfig *current,
                                     bool editEnabled);
    ~HLGraphTraceGroupSelectionDialog() override;

    HLTimeGraphTraceGroupConfig *selectedGroup() const;
    TableParamsView *groupList() const { return m_list; }
    QLineEdit *nameEdit() const { return m_name; }
    QTableWidget *groupGraphs() const { return m_graphs; }
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }

    void retranslateUi() override;

public slots:
    void addGroup();
    void removeCurrentGroup();
    void updateUi();
    void onRowInserted(const QModelIndex &parent, int first, int last);
    void setName();

private:
    HLConfigDataview *m_dataview;
    HLGraphTraceGroupsModel m_model;
    QPointer<HLTimeGraphTraceGroupConfig> m_shownGroup;
    QMetaObject::Connection m_shownConnection;
    bool m_updating = false;
    QSplitter *m_splitter;
    QGroupBox *m_groupsBox;
    QGroupBox *m_infoBox;
    QLabel *m_nameLabel;
    QLabel *m_graphsLabel;
    TableParamsView *m_list;
    QLineEdit *m_name;
    QTableWidget *m_graphs;
    QAction *m_add;
    QAction *m_remove;
};

// The trace group of a graph in one line, with "Select trace group..." (the selection dialog) and "Reset Trace
// Group". It makes no edits: its owner reacts to groupChanged. GUI thread only.
class HLGraphTraceGroupConfigWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit HLGraphTraceGroupConfigWidget(QWidget *parent = nullptr);

    void setDataview(HLConfigDataview *dataview) { m_dataview = dataview; }
    void setReadOnly(bool readOnly);
    // Null: none. Emits groupChanged when it is another.
    void setGroup(HLTimeGraphTraceGroupConfig *group);
    HLTimeGraphTraceGroupConfig *group() const { return m_group; }
    QLineEdit *nameEdit() const { return m_name; }
    QAction *selectAction() const { return m_select; }
    QAction *resetAction() const { return m_reset; }

    // Runs the dialog modally; tests replace it. Returns the chosen group, or null when cancelled or none chosen.
    std::function<HLTimeGraphTraceGroupConfig *(HLGraphTraceGroupSelectionDialog &dialog)> runDialog;

signals:
    void groupChanged();

public slots:
    void updateUi();
    void selectGroup();
    void clearGroup();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QPointer<HLConfigDataview> m_dataview;
    QPointer<HLTimeGraphTraceGroupConfig> m_group;
    QMetaObject::Connection m_groupConnection;
    bool m_readOnly = false;
    QLineEdit *m_name;
    QToolButton *m_selectBtn;
    QToolButton *m_resetBtn;
    QAction *m_select;
    QAction *m_reset;
};

#endif // HLGRAPHTRACEGROUPCONFIGWIDGET_H
