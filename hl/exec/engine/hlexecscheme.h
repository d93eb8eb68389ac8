#ifndef HLEXECSCHEME_H
#define HLEXECSCHEME_H

#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/exec/engine/hlexecschemeobject.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <memory>

class HLBgTaskLauncher;
class HLConfig;
class HLConfigChannel;
class HLErrorStdTracker;
class HLEventChannel;
class HLEventDetector;
class HLExecAcqTracker;
class HLExecCtl;
class HLExecMode;
class HLExecSessionInfo;
class HLConfigFrameSelector;
class HLConfigProcChModule;
class HLFrameSelector;
class HLProcChModule;
class HLTimeResolver;
class HLChannelsDataSource;

// What creation builds and the later steps look up; lives while creation runs and as long as a receiver of
// createFinished keeps it. Applications may derive a richer context.
class HLExecSchemeCreateCtx
{
public:
    struct ChannelEntry
    {
        HLChannelDataConnector *connector = nullptr;
        int index = 0;
    };

    HLExecSchemeCreateCtx();
    virtual ~HLExecSchemeCreateCtx();

    // Keyed by the device configuration (opaque here).
    QHash<const QObject *, HLChannelsDataSource *> adcSources;
    HLChannelSourceBinding::ConnectorMap connectors;
    // Channel "ConfigKey" -> where its blocks come from.
    QHash<QString, std::shared_ptr<ChannelEntry>> channels;
    QHash<const HLConfigFrameSelector *, HLFrameSelector *> frameSelectors;
    QHash<const HLConfigProcChModule *, HLProcChModule *> procModules;
    // Event instance key -> the event's run-time channel.
    QHash<QString, HLEventChannel *> eventTargets;
    QHash<const QObject *, QObject *> extra;
};

Q_DECLARE_METATYPE(QSharedPointer<HLExecSchemeCreateCtx>)

// The run-time image of one script configuration: owns the run-time parts of a session, wires sources to
// consumers and drives them through start, finish and stop. Lives on the launcher's thread; every call
// below runs there.
class HLExecScheme : public QObject
{
    Q_OBJECT
public:
    explicit HLExecScheme(QObject *parent = nullptr);
    ~HLExecScheme() override;

