#ifndef HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H
#define HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H

#include "hl/edit/tableparamsmodel.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudpctlconfigop.h"
#include "hl/storageui/remote/hlremoteudplistconfigwidget.h"

#include <QPointer>

// The listen ports of the receiving side, one read-only row ("Port") per point. GUI thread only.
class HLRemoteUdpListenPointsConfigModel : public TableParamsModel<HLConfigUdpListenPoint>
{
    Q_OBJECT
public:
    explicit HLRemoteUdpListenPointsConfigModel(QObject *parent = nullptr);
    ~HLRemoteUdpListenPointsConfigModel() override;

    // Shows recv's points (not owned; null empties the table).
    void setConfig(HLConfigRemoteUdpRecv *recv);
    HLConfigRemoteUdpRecv *config() const { return m_recv; }
    // Null outside the rows.
    HLConfigUdpListenPoint *point(int row) const;

public slots:
    void addPoint(HLConfigUdpListenPoint *pt);
    void removePoint(HLConfigUdpListenPoint *pt);
    void onPointCfgChanged();

protected:
    void itemAdded(int row, HLConfigUdpListenPoint *item) override;
    void itemRemoved(int row, HLConfigUdpListenPoint *item) override;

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

// Selects the operation's row in the listen-port list after an undo or a redo.
class HLRemoteUdpListenPointConfigOpBgFinishTracker : public HLRemoteUdpRecvConfigOpBgFinishTracker
{
public:
    explicit HLRemoteUdpListenPointConfigOpBgFinishTracker(int row)
        : m_row(row)
    {}
    HLModificationOpBgFinishTracker *clone() const override;

protected:
    void showInWidget(HLRemoteUdpRecvConfigWidget *widget) override;

private:
    int m_row;
};

// The copies an operation keeps of listen points (with their groups); what it inserts is a fresh copy.
class HLRemoteUdpListenPointConfigOp : public HLRemoteUdpRecvConfigOp
{
public:
    explicit HLRemoteUdpListenPointConfigOp(int index);
    int index() const { return m_index; }

protected:
    HLConfigUdpListenPoint *keep(const HLConfigUdpListenPoint *point);
    // The configured point at the index, or null after recording the object-not-found error.
    HLConfigUdpListenPoint *pointAt(HLConfigRemoteUdpRecv *recv, AcqError &err) const;
    void insertCopy(HLConfigRemoteUdpRecv *recv, const HLConfigUdpListenPoint *point, AcqError &err) const;
    void removeAt(HLConfigRemoteUdpRecv *recv, AcqError &err) const;

    int m_index;

private:
    QObject m_copies;
};

class HLRemoteUdpListenPointConfigOpAdd : public HLRemoteUdpListenPointConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpListenPointsConfigWidget)
public:
    HLRemoteUdpListenPointConfigOpAdd(const HLConfigUdpListenPoint &point, int index);
    QString description() const override;

protected:
    void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;

private:
    HLConfigUdpListenPoint *m_point;
};

class HLRemoteUdpListenPointConfigOpRemove : public HLRemoteUdpListenPointConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpListenPointsConfigWidget)
public:
    HLRemoteUdpListenPointConfigOpRemove(const HLConfigRemoteUdpRecv *recv, int index);
    QString description() const override;

protected:
    void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;

private:
    HLConfigUdpListenPoint *m_point;
};

class HLRemoteUdpListenPointConfigOpChange : public HLRemoteUdpListenPointConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLRemoteUdpListenPointsConfigWidget)
public:
    HLRemoteUdpListenPointConfigOpChange(const HLConfigRemoteUdpRecv *recv, int index,
                                         const HLConfigUdpListenPoint &after);
    QString description() const override;

protected:
    void execRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;
    void undoRecv(HLConfigRemoteUdpRecv *recv, AcqError &err) override;

private:
    HLConfigUdpListenPoint *m_before;
    HLConfigUdpListenPoint *m_after;
};

#endif // HLREMOTEUDPLISTENPOINTSCONFIGWIDGET_H
