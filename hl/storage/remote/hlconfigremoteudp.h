#ifndef HLCONFIGREMOTEUDP_H
#define HLCONFIGREMOTEUDP_H

#include "hl/config/hlconfigmodule.h"
#include "hl/core/hlownedlist.h"

#include <QHostAddress>
#include <QList>

class HLConfigNetworkIface;
class HLConfigRemoteUdp;

// Lists below own their items: an item handed to insert* becomes the container's, is announced by the append
// signal and follows the container's `modified`; a removed item is announced, then deleted through the event
// loop (deleteLater), so slots of the removed signal, queued ones too, may still read it. Main thread only.

// Where the start and stop commands go: a UDP port and address (unicast, broadcast or multicast), the time to
// live for each kind of address and the local interface to send from.
class HLConfigUdpDestinationPoint : public HLConfigObject
{
    Q_OBJECT
public:
    static constexpr int defaultPort = 54545;
    static constexpr int defaultMcastTtl = 1;
    static constexpr int defaultUcastTtl = 64;

    explicit HLConfigUdpDestinationPoint(HLConfig *root, QObject *parent = nullptr);
    HLConfigUdpDestinationPoint(const HLConfigUdpDestinationPoint &other, QObject *parent = nullptr);
    ~HLConfigUdpDestinationPoint() override;

    // Nothing when equal; else every value is copied and `modified` comes once.
    HLConfigUdpDestinationPoint &operator=(const HLConfigUdpDestinationPoint &other);
    bool operator==(const HLConfigUdpDestinationPoint &other) const;
    bool operator!=(const HLConfigUdpDestinationPoint &other) const { return !(*this == other); }

    int port() const { return m_port; }
    void setPort(int port);
    const QHostAddress &ipAddr() const { return m_ipAddr; }
    void setIpAddr(const QHostAddress &addr);
    int mcastTtl() const { return m_mcastTtl; }
    int ucastTtl() const { return m_ucastTtl; }
    // The multicast TTL for a multicast address, else the unicast one.
    int ttl() const;
    // Stores into the TTL ttl() reads (256 and more become 255); the other one keeps its value.
    void setTtl(int ttl);
    HLConfigNetworkIface *netIface() const { return m_netIface; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    int m_port = defaultPort;
    QHostAddress m_ipAddr{QHostAddress::Broadcast};
    int m_mcastTtl = defaultMcastTtl;
    int m_ucastTtl = defaultUcastTtl;
    HLConfigNetworkIface *m_netIface;
};

// A multicast group joined on a listen port, on a chosen interface or the system's default one.
class HLConfigUdpMcastGroup : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigUdpMcastGroup(HLConfig *root, QObject *parent = nullptr);
    HLConfigUdpMcastGroup(const HLConfigUdpMcastGroup &other, QObject *parent = nullptr);
    ~HLConfigUdpMcastGroup() override;

    // Copies (and reports `modified`) unless other is this very group.
    HLConfigUdpMcastGroup &operator=(const HLConfigUdpMcastGroup &other);
    bool operator==(const HLConfigUdpMcastGroup &other) const;
    bool operator!=(const HLConfigUdpMcastGroup &other) const { return !(*this == other); }

    const QHostAddress &ipAddr() const { return m_ipAddr; }
    void setIpAddr(const QHostAddress &addr);
    HLConfigNetworkIface *netIface() const { return m_netIface; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    QHostAddress m_ipAddr;
    HLConfigNetworkIface *m_netIface;
};

// A UDP port on which commands are received, with the multicast groups joined on it.
class HLConfigUdpListenPoint : public HLConfigObject
{
    Q_OBJECT
public:
    static constexpr int defaultPort = 45454;

    explicit HLConfigUdpListenPoint(HLConfig *root, QObject *parent = nullptr);
    HLConfigUdpListenPoint(const HLConfigUdpListenPoint &other, QObject *parent = nullptr);
    ~HLConfigUdpListenPoint() override;

    // Unless other is this very point: the groups are cleared, the port and copies of other's groups taken.
    HLConfigUdpListenPoint &operator=(const HLConfigUdpListenPoint &other);
    bool operator!=(const HLConfigUdpListenPoint &other) const;

