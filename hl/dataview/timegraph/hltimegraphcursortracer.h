#ifndef HLTIMEGRAPHCURSORTRACER_H
#define HLTIMEGRAPHCURSORTRACER_H

#include "hl/dataview/timegraph/hltimegraphmousectl.h"

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class HLConfigGraphCursorAppear;
class HLDataviewExecUI;
class HLTimeGraphConfig;
class HLTimeGraphCursor;
class HLTimeGraphPlot;
class HLTimeGraphReplotNotifyItem;
class HLTimeGraphTraceGroup;
class QAction;

// A plot's part in its trace group: shows, moves and removes the plot's cursor when the group says so. The group
// is the shared one the graph's tracer names, else a private one named after the graph, handed to ui (kept by the
// tracer without one). GUI thread only.
class HLTimeGraphCursorTracer : public QObject
{
    Q_OBJECT
public:
    HLTimeGraphCursorTracer(HLTimeGraphPlot *plot, const HLTimeGraphConfig &config, HLDataviewExecUI *ui);
    ~HLTimeGraphCursorTracer() override;

    HLTimeGraphTraceGroup *group() const;
    HLTimeGraphCursor *cursor() const { return m_cursor; }
    void showCursor(const HLTimeGraphTracePos &pos, bool isCurrentPlot);
    void hideCursor();
    void moveCursor(const HLTimeGraphTracePos &pos);
    bool hasActions() const;
    QList<QAction *> actions() const;

private:
    HLTimeGraphPlot *m_plot;
    const HLConfigGraphCursorAppear *m_appear;
    HLTimeGraphReplotNotifyItem *m_notify;
    QCursor m_savedCursor;
    HLTimeGraphCursor *m_cursor = nullptr;
    QPointer<HLTimeGraphTraceGroup> m_group;
    std::unique_ptr<HLTimeGraphTraceGroup> m_ownGroup;
};

#endif // HLTIMEGRAPHCURSORTRACER_H
