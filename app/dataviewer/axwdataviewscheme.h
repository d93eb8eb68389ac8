#ifndef AXWDATAVIEWSCHEME_H
#define AXWDATAVIEWSCHEME_H

#include "app/recording/axwexecscheme.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlstoragedatareader.h"

class HLStorage;

// The scheme of the data viewer: the recorded channels of a session read back from its storage directory, no
// device opened. It lives in the GUI thread, so its signals reach the data views directly. Answers the data
// export for the session it was started with.
class AXWDataViewScheme : public AXWExecScheme, public HLDataExportStoredData
{
    Q_OBJECT
public:
    // Builds the scheme of config's configuration for viewing stored data; config and ui outlive it.
    AXWDataViewScheme(QObject *parent, AXWExperimentConfig *config, HLDataviewExecUI *ui);
    ~AXWDataViewScheme() override;

    // Every stored channel by its channel key, as the creation found them.
    const HLStorageSourceTable &channels() const { return m_channels; }
    HLStorage *storageMember() const;

    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const QObject *deviceConfig) override;
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                    const QObject *deviceConfig) override;
    HLChannelsDataSource *dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                    const QObject *deviceConfig) override;
    HLChannelsDataSource *cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                     const QObject *deviceConfig) override;
    HLChannelsDataSource *syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                          const QObject *deviceConfig) override;

    HLRelTime totalTime() const override;
    HLBgTaskLauncher *taskLauncher() const override;
    const HLTimeResolver *timeResolver() const override;

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;

private:
    HLStorageSourceTable m_channels;
};

#endif // AXWDATAVIEWSCHEME_H
