/*
 * Provides the two kinds of run as shared constant objects of one private class, which differ only
 * in their id, their name and whether they are recorded.
 */
#include "app/experiment/axwexperimentmode.h"

#include <QCoreApplication>

namespace {
class AXWExperimentModeExec final : public AXWExperimentMode
{
public:
    // Keeps the pointers without copying the text, so both strings must live as long as the mode;
    // the callers below pass literals.
    AXWExperimentModeExec(const char *id, const char *name, bool recorded)
        : m_id(id)
        , m_name(name)
        , m_recorded(recorded)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    // Translated at each call, so a language change shows the next time the name is asked for.
    QString displayName() const override { return QCoreApplication::translate("AXWExperimentExecution", m_name); }
    bool storageEnabled() const override { return m_recorded; }
    bool createsExperiment() const override { return m_recorded; }

private:
    const char *m_id;
    const char *m_name;
    bool m_recorded;
};
} // namespace

AXWExperimentMode::~AXWExperimentMode() = default;

const AXWExperimentMode &AXWExperimentMode::execMode()
{
    static const AXWExperimentModeExec mode("experimentExec", QT_TRANSLATE_NOOP("AXWExperimentExecution", "Experiment"),
                                            true);
    return mode;
}

const AXWExperimentMode &AXWExperimentMode::previewMode()
{
    static const AXWExperimentModeExec mode("preview", QT_TRANSLATE_NOOP("AXWExperimentExecution", "Preview"), false);
    return mode;
}
