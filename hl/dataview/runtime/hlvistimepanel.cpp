/*
 * Keeps the visible time interval of a data view and the panel by which the user moves and zooms
 * it. HLVisTimePanel holds the interval, the end of the data and the mode: live, where refreshTime
 * scrolls the view along, or stored, where the view is kept within the data. HLVisTimePanelWidget
 * turns buttons, editors and the scroll bar into calls of moveTo and resizeTo, which change the
 * panel and then apply the interval. Applying refreshes the widget and passes the interval to the
 * registered elements.
 */
#include "hl/dataview/runtime/hlvistimepanel.h"

#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

// HLVisTimePanel

HLVisTimePanel::HLVisTimePanel(HLVisTimePanelConfig *config) : m_widget(new HLVisTimePanelWidget)
{
    m_timeFormatHolder.setConfig(*config->timeFormat());
    m_intervalFormatHolder.setConfig(*config->intervalFormat());
    // The base setters are used because the overrides fit the interval to the data end, which is
    // learned only later from a resolver or a refresh.
    HLDataviewTimeCtl::setIntervalLength(config->interval());
    HLDataviewTimeCtl::setIntervalStart(HLRelTime());
}

HLVisTimePanel::~HLVisTimePanel()
{
    delete m_widget.data();
}

QWidget *HLVisTimePanel::widget()
{
    return m_widget.data();
}

void HLVisTimePanel::setTimeResolver(HLTimeResolver *resolver)
{
    m_timeFormatHolder.setTimeResolver(resolver);
    m_intervalFormatHolder.setTimeResolver(resolver);
    // Gives the end of the data before the first refresh; acqStart places the view there and
    // showSession fits the view to it.
    m_dataEnd = resolver ? resolver->totalLength() : HLRelTime();
}

void HLVisTimePanel::uiBuilt()
{
    m_liveMode = true;
    if (m_widget)
        m_widget->setPanel(this);
    applyInterval();
}

void HLVisTimePanel::acqStart(const HLExecSessionInfo *)
{
    HLDataviewTimeCtl::setIntervalStart(m_dataEnd);
    applyInterval();
}

void HLVisTimePanel::refreshTime(HLRelTime time)
{
    if (!m_liveMode)
        return;
    m_dataEnd = time;
    const HLRelTime length = interval().length();
    // The view moves only when time runs past its end. With a length of 10 s and a view of 0 to
    // 10, a time of 12 s moves it to 2 to 12, while 8 s just updates the widget. The second
    // condition keeps the new start above 0.
    if (time > interval().end() && time > length) {
        setIntervalStart(time - length);
        applyInterval();
    } else {
        refreshWidget();
    }
}

void HLVisTimePanel::showSession(const HLExecSessionInfo *, HLRelTime)
{
    m_liveMode = false;
    // Looks redundant but fits the interval to the stored data: a length beyond the data end
    // shrinks to it. The mode has to be switched off first, since the override follows other rules
    // while live.
    setIntervalLength(interval().length());
    if (m_widget)
        m_widget->setPanel(this);
    applyInterval();
}

void HLVisTimePanel::clearSession()
{
    HLDataviewTimeCtl::setIntervalStart(HLRelTime());
    // With stored data the end is kept here; the next resolver or cleanup replaces it.
    if (m_liveMode)
        m_dataEnd = HLRelTime();
    m_timeFormatHolder.resetTimeResolver();
    m_intervalFormatHolder.resetTimeResolver();
    applyInterval();
}

void HLVisTimePanel::cleanup()
{
    m_dataEnd = HLRelTime();
}

void HLVisTimePanel::setIntervalStart(HLRelTime start)
{
    // With 60 s of stored data and a length of 10 s, a requested start of 55 s becomes 50 s. In
    // live mode only the limit at 0 holds, because the data is still growing.
    const HLRelTime length = interval().length();
    if (start < HLRelTime())
        start = HLRelTime();
    // Applied after the clamp at 0: a length beyond the data ends the interval at the data's end.
    if (m_dataEnd > HLRelTime() && !m_liveMode && start + length > m_dataEnd)
        start = m_dataEnd - length;
    HLDataviewTimeCtl::setIntervalStart(start);
}

