#ifndef HLVISTIMEPANEL_H
#define HLVISTIMEPANEL_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/views/hltimeformat.h"

#include <QPointer>
#include <QWidget>

class HLTimeEditWidget;
class HLVisTimePanelConfig;
class HLVisTimePanelWidget;
class QAction;
class QLabel;
class QScrollBar;
class QToolButton;

// The run-time time control panel: owns the data view's view interval and hands it to the time elements; offers
// the shared time format. In live acquisition the interval follows the acquisition time; when recorded data is
// shown it stays inside [0, recorded length]. GUI thread only.
class HLVisTimePanel : public HLDataviewVisualElement, public HLDataviewTimeCtl
{
public:
    // The smallest length zoom-in gives: 1 µs.
    static constexpr HLRelTime minLength() { return HLRelTime(HLRelTime::fractInUs); }

    explicit HLVisTimePanel(HLVisTimePanelConfig *config);
    ~HLVisTimePanel() override;

    HLRelTime dataEnd() const { return m_dataEnd; }
    bool isLiveMode() const { return m_liveMode; }
    HLTimeFormatHolder &timeFormatHolder() { return m_timeFormatHolder; }
    HLTimeFormatHolder &intervalFormatHolder() { return m_intervalFormatHolder; }
    HLVisTimePanelWidget *panelWidget() const { return m_widget; }

    QWidget *widget() override;
    HLDataviewTimeCtl *timeCtl() override { return this; }
    HLTimeFormatHolder *timeFormatSource() override { return &m_timeFormatHolder; }

    void setTimeResolver(HLTimeResolver *resolver) override;
    void uiBuilt() override;
    void acqStart(const HLExecSessionInfo *session) override;
    void refreshTime(HLRelTime time) override;
    void showSession(const HLExecSessionInfo *session, HLRelTime start) override;
    void clearSession() override;
    void cleanup() override;

    // Viewing recorded data: the start stays >= 0 and the end <= the recorded length where the length fits.
    void setIntervalStart(HLRelTime start) override;
    // Viewing: the centre stays where it can, a length beyond the recorded data is cut to it. Live: the interval
    // starts at the latest acquisition time (0 before the view first scrolled). A length of 0 or less is minLength.
    void setIntervalLength(HLRelTime length) override;
    // Refreshes the widget, then hands the interval to the elements in registration order.
    void applyInterval() override;

private:
    void refreshWidget();

    QPointer<HLVisTimePanelWidget> m_widget;
    HLRelTime m_dataEnd;
    bool m_liveMode = false;
    HLTimeFormatHolder m_timeFormatHolder;
    HLTimeFormatHolder m_intervalFormatHolder;
};

// The panel's controls: moves, zooms, the from/to and length editors, the total length and a scroll bar in
// milliseconds (in steps of several milliseconds where a recording's milliseconds pass the int range).
class HLVisTimePanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLVisTimePanelWidget(QWidget *parent = nullptr);
    ~HLVisTimePanelWidget() override;

    // Binds the panel: scroll bar back to 0 (its signal not blocked), the editors' formats, a refresh.
    void setPanel(HLVisTimePanel *panel);
    // Shows the panel's interval and recorded length.
    void refresh();

public slots:
    void updateActionsState();
    void moveStepForward();
    void movePageForward();
    void moveToStart();
    void moveStepBackward();
    void movePageBackward();
    void moveToEnd();
    void zoomIn();
    void zoomOut();
    void onIntervalUiChanged(HLRelTime length);
    void onFromUiChanged(HLRelTime time);
    void onToUiChanged(HLRelTime time);
    void onPosIndicatorChange(int value);

protected:
    void changeEvent(QEvent *event) override;

private:
    QAction *addAction(const char *name, const char *icon, const char *button, void (HLVisTimePanelWidget::*slot)());
    void retranslate();
    void moveTo(HLRelTime start);
    void resizeTo(HLRelTime length);
    // The scroll bar's position of a time in milliseconds, in steps of m_msPerStep, clamped to the int range.
    int scrollPosition(qint64 ms) const;

    HLVisTimePanel *m_panel = nullptr;
    bool m_updating = false;
    HLRelTime m_shownDataEnd;
    HLRelTime m_shownLength;
    // Milliseconds per scroll bar step, and the time the scroll bar's maximum stands for.
    qint64 m_msPerStep = 1;
    qint64 m_scrollMaxMs = 0;

    HLTimeEditWidget *m_from;
    HLTimeEditWidget *m_to;
    HLTimeEditWidget *m_interval;
    HLTimeEditWidget *m_totalLen;
    QLabel *m_totalLabel;
    QScrollBar *m_posIndicator;
    QAction *m_actionBackward = nullptr;
    QAction *m_actionForward = nullptr;
    QAction *m_actionFastBackward = nullptr;
    QAction *m_actionFastForward = nullptr;
    QAction *m_actionGoToStart = nullptr;
    QAction *m_actionGoToEnd = nullptr;
    QAction *m_actionZoomIn = nullptr;
    QAction *m_actionZoomOut = nullptr;
};

#endif // HLVISTIMEPANEL_H
