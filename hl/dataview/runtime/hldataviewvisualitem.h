#ifndef HLDATAVIEWVISUALITEM_H
#define HLDATAVIEWVISUALITEM_H

#include "hl/config/values/hlreltimeinterval.h"
#include "hl/core/hlreltime.h"
#include "hl/dataview/model/hlconfigdataview.h"

#include <QList>
#include <QSharedPointer>

class HLDataviewExecUI;
class HLDataviewTimeCtl;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLTimeFormatHolder;
class HLTimeResolver;
class QWidget;

// One run-time item of a data view (an element, a shared object, the manual write control), driven by the
// controller (HLDataviewExecUI) through the life of an execution scheme. Every operation is called in the GUI
// thread by the controller and does nothing by default. An item never waits for the scheme's thread.
class HLDataviewVisualItem
{
public:
    virtual ~HLDataviewVisualItem();

    // Once the scheme is built: register consumers (scheme->connectChannelConsumer), state objects
    // (ui->uiState()), tool actions (ui->addToolAction).
    virtual void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui);
    virtual void setSession(const HLExecSessionInfo *session);
    // At init in acquisition mode (the execution-time resolver), and at every session start.
    virtual void setTimeResolver(HLTimeResolver *resolver);
    // From the controller's notifyUiBuilt, once every window is built.
    virtual void uiBuilt();
    // Session start and stop in acquisition mode.
    virtual void acqStart(const HLExecSessionInfo *session);
    virtual void acqStop();
    // The three passes of one refresh tick: every item gets the time before any takes its data, and every item
    // takes its data before any redraws.
    virtual void refreshTime(HLRelTime time);
    virtual void refreshData();
    virtual void refreshView();
    // Session start when stored data is shown.
    virtual void showSession(const HLExecSessionInfo *session, HLRelTime start);
    // Storage writing started, stopped or restarted at execution time time.
    virtual void storageWriteStarted(HLRelTime time);
    virtual void storageWriteStopped(HLRelTime time);
    virtual void storageWriteRestarted(HLRelTime time);
    virtual void retranslate();
    virtual void clearSession();
    // Before the item is deleted: drop what init registered elsewhere.
    virtual void cleanup();
};

// A run-time item placed in a page grid (or in a group element's grid).
class HLDataviewVisualElement : public HLDataviewVisualItem
{
public:
    // The widget put into the grid cell; the layout owns it, the element does not delete it.
    virtual QWidget *widget() = 0;
    // The time control this element offers to all others (the time panel); null by default.
    virtual HLDataviewTimeCtl *timeCtl();
    // The time format this element offers to all others (the time panel); null by default.
    virtual HLTimeFormatHolder *timeFormatSource();
    // Nested run-time elements (a group's children), depth first; none by default.
    virtual QList<HLDataviewVisualElement *> childElements() const;
};

// An element that shows a time interval set by the time control.
class HLDataviewTimeElement
{
public:
    virtual ~HLDataviewTimeElement();
    // Called in the GUI thread by HLDataviewTimeCtl::applyInterval.
    virtual void setTimeInterval(const HLRelTimeInterval &interval) = 0;
};

// A plot item that places itself again when its plot is resized.
class HLDataviewSizeDepItem
{
public:
    virtual ~HLDataviewSizeDepItem();
    // Called in the GUI thread by the plot after a resize.
    virtual void sizeChanged() = 0;
};

// A run-time object several elements share (a trace group), made by its kind from its configuration and found by
// elements through HLDataviewExecUI::sharedObject.
class HLDataviewSharedObject : public HLDataviewVisualItem
{
public:
    // ref: a copy of the reference of the configuration the object was made from.
    explicit HLDataviewSharedObject(const HLDataviewSharedObjectRef &ref);
    ~HLDataviewSharedObject() override;

    const HLDataviewSharedObjectRef &ref() const { return m_ref; }

private:
    HLDataviewSharedObjectRef m_ref;
};

// The shared time interval of a data view and the elements that follow it. The time panel derives from it.
class HLDataviewTimeCtl
{
public:
    HLDataviewTimeCtl();
    virtual ~HLDataviewTimeCtl();

    const HLRelTimeInterval &interval() const { return m_interval; }
    const QList<HLDataviewTimeElement *> &elements() const { return m_elements; }
    // Appends element (not owned) unless it is registered already.
    void addElement(HLDataviewTimeElement *element);

    // end := start + length.
    virtual void setIntervalLength(HLRelTime length);
    // Moves the interval to start, keeping its length.
    virtual void setIntervalStart(HLRelTime start);
    // The length end - start, then the start; applied to the elements when apply is true.
    virtual void setInterval(HLRelTime start, HLRelTime end, bool apply);
    // setTimeInterval with the interval on every registered element, in registration order (over a copy).
    virtual void applyInterval();

private:
    QList<HLDataviewTimeElement *> m_elements;
    HLRelTimeInterval m_interval;
};

#endif // HLDATAVIEWVISUALITEM_H
