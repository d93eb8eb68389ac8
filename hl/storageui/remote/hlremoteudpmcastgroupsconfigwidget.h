#ifndef HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H
#define HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H

#include "hl/edit/tableparamsmodel.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

#include <QPointer>

// The multicast groups of one listen point: group address and interface, read-only. Without a point it is empty.
// GUI thread only.
class HLRemoteUdpMcastGroupsConfigModel : public TableParamsModel<HLConfigUdpMcastGroup>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpMcastGroupsConfigModel(QObject *parent = nullptr);
    ~HLRemoteUdpMcastGroupsConfigModel() override;

    // Mirrors pt's groups (not owned; null empties the table), in one reset.
    void setPoint(HLConfigUdpListenPoint *pt);
    HLConfigUdpListenPoint *point() const { return m_point; }
    // Null outside the rows.
    HLConfigUdpMcastGroup *group(int row) const;

public slots:
    void addGroup(HLConfigUdpMcastGroup *group);
    void removeGroup(HLConfigUdpMcastGroup *group);
    void clearGroups();
    void onGroupCfgChanged();

protected:
    void itemAdded(int row, HLConfigUdpMcastGroup *item) override;
    void itemRemoved(int row, HLConfigUdpMcastGroup *item) override;

private:
    QPointer<HLConfigUdpListenPoint> m_point;
};

// The multicast groups of the listen port selected beside it; disabled while no port is selected. Every change is
// one operation. GUI thread only.
class HLRemoteUdpMcastGroupsConfigWidget : public HLRemoteUdpListConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpMcastGroupsConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpMcastGroupsConfigWidget() override;

    // Binds recv (not owned); without edit the table only shows.
    void setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled);
    HLRemoteUdpMcastGroupsConfigModel *model() const { return m_model; }
    HLConfigUdpListenPoint *point() const { return m_model->point(); }

    void retranslateUi() override;

public slots:
    void setPoint(HLConfigUdpListenPoint *pt);
    void addGroup();
    void remGroup();
    void cfgGroup();
    void updateUiState();

protected:
    void addItem() override { addGroup(); }
    void removeItem() override { remGroup(); }
    void cfgItem() override { cfgGroup(); }

private:
    HLRemoteUdpMcastGroupsConfigModel *m_model;
    QPointer<HLConfigRemoteUdpRecv> m_recv;
};

// Selects the operation's listen port, then its group row, after an undo or a redo.
class HLRemoteUdpMcastGroupConfigOpBgFinishTracker : public HLRemoteUdpRecvConfigOpBgFinishTracker
{
public:
    HLRemoteUdpMcastGroupConfigOpBgFinishTracker(int pointRow, int groupRow)
        : m_pointRow(pointRow)
        , m_groupRow(groupRow)
    {}
    HLModificationOpBgFinishTracker *clone() const override;

protected:
    void showInWidget(HLRemoteUdpRecvConfigWidget *widget) override;

private:
    int m_pointRow;
    int m_groupRow;
};

// An operation on the groups of one listen point, found again by its position in the receiving list at the time
// the operation was built.
class HLRemoteUdpMcastGroupsConfigOp : public HLRemoteUdpRecvConfigOp
{
public:
    HLRemoteUdpMcastGroupsConfigOp(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                   int groupIndex);
    int pointIndex() const { return m_pointIndex; }
    int groupIndex() const { return m_groupIndex; }

protected:
    void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    // Called with the listen point at the stored position; never null.
    virtual void execGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) = 0;
    virtual void undoGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) = 0;

    HLConfigUdpMcastGroup *keep(const HLConfigUdpMcastGroup *group);
    // The point's group at the index, or null after recording the object-not-found error.
    static HLConfigUdpMcastGroup *groupAt(HLConfigUdpListenPoint *point, int index, AcqError &err);
    static void insertCopy(HLConfigUdpListenPoint *point, int index, const HLConfigUdpMcastGroup *group,
                           AcqError &err);
    static void removeAt(HLConfigUdpListenPoint *point, int index, AcqError &err);

private:
    int m_pointIndex;
    int m_groupIndex;
    QObject m_copies;
};

class HLRemoteUdpMcastGroupsConfigOpAdd : public HLRemoteUdpMcastGroupsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpMcastGroupsConfigWidget)
public:
    HLRemoteUdpMcastGroupsConfigOpAdd(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                      const HLConfigUdpMcastGroup &group, int groupIndex);
    QString description() const override;

protected:
    void execGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;
    void undoGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;

private:
    HLConfigUdpMcastGroup *m_group;
};

class HLRemoteUdpMcastGroupsConfigOpRemove : public HLRemoteUdpMcastGroupsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpMcastGroupsConfigWidget)
public:
    HLRemoteUdpMcastGroupsConfigOpRemove(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                         int groupIndex);
    QString description() const override;

protected:
    void execGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;
    void undoGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;

private:
    HLConfigUdpMcastGroup *m_group;
};

class HLRemoteUdpMcastGroupsConfigOpChange : public HLRemoteUdpMcastGroupsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpMcastGroupsConfigWidget)
public:
    HLRemoteUdpMcastGroupsConfigOpChange(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                         int groupIndex, const HLConfigUdpMcastGroup &after);
    QString description() const override;

protected:
    void execGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;
    void undoGroup(HLConfigUdpListenPoint *point, int groupIndex, AcqError &err) override;

private:
    HLConfigUdpMcastGroup *m_before;
    HLConfigUdpMcastGroup *m_after;
};

#endif // HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H
