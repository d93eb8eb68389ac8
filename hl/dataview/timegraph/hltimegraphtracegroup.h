#ifndef HLTIMEGRAPHTRACEGROUP_H
#define HLTIMEGRAPHTRACEGROUP_H

#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/widgets/hlsharedaction.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <memory>

class HLDataviewExecUI;
class HLTimeGraphTraceGroupConfig;
class HLTimeGraphTraceGroupState;
class QAction;

// "Trace cursor graph values" (Ctrl+Shift+T, application-wide), checkable; one action for every trace group.
class HLTimeGraphTraceAction : public HLSharedAction
{
    Q_OBJECT
public:
    static HLTimeGraphTraceAction &instance();

protected:
    void initAction(QAction *action) override;
    QString actionText() const override;

private:
    HLTimeGraphTraceAction() = default;
};

// "View plot user items..." of every trace group.
class HLTimeGraphUserItemsViewSharedAction : public HLSharedAction
{
    Q_OBJECT
public:
    static HLTimeGraphUserItemsViewSharedAction &instance();

protected:
    void initAction(QAction *) override {}
    QString actionText() const override;

private:
    HLTimeGraphUserItemsViewSharedAction() = default;
};

// Time graphs whose cursors move together: tracing on, the mouse over one member plot shows a cursor at that time
// on every member. It owns the group's markers and measurements, kept in the run-time state of ui under
// "TraceGroupState". Owned by the run time (a shared object; a graph without a configured group makes a private
// one). GUI thread only.
class HLTimeGraphTraceGroup : public QObject,
                              public HLDataviewSharedObject,
                              public HLDataviewItemStateObject,
                              public HLTimeGraphMouseTracker
{
    Q_OBJECT
public:
    // ref: invalid for a private group, which no other graph finds; its state takes a new id in every run. ui may
    // be null (no state kept).
    HLTimeGraphTraceGroup(const HLDataviewSharedObjectRef &ref, const QString &name, HLDataviewExecUI *ui,
                          const HLTimeGraphTraceGroupConfig *config = nullptr);
    HLTimeGraphTraceGroup(const HLTimeGraphTraceGroupConfig &config, HLDataviewExecUI *ui);
    ~HLTimeGraphTraceGroup() override;

    HLTimeGraphTraceGroupState *state() const { return m_state.get(); }
    HLDataviewItemState *loadTarget() override;
    HLDataviewItemState *saveSource() override;
    QAction *userItemsAction() const { return m_userItemsAction.data(); }

    void addPlot(HLTimeGraphPlot *plot);
    QList<HLTimeGraphPlot *> plots() const;
    QList<QAction *> actionsFor(HLTimeGraphPlot *plot) const;
    QAction *traceAction() const { return m_traceAction.data(); }
    bool isTraceOn() const { return m_traceOn; }
    bool cursorsShown() const { return m_cursorsShown; }
    HLTimeGraphPlot *currentPlot() const { return m_currentPlot.data(); }
    // The plot a shared action (every group hears it) is for in this group: the plot whose menu is open when it is
    // one of this group's, none when it is another's; without a menu the current plot, with mouseInside only while
    // the mouse is over it (a current plot stays after the mouse left).
    HLTimeGraphPlot *sharedActionPlot(bool mouseInside) const;

    void mouseEnter(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos) override;
    void mouseMove(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos) override;
    void mouseLeave(HLTimeGraphPlot *plot) override;
    void mouseEvent(HLTimeGraphPlot *plot, QMouseEvent *event, const HLTimeGraphTracePos &pos) override;
    void retranslate() override;

public slots:
    void onTraceAction();
    void viewUserItems();

private:
    void showCursors(const HLTimeGraphTracePos &pos);
    void hideCursors();
    void moveCursors(const HLTimeGraphTracePos &pos);

    QList<QPointer<HLTimeGraphPlot>> m_plots;
    std::unique_ptr<HLTimeGraphTraceGroupState> m_state;
    QSharedPointer<QAction> m_traceAction;
    QSharedPointer<QAction> m_userItemsAction;
    bool m_traceAvailable = true;
    bool m_traceOn = false;
    bool m_cursorsShown = false;
    QPointer<HLTimeGraphPlot> m_currentPlot;
    HLTimeGraphTracePos m_position;
};

#endif // HLTIMEGRAPHTRACEGROUP_H
