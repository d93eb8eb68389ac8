#ifndef HLDATAVIEWEXECUI_H
#define HLDATAVIEWEXECUI_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/model/hlconfigdataview.h"

#include <QGridLayout>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTabWidget>

#include <memory>
#include <vector>

class HLConfig;
class HLConfigDataviewWindowPosition;
class HLDataviewExecStdUI;
class HLDataviewExecUIState;
class HLDataviewRefreshTimer;
class HLDataviewSharedObject;
class HLDataviewTimeCtl;
class HLDataviewTimeElement;
class HLDataviewVisualElement;
class HLDataviewVisualItem;
class HLDataviewWindowWidget;
class HLExecMode;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLTimeFormatDepElement;
class HLTimeFormatHolder;
class QAction;
class QScreen;

// The controller of a data view's run time: drives every run-time item through the life of an execution scheme
// and refreshes them every 20 ms while acquisition runs. Lives in the GUI thread, with everything it drives.
// Given to a scheme as its execution UI, it gets the scheme's createFinished, started and stopped through init,
// start and stop (queued when the scheme lives on another thread); the acquisition tracker and the storage write
// control reach it queued as well. Registers the argument types of those slots for queued connections.
class HLDataviewExecUI : public QObject
{
    Q_OBJECT
public:
    explicit HLDataviewExecUI(QObject *parent = nullptr);
    ~HLDataviewExecUI() override;

    HLDataviewRefreshTimer *refreshTimer() const { return m_refreshTimer; }

    // Every run-time item, in the order the passes visit them.
    virtual QList<HLDataviewVisualItem *> items() const = 0;
    // The shared object with that reference; null when none or when ref is not valid.
    virtual HLDataviewSharedObject *sharedObject(const HLDataviewSharedObjectRef &ref) const = 0;
    // Takes obj; it becomes an item until the next teardown.
    virtual void addSharedObject(HLDataviewSharedObject *obj) = 0;
    virtual HLDataviewExecUIState *uiState() const = 0;
    // Registers element at the data view's time control and returns it; null (registering nothing) when no
    // element offers one.
    virtual HLDataviewTimeCtl *timeCtl(HLDataviewTimeElement *element) = 0;
    // Registers element at the data view's time format (it gets the format at once) and returns it; null when no
    // element offers one.
    virtual HLTimeFormatHolder *timeFormatSource(HLTimeFormatDepElement *element) = 0;
    // Files action (not owned) into the host window's tool bar and the named menu; nothing without a host control.
    virtual void addToolAction(QAction *action, const QString &menuName, bool inToolBar) = 0;
    // uiBuilt on every item.
    virtual void notifyUiBuilt();
    // Called by init before the items': the place to drop what earlier runs filed.
    virtual void prepareInit(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                             const HLConfig *hlcfg);

public slots:
    void init(HLExecScheme *scheme, QSharedPointer<HLExecSchemeCreateCtx> ctx, const HLConfig *hlcfg);
    virtual void start(HLExecScheme *scheme, const HLExecSessionInfo *sessionInfo);
    virtual void stop(HLExecScheme *scheme);
    virtual void clearSession();
    virtual void cleanup();
    void retranslate();
    // One tick: refreshTime on every item, then refreshData on every item, then refreshView on every item.
    void refreshUI(HLRelTime time);
    void storageWriteStarted(HLRelTime time);
    void storageWriteStopped(HLRelTime time);
    void storageWriteRestarted(HLRelTime time);

private:
    HLDataviewRefreshTimer *m_refreshTimer;
    // To the scheme of the last init; dropped at the next.
    QList<QMetaObject::Connection> m_schemeConnections;
};

// A page's (or a group's) grid: owns its top run-time elements, deleted with the layout.
class HLDataviewLayout : public QGridLayout
{
    Q_OBJECT
public:
    explicit HLDataviewLayout(QWidget *parent = nullptr);
    ~HLDataviewLayout() override;

    // Fills the grid from config: one run-time element per layout element with an element configuration, made by
    // its kind with ui and mode. A span of 0 reaches the grid's last row or column (counting as 1 for the extent).
    void build(const HLConfigDataviewLayout *config, HLDataviewExecStdUI *ui, const HLExecMode &mode);