    int port() const { return m_port; }
    void setPort(int port);
    const QList<HLConfigUdpMcastGroup *> &mcastGroups() const { return m_mcastGroups.items(); }
    // Takes group; a negative index appends.
    void insertMcastGroup(HLConfigUdpMcastGroup *group, int index);
    // index must lie in the list.
    void removeMcastGroup(int index);
    // Empties the list, emits mcastGroupListCleared, then lets the groups go; not a modification of its own.
    void clearMcastGroups();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void mcastGroupAppend(HLConfigUdpMcastGroup *group);
    void mcastGroupRemoved(HLConfigUdpMcastGroup *group);
    void mcastGroupListCleared();

private:
    int m_port = defaultPort;
    HLOwnedList<HLConfigUdpMcastGroup> m_mcastGroups{HLOwnedList<HLConfigUdpMcastGroup>::Owns};
};

// The sending side: whether commands are sent, which ones, and where.
class HLConfigRemoteUdpSend : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigRemoteUdpSend(HLConfigRemoteUdp *module);
    ~HLConfigRemoteUdpSend() override;

    HLConfigRemoteUdp *module() const { return m_module; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool wrStartCmdEnabled() const { return m_wrStartCmdEn; }
    void setWrStartCmdEnabled(bool enabled);
    bool wrStopCmdEnabled() const { return m_wrStopCmdEn; }
    void setWrStopCmdEnabled(bool enabled);
    // In sending order.
    const QList<HLConfigUdpDestinationPoint *> &destPoints() const { return m_destPoints.items(); }
    // Takes point; a negative index appends.
    void insertDestPoint(HLConfigUdpDestinationPoint *point, int index);
    // index must lie in the list.
    void removeDestPoint(int index);
    // Every point goes, each announced as removed.
    void clearDestPoints();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void destPointAppend(HLConfigUdpDestinationPoint *pt);
    void destPointRemoved(HLConfigUdpDestinationPoint *pt);

private:
    HLConfigRemoteUdp *m_module;
    bool m_enabled = false;
    bool m_wrStartCmdEn = false;
    bool m_wrStopCmdEn = false;
    HLOwnedList<HLConfigUdpDestinationPoint> m_destPoints{HLOwnedList<HLConfigUdpDestinationPoint>::Owns};
};

// The receiving side: whether commands are received and on which ports.
class HLConfigRemoteUdpRecv : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigRemoteUdpRecv(HLConfigRemoteUdp *module);
    ~HLConfigRemoteUdpRecv() override;

    HLConfigRemoteUdp *module() const { return m_module; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QList<HLConfigUdpListenPoint *> listenPoints() const { return m_listenPoints.items(); }
    // Takes point; a negative index appends.
    void insertListenPoint(HLConfigUdpListenPoint *point, int index);
    // index must lie in the list.
    void removeListenPoint(int index);
    // Every point goes, each announced as removed.
    void clearListenPoints();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void listenPointAppend(HLConfigUdpListenPoint *pt);
    void listenPointRemoved(HLConfigUdpListenPoint *pt);

private:
    HLConfigRemoteUdp *m_module;
    bool m_enabled = false;
    HLOwnedList<HLConfigUdpListenPoint> m_listenPoints{HLOwnedList<HLConfigUdpListenPoint>::Owns};
};

// The remote-control settings of a script, module "ConfigRemoteUdpCtl": {"Recv", "Send"}. The run time reads
// them when a scheme is built; nothing here touches the network.
class HLConfigRemoteUdp : public HLConfigModuleObject
{
    Q_OBJECT
public:
    explicit HLConfigRemoteUdp(HLConfig *root);
    ~HLConfigRemoteUdp() override;

    static HLConfigRemoteUdp *fromRoot(const HLConfig *root);

    QString moduleName() const override;
    // Drops every destination and listen point; the enable flags stay.
    void reset() override;

    HLConfigRemoteUdpRecv *recv() const { return m_recv; }
    HLConfigRemoteUdpSend *send() const { return m_send; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigRemoteUdpRecv *m_recv;
    HLConfigRemoteUdpSend *m_send;
};

#endif // HLCONFIGREMOTEUDP_H
