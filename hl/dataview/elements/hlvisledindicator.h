#ifndef HLVISLEDINDICATOR_H
#define HLVISLEDINDICATOR_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/views/hltimedataprovider.h"

#include <QPointer>

#include <memory>

class HLExecMode;
class HLVisLedIndicatorConfig;
class QLedIndicator;

// The LED indicator at run time: a lamp lit by the first channel of its input at the time its data view mode picks,
// at most once per refresh interval while acquiring (the newest value held back follows). Built once per run from
// its configuration; GUI thread.
class HLVisLedIndicator : public HLDataviewVisualElement, public HLDataviewTimeElement, public HLTimeValueIndicator
{
public:
    HLVisLedIndicator(const HLVisLedIndicatorConfig &config, const HLExecMode &mode);
    ~HLVisLedIndicator() override;

    QLedIndicator *lamp() const;
    HLTimeValueIndicatorsDataProvider *provider() const { return m_provider.get(); }
    // Whether value lights the lamp: a true bool, a non-zero integer, a real or a time in seconds that is not 0
    // once truncated toward zero; NaN, none and any other kind leave it dark.
    static bool isLit(const HLChannelDataValue &value);

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    // Darkens the lamp; the first value of the session shows at once.
    void setSession(const HLExecSessionInfo *session) override;
    void cleanup() override;
    QWidget *widget() override;
    void setTimeInterval(const HLRelTimeInterval &interval) override;

    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    void clearValue(const HLMapIndex &index) override;

private:
    QPointer<QLedIndicator> m_lamp;
    QPointer<HLRefreshedIntervalTimeValueIndicatorProxy> m_limiter; // a child of the lamp
    std::unique_ptr<HLTimeValueIndicatorsDataProvider> m_provider;
};

#endif // HLVISLEDINDICATOR_H
