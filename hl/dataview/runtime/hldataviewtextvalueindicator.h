#ifndef HLDATAVIEWTEXTVALUEINDICATOR_H
#define HLDATAVIEWTEXTVALUEINDICATOR_H

#include "hl/exec/views/hltimedataprovider.h"

#include <QLineEdit>

#include <memory>
#include <vector>

class HLConfigChannel;
class HLConfigTextValueIndicatorAppear;
class HLConfigTimeOptionalLen;
class HLDataDisplayFormat;
class HLExecMode;

// One look of a text value indicator: its style sheet and, when made for a channel, the format of its values.
struct HLDataviewTextAppearVariant
{
    QString styleSheet;
    std::unique_ptr<HLDataDisplayFormat> format;
};

// The read-only field that shows a channel's value in the current look (the default one or a variant an
// event selects). Values reach it through its refresh proxy, at most one per refresh interval while
// acquiring. GUI thread.
class HLDataviewTextValueIndicator : public QLineEdit, public HLTimeValueIndicator
{
    Q_OBJECT
public:
    explicit HLDataviewTextValueIndicator(QWidget *parent = nullptr);
    ~HLDataviewTextValueIndicator() override;

    // Appends a variant of appear (with its value format for channel, when given).
    void addAppearVariant(const HLConfigTextValueIndicatorAppear &appear, const HLConfigChannel *channel);
    // The default look, shown at once; with a channel the field registers at provider for its values, limited to
    // one per refresh interval in acquisition mode when the interval is enabled.
    void setDefaultAppear(const HLExecMode &mode, const HLConfigTimeOptionalLen &refresh,
                          const HLConfigTextValueIndicatorAppear &appear, HLTimeValueIndicatorsDataProvider *provider,
                          const HLConfigChannel *channel);
    // Forgets when the last value was passed on.
    void restartRefresh();

    int variantCount() const { return int(m_variants.size()); }
    const HLDataviewTextAppearVariant *currentVariant() const { return m_current; }
    const HLDataviewTextAppearVariant *defaultVariant() const { return m_default.get(); }
    HLRefreshedIntervalTimeValueIndicatorProxy *proxy() const { return m_proxy; }

    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    void clearValue(const HLMapIndex &index) override;

public slots:
    // Below 0 the default look, otherwise that variant; its style applies at once, the text with the next
    // value. An index beyond the variants is ignored.
    void selectAppearVariant(int idx);

private:
    static std::unique_ptr<HLDataviewTextAppearVariant> makeVariant(const HLConfigTextValueIndicatorAppear &appear,
                                                                    const HLConfigChannel *channel);
    void apply(const HLDataviewTextAppearVariant *variant);

    HLRefreshedIntervalTimeValueIndicatorProxy *m_proxy;
    const HLDataviewTextAppearVariant *m_current = nullptr;
    std::unique_ptr<HLDataviewTextAppearVariant> m_default;
    std::vector<std::unique_ptr<HLDataviewTextAppearVariant>> m_variants;
};

#endif // HLDATAVIEWTEXTVALUEINDICATOR_H
