/*
 * Gives the scheme a storage part and a UDP remote control, created as its children, and keeps the
 * configuration and UI it was handed.
 */
#include "app/recording/axwexecscheme.h"

#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/remote/hlremoteudpctl.h"

AXWExecScheme::AXWExecScheme(QObject *parent, AXWExperimentConfig *config, HLDataviewExecUI *ui)
    : HLExecScheme(parent)
    , m_config(config)
    , m_ui(ui)
{
    setStorage(new HLStorage(this));
    setRemoteCtl(new HLRemoteUdpCtl(this));
}

AXWExecScheme::~AXWExecScheme() = default;

QObject *AXWExecScheme::execUi()
{
    // The conversion to QObject needs the full HLDataviewExecUI type, hence its include.
    return m_ui;
}

void AXWExecScheme::onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) {}
