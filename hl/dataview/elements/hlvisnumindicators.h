#ifndef HLVISNUMINDICATORS_H
#define HLVISNUMINDICATORS_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class HLDataviewGroupBox;
class HLDataviewTextValueIndicator;
class HLExecMode;
class HLTimeValueIndicatorsDataProvider;
class HLVisNumIndicatorsConfig;
class QGridLayout;
class QLabel;

// The panel's widget: the titled group box with the grid of captions and indicators, and one data provider per
// distinct data view mode (kind and interpolation). Built once from the configuration; GUI thread.
class HLVisNumIndicatorsWidget : public QWidget
{
    Q_OBJECT
public:
    struct Cell
    {
        QLabel *caption;
        HLDataviewTextValueIndicator *indicator;
    };

    HLVisNumIndicatorsWidget(const HLVisNumIndicatorsConfig &config, const HLExecMode &mode, QWidget *parent = nullptr);
    // Runs cleanup first.
    ~HLVisNumIndicatorsWidget() override;

    HLDataviewGroupBox *group() const { return m_group; }
    QGridLayout *grid() const { return m_grid; }
    const std::vector<Cell> &cells() const { return m_cells; }
    const QList<HLTimeValueIndicatorsDataProvider *> &providers() const { return m_providers; }

    // Deletes the providers (their consumers leave the scheme) and forgets the cells.
    void cleanup();

private:
    HLDataviewGroupBox *m_group;
    QGridLayout *m_grid;
    QList<HLTimeValueIndicatorsDataProvider *> m_providers;
    std::vector<Cell> m_cells;
};

// The numerical indicators panel at run time.
class HLVisNumIndicators : public HLDataviewVisualElement, public HLDataviewTimeElement
{
public:
    HLVisNumIndicators(const HLVisNumIndicatorsConfig &config, const HLExecMode &mode);
    ~HLVisNumIndicators() override;

    HLVisNumIndicatorsWidget *panel() const { return m_widget; }

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    // Clears every indicator; the next value shows at once.
    void setSession(const HLExecSessionInfo *session) override;
    void cleanup() override;
    QWidget *widget() override;
    void setTimeInterval(const HLRelTimeInterval &interval) override;

private:
    QPointer<HLVisNumIndicatorsWidget> m_widget;
};

#endif // HLVISNUMINDICATORS_H
