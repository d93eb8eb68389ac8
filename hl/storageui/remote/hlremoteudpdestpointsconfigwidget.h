#ifndef HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H
#define HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H

#include "hl/edit/hllistitemop.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

// The destinations of the sending side, one row per point in sending order: address, port, effective TTL and
// interface, all read-only. Follows the list's appends, removals and point changes. GUI thread only.
class HLRemoteUdpDestPointsConfigModel : public HLRemoteUdpListModel<HLConfigUdpDestinationPoint>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpDestPointsConfigModel(QObject *parent = nullptr);

    // Shows send's points (not owned; null empties the table).
    void setConfig(HLConfigRemoteUdpSend *send);
    HLConfigRemoteUdpSend *config() const { return m_send; }
    // Null outside the rows.
    HLConfigUdpDestinationPoint *point(int row) const { return itemAt(row); }

public slots:
    void addPoint(HLConfigUdpDestinationPoint *point);
    void removePoint(HLConfigUdpDestinationPoint *point) { showRemoved(point); }
    void onPointCfgChanged() { showChanged(); }

protected:
    void itemAdded(int, HLConfigUdpDestinationPoint *item) override
    {
        watch(item, true, &HLRemoteUdpDestPointsConfigModel::onPointCfgChanged);
    }
    void itemRemoved(int, HLConfigUdpDestinationPoint *item) override
    {
        watch(item, false, &HLRemoteUdpDestPointsConfigModel::onPointCfgChanged);
    }

private:
    QPointer<HLConfigRemoteUdpSend> m_send;
};

// The list of destinations of the sending column: add inserts after the selected row (or appends), change edits
// the selected point in a dialog, remove asks nothing. Every change is one operation. GUI thread only.
class HLRemoteUdpDestPointsConfigWidget : public HLRemoteUdpListConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpDestPointsConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpDestPointsConfigWidget() override;

    // Binds send (not owned); without edit the table only shows.
    void setConfig(HLConfigRemoteUdpSend *send, bool editEnabled);
    HLRemoteUdpDestPointsConfigModel *model() const { return m_model; }

    void retranslateUi() override;

public slots:
    void addDestPoint();
    void remDestPoint();
    void cfgDestPoint();
    void updateUiState();

protected:
    void addItem() override { addDestPoint(); }
    void removeItem() override { remDestPoint(); }
    void cfgItem() override { cfgDestPoint(); }

private:
    HLRemoteUdpDestPointsConfigModel *m_model;
};

// The destination list of a sending column; its tracker selects the operation's row after an undo or a redo.
HLRemoteUdpListConfigWidget *hlRemoteUdpDestPointsList(HLRemoteUdpSendConfigWidget *column);
using HLRemoteUdpDestPointConfigOpBgFinishTracker =
    HLRemoteUdpRowOpBgFinishTracker<HLRemoteUdpSendConfigOpBgFinishTracker, &hlRemoteUdpDestPointsList>;

// The sending side's destinations as a value list of the list edits (hl/edit/hllistitemop.h).
struct HLRemoteUdpDestPointsKind
    : HLListValueKindOf<HLConfigRemoteUdpSend, HLConfigUdpDestinationPoint, &HLRemoteUdpSwitches::sendOf,
                        &HLConfigRemoteUdpSend::destPoints, &HLConfigRemoteUdpSend::insertDestPoint,
                        &HLConfigRemoteUdpSend::removeDestPoint, HLRemoteUdpDestPointConfigOpBgFinishTracker>
{
    static constexpr const char *context = "HLRemoteUdpDestPointsConfigWidget";
    static constexpr const char *texts[] = {
        QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigWidget", "Add new UDP commands destination point"),
        QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigWidget", "Remove UDP commands destination point"),
        QT_TRANSLATE_NOOP("HLRemoteUdpDestPointsConfigWidget", "Change UDP commands destination point parameters")};
};

using HLRemoteUdpDestPointsConfigOp = HLListValueOp<HLRemoteUdpDestPointsKind>;
using HLRemoteUdpDestPointsConfigOpAdd = HLListValueAddOp<HLRemoteUdpDestPointsKind>;
using HLRemoteUdpDestPointsConfigOpRemove = HLListValueRemoveOp<HLRemoteUdpDestPointsKind>;
using HLRemoteUdpDestPointsConfigOpChange = HLListValueChangeOp<HLRemoteUdpDestPointsKind>;

#endif // HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H