void HLVisTimePanel::setIntervalLength(HLRelTime length)
{
    // A view without width would stay so: neither zoom changes a length of 0.
    if (length <= HLRelTime())
        length = minLength();
    HLRelTime start;
    HLRelTime newLength = length;
    if (m_liveMode) {
        // A live view still at 0 stays there. One that has already scrolled restarts at the data
        // end, and refreshTime leaves it in place until time passes its new end.
        start = interval().start() > HLRelTime() ? m_dataEnd : HLRelTime();
    } else if (length > m_dataEnd) {
        // More than the stored data was asked for: the view becomes the whole data, from 0.
        newLength = m_dataEnd;
    } else {
        // Zooms around the middle of the view. With 60 s of data, 20 to 30 widened to 20 s starts
        // at 20 - 5 = 15 and shows 15 to 35; 50 to 60 would become 45 to 65 and is pushed back to
        // 40 to 60.
        start = interval().start() + HLRelTime((interval().length() - length).fractCnt() / 2);
        if (start < HLRelTime())
            start = HLRelTime();
        else if (start + length > m_dataEnd)
            start = m_dataEnd - length;
    }
    // Both values are final here, so the base setters store them; the override of setIntervalStart
    // would clamp the start again with the old length.
    HLDataviewTimeCtl::setIntervalStart(start);
    HLDataviewTimeCtl::setIntervalLength(newLength);
}

void HLVisTimePanel::applyInterval()
{
    // The widget shows the interval before the elements receive it; every change of the interval
    // meant for the elements has to end in this call.
    refreshWidget();
    HLDataviewTimeCtl::applyInterval();
}

void HLVisTimePanel::refreshWidget()
{
    if (m_widget)
        m_widget->refresh();
}

// HLVisTimePanelWidget