    // Parent of run-time objects; the scheme itself.
    virtual QObject *objectsParent();
    // Builds one device's run-time context; true when built. Called during creation.
    virtual bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QObject *deviceConfig) = 0;
    virtual HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                            const QObject *deviceConfig) = 0;
    virtual HLChannelsDataSource *dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QObject *deviceConfig);
    virtual HLChannelsDataSource *cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QObject *deviceConfig);
    virtual HLChannelsDataSource *syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                  const QObject *deviceConfig);
    // Registers consumer (a copy of key) for the channel; false, registering nothing, when no source has it.
    // Any thread while the scheme and ctx live (the data views register from the GUI thread): the connector
    // takes its lock.
    virtual bool connectChannelConsumer(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &channelKey,
                                        const HLMapIndex &key, HLChannelDataConsumer *consumer);
    bool connectChannelConsumer(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const HLConfigChannel *channel,
                                const HLMapIndex &key, HLChannelDataConsumer *consumer);
    // Drops every registration of consumer from the connectors this scheme made, so that a consumer going away
    // before the scheme is never called again. Any thread while the scheme lives (also from a consumer call on
    // the scheme's thread): a delivery running on another thread is waited for, so once this returns the
    // consumer is neither in a call nor called again.
    void disconnectChannelConsumer(const HLChannelDataConsumer *consumer);
    // Makes the event's run-time channel follow target; false when the event has none.
    virtual bool connectEventTarget(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &eventKey,
                                    HLEventDetector *target);
    // Channel index of source provides channel; a later call for the same channel replaces the entry.
    virtual void addChannelSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const HLConfigChannel *channel,
                                  HLChannelsDataSource *source, int index);
    void addChannelSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QString &channelKey,
                          HLChannelsDataSource *source, int index);
    // The data-view run-time user interface, or null. Creation connects createFinished, started and stopped to
    // its slots init(HLExecScheme*, QSharedPointer<HLExecSchemeCreateCtx>, const HLConfig*),
    // start(HLExecScheme*, const HLExecSessionInfo*) and stop(HLExecScheme*).
    virtual QObject *execUi() = 0;
    virtual void start(HLExecSessionInfo *sessionInfo);

    // Builds the run-time graph of config: the objects' preCreate; device contexts and their sources, event
    // channels, frame selectors and processing modules (each in configuration order) with their channel
    // sources; the objects' create; the selectors' and modules' inputs; onConsumersConnected; the objects'
    // postCreate; onCreateFinished; createFinished. So a channel's consumers get its blocks in the order:
    // scheme objects, frame selectors, modules, what onConsumersConnected adds, the execution UI.
    void create(HLConfig *config, const HLExecMode &execMode, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    void create(HLConfig *config, const HLExecMode &execMode);

    // Appended to the object list (not owned; normally a child of the scheme).
    void addObject(HLExecSchemeObject *object);
    const QList<HLExecSchemeObject *> &objects() const { return m_objects; }

    const HLExecMode *execMode() const { return m_execMode; }
    HLExecSessionInfo *sessionInfo() const { return m_sessionInfo; }
    HLBgTaskLauncher *bgLauncher() const { return m_bgLauncher; }
    HLErrorStdTracker *errorTracker() const { return m_errorTracker; }
    // Sends the scheme's errors to tracker (not owned, outlives the scheme) instead of its own one; before create.
    void setErrorTracker(HLErrorStdTracker *tracker);
    HLExecCtl *ctl() const { return m_ctl; }
    HLExecAcqTracker *acqTracker() const { return m_acqTracker; }
    // The storage writer and the remote control; null until their folders provide them.
    HLExecSchemeObject *storage() const { return m_storage; }
    HLExecSchemeObject *remoteCtl() const { return m_remoteCtl; }

    HLTimeResolver *timeResolver() const;
    HLTimeResolver *execTimeResolver() const;
    HLTimeResolver *sessionTimeResolver() const;

public slots:
    virtual void stopRequest();
    virtual void stopWait();
    void finishRequest();
    void finishRequestAt(HLRelTime finishTime);
    void finishWait();

signals:
    void createFinished(HLExecScheme *scheme, QSharedPointer<HLExecSchemeCreateCtx> ctx, const HLConfig *hlcfg);
    void started(HLExecScheme *scheme, const HLExecSessionInfo *sessionInfo);
    void finishRequested(HLRelTime time);
    void stopped(HLExecScheme *scheme);

protected:
    // The hooks below run on the scheme's thread from create, start, stopRequest and stopWait.
    // After the consumers were wired.
    virtual void onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    // At the end of creation.
    virtual void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) = 0;
    // In start, before the objects start.
    virtual void onStart(HLExecSessionInfo *sessionInfo);
    // In stopRequest, before the objects finish.
    virtual void onStopRequest(HLExecSessionInfo *sessionInfo);
    // In stopWait, after the objects stopped.
    virtual void onStopWait(HLExecSessionInfo *sessionInfo);

    // Places for the storage writer and the remote control (joined to the object list when set).
    void setStorage(HLExecSchemeObject *storage);
    void setRemoteCtl(HLExecSchemeObject *remoteCtl);

private:
    void waitObjectsFinished();
    void connectExecUi();
    void createDeviceSources(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    void createEventChannels(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    QList<HLConfigFrameSelector *> createFrameSelectors(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                       HLConfig *config);
    QList<HLConfigProcChModule *> createProcModules(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                    HLConfig *config);

    const HLExecMode *m_execMode = nullptr;
    HLExecSessionInfo *m_sessionInfo = nullptr;
    HLBgTaskLauncher *m_bgLauncher;
    HLErrorStdTracker *m_errorTracker;
    HLExecCtl *m_ctl;
    HLExecAcqTracker *m_acqTracker;
    HLExecSchemeObject *m_storage = nullptr;
    HLExecSchemeObject *m_remoteCtl = nullptr;
    QList<HLExecSchemeObject *> m_objects;
    // Every connector addChannelSource made (children of objectsParent()).
    QList<QPointer<HLChannelDataConnector>> m_connectors;
};

#endif // HLEXECSCHEME_H
