#ifndef AXWEXECSCHEME_H
#define AXWEXECSCHEME_H

#include "hl/exec/engine/hlexecscheme.h"

class AXWExperimentConfig;
class HLDataviewExecUI;

// The execution scheme of the modes that run data views: installs the storage part and the UDP remote control and
// hands the scheme's life to the data-view run time. Subclasses accept devices and give
// their sources. Lives on the thread that creates it.
class AXWExecScheme : public HLExecScheme
{
    Q_OBJECT
public:
    // config and ui are not owned and outlive the scheme.
    AXWExecScheme(QObject *parent, AXWExperimentConfig *config, HLDataviewExecUI *ui);
    ~AXWExecScheme() override;

    AXWExperimentConfig *config() const { return m_config; }
    QObject *execUi() override;

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;

private:
    AXWExperimentConfig *m_config;
    HLDataviewExecUI *m_ui;
};

#endif // AXWEXECSCHEME_H
