#ifndef HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H
#define HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H

#include "hl/edit/hllistitemop.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

// The listen ports of the receiving side, one read-only row ("Port") per point. GUI thread only.
class HLRemoteUdpListenPointsConfigModel : public HLRemoteUdpListModel<HLConfigUdpListenPoint>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpListenPointsConfigModel(QObject *parent = nullptr);

    // Shows recv's points (not owned; null empties the table).
    void setConfig(HLConfigRemoteUdpRecv *recv);
    HLConfigRemoteUdpRecv *config() const { return m_recv; }
    // Null outside the rows.
    HLConfigUdpListenPoint *point(int row) const { return itemAt(row); }

public slots:
    void addPoint(HLConfigUdpListenPoint *pt);
    void removePoint(HLConfigUdpListenPoint *pt) { showRemoved(pt); }
    void onPointCfgChanged() { showChanged(); }

protected:
    void itemAdded(int, HLConfigUdpListenPoint *item) override
    {
        watch(item, true, &HLRemoteUdpListenPointsConfigModel::onPointCfgChanged);
    }
    void itemRemoved(int, HLConfigUdpListenPoint *item) override
    {
        watch(item, false, &HLRemoteUdpListenPointsConfigModel::onPointCfgChanged);
    }

private:
    QPointer<HLConfigRemoteUdpRecv> m_recv;
};

// The listen ports of the receiving column. In edit mode the selected port is announced, so the group list beside
// it shows that port's groups; a port that leaves the list stops being announced before it is destroyed. GUI
// thread only.
class HLRemoteUdpListenPointsConfigWidget : public HLRemoteUdpListConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpListenPointsConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpListenPointsConfigWidget() override;

    // Binds recv (not owned) and, in edit mode, selects its first port.
    void setConfig(HLConfigRemoteUdpRecv *recv, bool editEnabled);
    HLRemoteUdpListenPointsConfigModel *model() const { return m_model; }
    HLConfigUdpListenPoint *currentPoint() const { return m_current; }

    void retranslateUi() override;

signals:
    void selectedListenPointChanged(HLConfigUdpListenPoint *pt);

public slots:
    void addPoint();
    void remPoint();
    void cfgPoint();
    void updateUiState();
    void updateSelection();

protected:
    void addItem() override { addPoint(); }
    void removeItem() override { remPoint(); }
    void cfgItem() override { cfgPoint(); }

private:
    void onPointRemoved(HLConfigUdpListenPoint *pt);

    HLRemoteUdpListenPointsConfigModel *m_model;
    QPointer<HLConfigUdpListenPoint> m_current;
};

// The listen-port list of a receiving column; its tracker selects the operation's row after an undo or a redo.
HLRemoteUdpListConfigWidget *hlRemoteUdpListenPointsList(HLRemoteUdpRecvConfigWidget *column);
using HLRemoteUdpListenPointConfigOpBgFinishTracker =
    HLRemoteUdpRowOpBgFinishTracker<HLRemoteUdpRecvConfigOpBgFinishTracker, &hlRemoteUdpListenPointsList>;

// The receiving side's listen ports (each with its groups) as a value list of the list edits
// (hl/edit/hllistitemop.h).
struct HLRemoteUdpListenPointsKind
    : HLListValueKindOf<HLConfigRemoteUdpRecv, HLConfigUdpListenPoint, &HLRemoteUdpSwitches::recvOf,
                        &HLConfigRemoteUdpRecv::listenPoints, &HLConfigRemoteUdpRecv::insertListenPoint,
                        &HLConfigRemoteUdpRecv::removeListenPoint, HLRemoteUdpListenPointConfigOpBgFinishTracker>
{
    static constexpr const char *context = "HLRemoteUdpListenPointsConfigWidget";
    static constexpr const char *texts[] = {
        QT_TRANSLATE_NOOP("HLRemoteUdpListenPointsConfigWidget", "Add new listen port"),
        QT_TRANSLATE_NOOP("HLRemoteUdpListenPointsConfigWidget", "Remove listen port"),
        QT_TRANSLATE_NOOP("HLRemoteUdpListenPointsConfigWidget", "Change listen port parameters")};
};

using HLRemoteUdpListenPointConfigOp = HLListValueOp<HLRemoteUdpListenPointsKind>;
using HLRemoteUdpListenPointConfigOpAdd = HLListValueAddOp<HLRemoteUdpListenPointsKind>;
using HLRemoteUdpListenPointConfigOpRemove = HLListValueRemoveOp<HLRemoteUdpListenPointsKind>;
using HLRemoteUdpListenPointConfigOpChange = HLListValueChangeOp<HLRemoteUdpListenPointsKind>;

#endif // HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H