HLVisTimePanelWidget::HLVisTimePanelWidget(QWidget *parent)
    : QWidget(parent), m_from(new HLTimeEditWidget(this)), m_to(new HLTimeEditWidget(this)),
      m_interval(new HLTimeEditWidget(this)), m_totalLen(new HLTimeEditWidget(this)), m_totalLabel(new QLabel(this)),
      m_posIndicator(new QScrollBar(Qt::Horizontal, this))
{
    m_from->setObjectName(QStringLiteral("from"));
    m_to->setObjectName(QStringLiteral("to"));
    m_interval->setObjectName(QStringLiteral("interval"));
    m_totalLen->setObjectName(QStringLiteral("totalLen"));
    m_posIndicator->setObjectName(QStringLiteral("posIndicator"));
    m_totalLen->setReadOnly(true);
    m_from->setResolveAfterMode(true);
    m_to->setResolveAfterMode(false);

    auto *posGroup = new QGroupBox(this);
    posGroup->setObjectName(QStringLiteral("posGroup"));
    auto *pos = new QHBoxLayout(posGroup);
    // addAction leaves the new button as a child of this widget under its object name, and
    // findChild fetches it by that name to place it in the row. Button names therefore have to be
    // unique within the panel.
    auto button = [this](QHBoxLayout *row, QAction *&action, const char *name, const char *icon, const char *buttonName,
                         void (HLVisTimePanelWidget::*slot)()) {
        action = addAction(name, icon, buttonName, slot);
        row->addWidget(findChild<QToolButton *>(QLatin1String(buttonName)));
    };
    button(pos, m_actionGoToStart, "actionGoToStart", ":/hlicons/go_first.png", "btnToStart",
           &HLVisTimePanelWidget::moveToStart);
    button(pos, m_actionFastBackward, "actionFastBackward", ":/hlicons/fast_backward.png", "btnFastBackward",
           &HLVisTimePanelWidget::movePageBackward);
    button(pos, m_actionBackward, "actionBackward", ":/hlicons/backward.png", "btnBackward",
           &HLVisTimePanelWidget::moveStepBackward);
    pos->addWidget(m_from);
    pos->addWidget(new QLabel(QStringLiteral("-"), posGroup));
    pos->addWidget(m_to);
    button(pos, m_actionForward, "actionForward", ":/hlicons/forward.png", "btnForward",
           &HLVisTimePanelWidget::moveStepForward);
    button(pos, m_actionFastForward, "actionFastForward", ":/hlicons/fast_forward.png", "btnFastForward",
           &HLVisTimePanelWidget::movePageForward);
    button(pos, m_actionGoToEnd, "actionGoToEnd", ":/hlicons/go_last.png", "btnToEnd",
           &HLVisTimePanelWidget::moveToEnd);

    auto *intervalGroup = new QGroupBox(this);
    intervalGroup->setObjectName(QStringLiteral("intervalGroup"));
    auto *zoom = new QHBoxLayout(intervalGroup);
    button(zoom, m_actionZoomOut, "actionZoomOut", ":/hlicons/zoomOut.png", "btnZoomOut",
           &HLVisTimePanelWidget::zoomOut);
    zoom->addWidget(m_interval);
    button(zoom, m_actionZoomIn, "actionZoomIn", ":/hlicons/zoomIn.png", "btnZoomIn", &HLVisTimePanelWidget::zoomIn);

    auto *row = new QHBoxLayout;
    row->addWidget(posGroup);
    row->addWidget(intervalGroup);
    row->addStretch(1);
    row->addWidget(m_totalLabel);
    row->addWidget(m_totalLen);
    auto *top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addWidget(m_posIndicator);

    connect(m_from, &HLTimeEditWidget::relTimeChanged, this, &HLVisTimePanelWidget::onFromUiChanged);
    connect(m_to, &HLTimeEditWidget::relTimeChanged, this, &HLVisTimePanelWidget::onToUiChanged);
    connect(m_interval, &HLTimeEditWidget::relTimeChanged, this, &HLVisTimePanelWidget::onIntervalUiChanged);
    connect(m_posIndicator, &QScrollBar::valueChanged, this, &HLVisTimePanelWidget::onPosIndicatorChange);
    // The actions and the total label were created without text, so this must come after all of
    // them exist.
    retranslate();
}

HLVisTimePanelWidget::~HLVisTimePanelWidget() = default;

