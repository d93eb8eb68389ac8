#ifndef HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H
#define HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H

#include "hl/edit/hllistitemop.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

// The multicast groups of one listen point: group address and interface, read-only. Without a point it is empty.
// GUI thread only.
class HLRemoteUdpMcastGroupsConfigModel : public HLRemoteUdpListModel<HLConfigUdpMcastGroup>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpMcastGroupsConfigModel(QObject *parent = nullptr);

    // Mirrors pt's groups (not owned; null empties the table), in one reset.
    void setPoint(HLConfigUdpListenPoint *pt);
    HLConfigUdpListenPoint *point() const { return m_point; }
    // Null outside the rows.
    HLConfigUdpMcastGroup *group(int row) const { return itemAt(row); }

public slots:
    void addGroup(HLConfigUdpMcastGroup *group);
    void removeGroup(HLConfigUdpMcastGroup *group) { showRemoved(group); }
    void clearGroups();
    void onGroupCfgChanged() { showChanged(); }

protected:
    void itemAdded(int, HLConfigUdpMcastGroup *item) override
    {
        watch(item, true, &HLRemoteUdpMcastGroupsConfigModel::onGroupCfgChanged);
    }
    void itemRemoved(int, HLConfigUdpMcastGroup *item) override
    {
        watch(item, false, &HLRemoteUdpMcastGroupsConfigModel::onGroupCfgChanged);
    }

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

// The multicast groups of one listen port as a value list of the list edits (hl/edit/hllistitemop.h): the port is
// found again by its position in the receiving list when the edit was made (the Address).
struct HLRemoteUdpMcastGroupsKind
    : HLListValueKindOf<HLConfigUdpListenPoint, HLConfigUdpMcastGroup, nullptr, &HLConfigUdpListenPoint::mcastGroups,
                        &HLConfigUdpListenPoint::insertMcastGroup, &HLConfigUdpListenPoint::removeMcastGroup,
                        HLRemoteUdpMcastGroupConfigOpBgFinishTracker>
{
    using Address = int;
    static constexpr const char *context = "HLRemoteUdpMcastGroupsConfigWidget";
    static constexpr const char *texts[] = {
        QT_TRANSLATE_NOOP("HLRemoteUdpMcastGroupsConfigWidget", "Add new multicast group"),
        QT_TRANSLATE_NOOP("HLRemoteUdpMcastGroupsConfigWidget", "Remove multicast group"),
        QT_TRANSLATE_NOOP("HLRemoteUdpMcastGroupsConfigWidget", "Change multicast group parameters")};
    static Owner *owner(HLConfig *root, int pointIndex)
    {
        HLConfigRemoteUdpRecv *recv = HLRemoteUdpSwitches::recvOf(root);
        return recv ? recv->listenPoints().value(pointIndex) : nullptr;
    }
    static HLRemoteUdpMcastGroupConfigOpBgFinishTracker tracker(int pointIndex, int index)
    {
        return HLRemoteUdpMcastGroupConfigOpBgFinishTracker(pointIndex, index);
    }
    // The position of point in recv's list.
    static int pointIndex(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point)
    {
        return recv->listenPoints().indexOf(const_cast<HLConfigUdpListenPoint *>(point));
    }
};

using HLRemoteUdpMcastGroupsConfigOp = HLListValueOp<HLRemoteUdpMcastGroupsKind>;

class HLRemoteUdpMcastGroupsConfigOpAdd : public HLListValueAddOp<HLRemoteUdpMcastGroupsKind>
{
public:
    HLRemoteUdpMcastGroupsConfigOpAdd(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                      const HLConfigUdpMcastGroup &group, int groupIndex)
        : HLListValueAddOp(group, groupIndex, HLRemoteUdpMcastGroupsKind::pointIndex(recv, point))
    {}
};

class HLRemoteUdpMcastGroupsConfigOpRemove : public HLListValueRemoveOp<HLRemoteUdpMcastGroupsKind>
{
public:
    HLRemoteUdpMcastGroupsConfigOpRemove(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                         int groupIndex)
        : HLListValueRemoveOp(point, groupIndex, HLRemoteUdpMcastGroupsKind::pointIndex(recv, point))
    {}
};

class HLRemoteUdpMcastGroupsConfigOpChange : public HLListValueChangeOp<HLRemoteUdpMcastGroupsKind>
{
public:
    HLRemoteUdpMcastGroupsConfigOpChange(const HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point,
                                         int groupIndex, const HLConfigUdpMcastGroup &after)
        : HLListValueChangeOp(point, groupIndex, after, HLRemoteUdpMcastGroupsKind::pointIndex(recv, point))
    {}
};

#endif // HLREMOTEUDPMCASTGROUPSCONFIGWIDGET_H
