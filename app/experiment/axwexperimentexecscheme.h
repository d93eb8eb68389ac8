#ifndef AXWEXPERIMENTEXECSCHEME_H
#define AXWEXPERIMENTEXECSCHEME_H

#include "app/recording/axwexecscheme.h"
#include "hl/storage/hlstoragestoredreader.h"

#include <QHash>
#include <QList>

class HLErrorStdTracker;
class HLExecDeviceCtx;

// The creation context of an experiment's scheme: the stored sources of the storage part and the device
// contexts by device configuration.
class AXWExperimentExecSchemeCtx : public HLStorageSchemeCreateCtx
{
public:
    QHash<const QObject *, HLExecDeviceCtx *> deviceCtxs;
};

// The scheme of one experiment run: a device context per configured device, whose sources feed the channels.
// Built by its constructor on the launcher's thread, where it lives and runs.
class AXWExperimentExecScheme : public AXWExecScheme
{
    Q_OBJECT
public:
    // Builds the run-time scheme of config's configuration for acquisition; errors go to errorTracker.
    AXWExperimentExecScheme(QObject *parent, AXWExperimentConfig *config, HLDataviewExecUI *ui,
                            HLErrorStdTracker *errorTracker);
    ~AXWExperimentExecScheme() override;

    // In the hash's order: the order among devices is not the configuration's.
    QList<HLExecDeviceCtx *> deviceContexts() const;

    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QObject *deviceConfig) override;
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                    const QObject *deviceConfig) override;
    HLChannelsDataSource *dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                    const QObject *deviceConfig) override;
    HLChannelsDataSource *cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                     const QObject *deviceConfig) override;
    HLChannelsDataSource *syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                          const QObject *deviceConfig) override;

protected:
    void onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    void onStart(HLExecSessionInfo *sessionInfo) override;

private:
    QHash<const QObject *, HLExecDeviceCtx *> m_devices;
};

#endif // AXWEXPERIMENTEXECSCHEME_H
