#ifndef HLVISNUMINDICATOR_H
#define HLVISNUMINDICATOR_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QPointer>

#include <memory>

class HLDataviewTextValueIndicator;
class HLEventSelector;
class HLExecMode;
class HLTimeValueIndicatorsDataProvider;
class HLVisNumIndicatorConfig;

// The numerical indicator at run time: a read-only field with the first channel of its input, in the default look
// or in the look of the selected active event. Built once per run from its configuration; GUI thread.
class HLVisNumIndicator : public HLDataviewVisualElement, public HLDataviewTimeElement
{
public:
    HLVisNumIndicator(const HLVisNumIndicatorConfig &config, const HLExecMode &mode);
    ~HLVisNumIndicator() override;

    HLDataviewTextValueIndicator *field() const;
    // Null when no event look is configured.
    HLEventSelector *selector() const;
    HLTimeValueIndicatorsDataProvider *provider() const { return m_provider.get(); }

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    // Clears the text; the selected look stays.
    void setSession(const HLExecSessionInfo *session) override;
    void cleanup() override;
    QWidget *widget() override;
    void setTimeInterval(const HLRelTimeInterval &interval) override;

private:
    // Takes every consumer out of the scheme.
    void disconnect();

    QPointer<HLDataviewTextValueIndicator> m_field;
    QPointer<HLEventSelector> m_selector; // a child of the field
    std::unique_ptr<HLTimeValueIndicatorsDataProvider> m_provider;
};

#endif // HLVISNUMINDICATOR_H
