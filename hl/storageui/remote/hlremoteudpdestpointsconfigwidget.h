#ifndef HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H
#define HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H

#include "hl/edit/tableparamsmodel.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

#include <QPointer>

#include <memory>

// The destinations of the sending side, one row per point in sending order: address, port, effective TTL and
// interface, all read-only. Follows the list's appends, removals and point changes. GUI thread only.
class HLRemoteUdpDestPointsConfigModel : public TableParamsModel<HLConfigUdpDestinationPoint>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpDestPointsConfigModel(QObject *parent = nullptr);
    ~HLRemoteUdpDestPointsConfigModel() override;

    // Shows send's points (not owned; null empties the table).
    void setConfig(HLConfigRemoteUdpSend *send);
    HLConfigRemoteUdpSend *config() const { return m_send; }
    // Null outside the rows.
    HLConfigUdpDestinationPoint *point(int row) const;

public slots:
    void addPoint(HLConfigUdpDestinationPoint *point);
    void removePoint(HLConfigUdpDestinationPoint *point);
    void onPointCfgChanged();

protected:
    void itemAdded(int row, HLConfigUdpDestinationPoint *item) override;
    void itemRemoved(int row, HLConfigUdpDestinationPoint *item) override;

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

// Selects the operation's row in the destination list after an undo or a redo.
class HLRemoteUdpDestPointConfigOpBgFinishTracker : public HLRemoteUdpSendConfigOpBgFinishTracker
{
public:
    explicit HLRemoteUdpDestPointConfigOpBgFinishTracker(int row)
        : m_row(row)
    {}
    HLModificationOpBgFinishTracker *clone() const override;

protected:
    void showInWidget(HLRemoteUdpSendConfigWidget *widget) override;

private:
    int m_row;
};

// The copies an operation keeps of points; they belong to the operation, what it inserts is a fresh copy.
class HLRemoteUdpDestPointsConfigOp : public HLRemoteUdpSendConfigOp
{
public:
    explicit HLRemoteUdpDestPointsConfigOp(int index);
    int index() const { return m_index; }

protected:
    // A copy owned by the operation; null stays null.
    HLConfigUdpDestinationPoint *keep(const HLConfigUdpDestinationPoint *point);
    // The configured point at the index, or null after recording the object-not-found error.
    HLConfigUdpDestinationPoint *pointAt(HLConfigRemoteUdpSend *send, AcqError &err) const;
    void insertCopy(HLConfigRemoteUdpSend *send, const HLConfigUdpDestinationPoint *point, AcqError &err) const;
    void removeAt(HLConfigRemoteUdpSend *send, AcqError &err) const;

    int m_index;

private:
    QObject m_copies;
};

class HLRemoteUdpDestPointsConfigOpAdd : public HLRemoteUdpDestPointsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigWidget)
public:
    HLRemoteUdpDestPointsConfigOpAdd(const HLConfigUdpDestinationPoint &point, int index);
    QString description() const override;

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    HLConfigUdpDestinationPoint *m_point;
};

class HLRemoteUdpDestPointsConfigOpRemove : public HLRemoteUdpDestPointsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigWidget)
public:
    HLRemoteUdpDestPointsConfigOpRemove(const HLConfigRemoteUdpSend *send, int index);
    QString description() const override;

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    HLConfigUdpDestinationPoint *m_point;
};

class HLRemoteUdpDestPointsConfigOpChange : public HLRemoteUdpDestPointsConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpDestPointsConfigWidget)
public:
    HLRemoteUdpDestPointsConfigOpChange(const HLConfigRemoteUdpSend *send, int index,
                                        const HLConfigUdpDestinationPoint &after);
    QString description() const override;

protected:
    void execSend(HLConfigRemoteUdpSend *send, AcqError &err) override;
    void undoSend(HLConfigRemoteUdpSend *send, AcqError &err) override;

private:
    HLConfigUdpDestinationPoint *m_before;
    HLConfigUdpDestinationPoint *m_after;
};

#endif // HLREMOTEUDPDESTPOINTSCONFIGWIDGET_H