    const QList<HLDataviewVisualElement *> &elements() const { return m_elements; }
    // Each top element followed by its children.
    const QList<HLDataviewVisualElement *> &allElements() const { return m_allElements; }

private:
    QList<HLDataviewVisualElement *> m_elements;
    QList<HLDataviewVisualElement *> m_allElements;
};

// One run-time window: the host (external) or a secondary window it owns.
struct HLDataviewExecWindow
{
    HLDataviewExecWindow() = default;
    HLDataviewExecWindow(const HLDataviewExecWindow &) = delete;
    HLDataviewExecWindow &operator=(const HLDataviewExecWindow &) = delete;
    // An external window loses its tab widget; an owned one is deleted.
    ~HLDataviewExecWindow();

    QPointer<QMainWindow> window;
    // The window's central widget, holding a tab per page.
    QPointer<QTabWidget> tabs;
    bool external = false;
    QList<HLDataviewVisualElement *> elements;
    QList<HLDataviewVisualElement *> allElements;
};

// The run time of one data view in one host window (the main window): its first window takes the host's
// central widget, further windows are secondary windows. GUI thread only.
class HLDataviewExecStdUI : public HLDataviewExecUI
{
    Q_OBJECT
public:
    HLDataviewExecStdUI(QObject *parent, HLDataviewWindowWidget *host);
    ~HLDataviewExecStdUI() override;

    // Tears the last build down, then builds the shared objects, the manual write control and every window of
    // dataview, the elements made for mode.
    void buildUi(const HLConfigDataview *dataview, const HLExecMode &mode);
    // cleanup on every item, the host's tool actions removed, items deleted and secondary windows closed;
    // the host stays open without its tab widget.
    void clearUi();

    HLDataviewWindowWidget *host() const { return m_host; }
    int windowCount() const { return int(m_windows.size()); }
    QMainWindow *window(int i) const { return m_windows[size_t(i)]->window; }
    const QList<HLDataviewVisualElement *> &allElements() const { return m_allElements; }
    const QList<HLDataviewVisualItem *> &miscItems() const { return m_miscItems; }
    QList<HLDataviewSharedObject *> sharedObjects() const;

    QList<HLDataviewVisualItem *> items() const override;
    HLDataviewSharedObject *sharedObject(const HLDataviewSharedObjectRef &ref) const override;
    void addSharedObject(HLDataviewSharedObject *obj) override;
    HLDataviewExecUIState *uiState() const override { return m_uiState; }
    HLDataviewTimeCtl *timeCtl(HLDataviewTimeElement *element) override;
    HLTimeFormatHolder *timeFormatSource(HLTimeFormatDepElement *element) override;
    void addToolAction(QAction *action, const QString &menuName, bool inToolBar) override;
    void prepareInit(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                     const HLConfig *hlcfg) override;

    // The screen a window opens on: the numbered one, or the primary one for a number out of range.
    static QScreen *windowScreen(int number);
    // The window's rectangle in an available area: the position's percentages, each cut toward zero.
    static QRect windowGeometry(const HLConfigDataviewWindowPosition &position, const QRect &available);

private:
    HLDataviewSharedObject *findSharedObject(const HLDataviewSharedObjectRef &ref) const;
    std::unique_ptr<HLDataviewExecWindow> buildWindow(const HLConfigDataviewWindow *config, HLDataviewWindowWidget *host,
                                                      const HLExecMode &mode);

    HLDataviewWindowWidget *m_host;
    std::vector<std::unique_ptr<HLDataviewExecWindow>> m_windows;
    QList<HLDataviewVisualItem *> m_miscItems;
    // Null before the first build and after a teardown.
    std::unique_ptr<std::vector<std::unique_ptr<HLDataviewSharedObject>>> m_sharedObjects;
    QList<HLDataviewVisualElement *> m_allElements;
    HLDataviewExecUIState *m_uiState = nullptr;
    HLDataviewTimeCtl *m_timeCtl = nullptr;
    HLTimeFormatHolder *m_timeFormatHolder = nullptr;
    // Whether addToolAction() put actions into the host's menus and tool bar since the last clearUi().
    bool m_actionsInserted = false;
};

#endif // HLDATAVIEWEXECUI_H