QAction *HLVisTimePanelWidget::addAction(const char *name, const char *icon, const char *button,
                                         void (HLVisTimePanelWidget::*slot)())
{
    auto *action = new QAction(QIcon(QLatin1String(icon)), QString(), this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    auto *tool = new QToolButton(this);
    tool->setObjectName(QLatin1String(button));
    // The button takes its icon, text and enabled state from the action, so updateActionsState and
    // retranslate handle actions only.
    tool->setDefaultAction(action);
    tool->setAutoRaise(true);
    return action;
}

void HLVisTimePanelWidget::retranslate()
{
    m_actionBackward->setText(tr("Backward"));
    m_actionForward->setText(tr("Forward"));
    m_actionFastBackward->setText(tr("Page backward"));
    m_actionFastForward->setText(tr("Page forward"));
    m_actionGoToStart->setText(tr("Go to start"));
    m_actionGoToEnd->setText(tr("Go to end"));
    m_actionZoomIn->setText(tr("Zoom In"));
    m_actionZoomOut->setText(tr("Zoom out"));
    m_totalLabel->setText(tr("Total"));
}

void HLVisTimePanelWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

int HLVisTimePanelWidget::scrollPosition(qint64 ms) const
{
    // A scroll bar counts in int, so milliseconds are divided into steps; m_msPerStep stays 1
    // until the range exceeds an int.
    return int(std::clamp<qint64>(ms / m_msPerStep, 0, std::numeric_limits<int>::max()));
}

void HLVisTimePanelWidget::setPanel(HLVisTimePanel *panel)
{
    m_panel = panel;
    m_posIndicator->setMinimum(0);
    m_posIndicator->setValue(0);
    if (m_panel) {
        // The formats are handed over here only, so the panel calls setPanel again when stored
        // data is shown.
        m_from->setTimeFormat(m_panel->timeFormatHolder().format());
        m_to->setTimeFormat(m_panel->timeFormatHolder().format());
        m_interval->setTimeFormat(m_panel->intervalFormatHolder().format());
        m_totalLen->setTimeFormat(m_panel->intervalFormatHolder().format());
    }
    refresh();
}

void HLVisTimePanelWidget::refresh()
{
    if (!m_panel)
        return;
    // The setters below can emit the same change signals as user input; the handlers ignore them
    // while this flag is set, or a refresh would move the interval it is showing.
    m_updating = true;
    const HLRelTimeInterval &interval = m_panel->interval();
    const HLRelTime length = interval.length();
    const HLRelTime dataEnd = m_panel->dataEnd();
    // Limits and scroll range depend on the length and the data end, so they are left alone while
    // only the start moves.
    if (length != m_shownLength || dataEnd != m_shownDataEnd) {
        m_shownLength = length;
        m_shownDataEnd = dataEnd;
        // The length editors keep their own limit unless the data needs more; set before the values, which
        // would be cut to the former limit.
        m_interval->setMaxTime(std::max(m_interval->initialMaxTime(), dataEnd + length));
        m_totalLen->setMaxTime(std::max(m_totalLen->initialMaxTime(), dataEnd));
        m_interval->setRelTime(length);
        m_totalLen->setRelTime(dataEnd);
        // A live view may begin at the data end and so reach one length beyond it; the limit has
        // to admit that.
        m_from->setMaxTime(dataEnd + length);
        m_to->setMaxTime(dataEnd + length);
        const qint64 lengthMs = length.toMs();
        // Live, the range ends at the current start, which keeps the slider at its far end. With
        // 60 s of stored data and a 10 s view the last possible start is 50000 ms.
        const qint64 maximum = m_panel->isLiveMode() ? interval.start().toMs() : dataEnd.toMs() - lengthMs;
        m_scrollMaxMs = std::max<qint64>(maximum, 0);
        constexpr qint64 intMax = std::numeric_limits<int>::max();
        // Division rounded up, so that the largest step number fits an int. A range of 3000000000
        // ms gives 2 ms per step and 1500000000 steps; 50000 ms gives 1.
        m_msPerStep = std::max<qint64>(1, (m_scrollMaxMs + intMax - 1) / intMax);
        m_posIndicator->setMaximum(scrollPosition(m_scrollMaxMs));
        m_posIndicator->setPageStep(scrollPosition(lengthMs));
    }
    m_from->setRelTime(interval.start());
    m_to->setRelTime(interval.end());
    m_posIndicator->setValue(scrollPosition(interval.start().toMs()));
    m_updating = false;
    updateActionsState();
}

void HLVisTimePanelWidget::updateActionsState()
{
    if (!m_panel)
        return;
    const bool live = m_panel->isLiveMode();
    const HLRelTimeInterval &interval = m_panel->interval();
    const HLRelTime dataEnd = m_panel->dataEnd();
    // While live the view follows the data, so moving is blocked and only the length can be
    // changed.
    const bool forward = !live && interval.end() < dataEnd;
    const bool backward = !live && interval.start() > HLRelTime();
    m_actionForward->setEnabled(forward);
    m_actionFastForward->setEnabled(forward);
    m_actionGoToEnd->setEnabled(forward);
    m_actionBackward->setEnabled(backward);
    m_actionFastBackward->setEnabled(backward);
    m_actionGoToStart->setEnabled(backward);
    // With stored data, zooming out ends once the whole data is in view.
    m_actionZoomOut->setEnabled(live || interval.length() < dataEnd);
    m_actionZoomIn->setEnabled(live || interval.length() > HLVisTimePanel::minLength());
    m_from->setReadOnly(live);
    m_to->setReadOnly(live);
    m_posIndicator->setEnabled(!live);
}

void HLVisTimePanelWidget::moveTo(HLRelTime start)
{
    if (!m_panel)
        return;
    // The callers pass starts that may lie before 0 or too late; the panel clamps them, and
    // applyInterval writes the resulting times back into the editors.
    m_panel->setIntervalStart(start);
    m_panel->applyInterval();
}

void HLVisTimePanelWidget::resizeTo(HLRelTime length)
{
    if (!m_panel)
        return;
    // The panel may choose another length and start than asked for, so the widget takes both from
    // it through applyInterval.
    m_panel->setIntervalLength(length);
    m_panel->applyInterval();
}

void HLVisTimePanelWidget::moveStepBackward()
{
    // One step is a fifth of the view: 2 s for a length of 10 s.
    if (m_panel)
        moveTo(m_panel->interval().start() - HLRelTime(m_panel->interval().length().fractCnt() / 5));
}

void HLVisTimePanelWidget::moveStepForward()
{
    if (m_panel)
        moveTo(m_panel->interval().start() + HLRelTime(m_panel->interval().length().fractCnt() / 5));
}

void HLVisTimePanelWidget::movePageBackward()
{
    if (m_panel)
        moveTo(m_panel->interval().start() - m_panel->interval().length());
}

void HLVisTimePanelWidget::movePageForward()
{
    // The old end becomes the new start, so 10 to 20 turns into 20 to 30, or less far if the data
    // ends before that.
    if (m_panel)
        moveTo(m_panel->interval().end());
}

void HLVisTimePanelWidget::moveToStart()
{
    moveTo(HLRelTime());
}

void HLVisTimePanelWidget::moveToEnd()
{
    // Asks for a start at the data end and relies on the clamp for stored data, which pulls it
    // back by one length so that the last stretch is shown.
    if (m_panel)
        moveTo(m_panel->dataEnd());
}

void HLVisTimePanelWidget::zoomIn()
{
    // Halves the length but stops at the minimum: 10 s becomes 5 s.
    if (m_panel)
        resizeTo(std::max(HLRelTime(m_panel->interval().length().fractCnt() / 2), HLVisTimePanel::minLength()));
}

void HLVisTimePanelWidget::zoomOut()
{
    // Doubles the length; the panel cuts it to the data when stored data is shown.
    if (m_panel)
        resizeTo(std::max(m_panel->interval().length() + m_panel->interval().length(), HLVisTimePanel::minLength()));
}

void HLVisTimePanelWidget::onIntervalUiChanged(HLRelTime length)
{
    if (!m_updating)
        resizeTo(length);
}

void HLVisTimePanelWidget::onFromUiChanged(HLRelTime time)
{
    if (!m_updating)
        moveTo(time);
}

void HLVisTimePanelWidget::onToUiChanged(HLRelTime time)
{
    // A new end moves the view and keeps its length: 30 s typed with a length of 10 s gives 20 to
    // 30.
    if (!m_updating && m_panel)
        moveTo(time - m_panel->interval().length());
}

void HLVisTimePanelWidget::onPosIndicatorChange(int value)
{
    // Steps are turned back into milliseconds. With a range of 3000000001 ms and 2 ms per step,
    // the last step 1500000000 stands for 3000000000 ms, so the exact range end is taken there
    // instead.
    if (m_updating)
        return;
    // The far end is the end itself, not the last whole step before it.
    moveTo(HLRelTime::fromMs(value >= m_posIndicator->maximum() ? m_scrollMaxMs : value * m_msPerStep));
}
