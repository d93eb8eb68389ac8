/*
 * Gives tests a data view whose run-time behaviour can be read back as a list of strings. A test
 * fills a View with elements of the kinds defined here; a kind makes the element's configuration
 * first and later, from that configuration, the run-time item, which logs under the element's
 * name. All items append to the one list behind log(), so the order of calls across different
 * items can be checked too. Kinds empties that list when it is constructed, and UiScheme hands the
 * finished view to an execution scheme.
 */
#ifndef DATAVIEWTESTKINDS_H
#define DATAVIEWTESTKINDS_H

// Test kinds of data-view elements and shared objects, their run-time items (which log every call they get),
// a host window with a tool bar, and a small builder of data views. The kinds join their families only while a
// test adds them (DvTest::Kinds).

#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/plot/hldataviewwindowwidget.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/storage/hlstorage.h"
#include "hl/widgets/hlmenutoolbarctl.h"
#include "tests/common/axwtestexecscheme.h"

#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QToolBar>

#include <memory>

namespace DvTest {

// Every call a test item gets, as "<item>:<call>", in order.
inline QStringList &log()
{
    // A static in an inline function is one object for the whole program, so items and tests
    // compiled in different sources share this list. It is returned by reference for callers to
    // append to and clear.
    static QStringList calls;
    return calls;
}

// The calls of log() that end with ":<call>", as their item names.
inline QStringList itemsCalled(const QString &call)
{
    QStringList names;
    // The colon belongs to the suffix, so a call name matches only as a whole. For "cleanup" the
    // suffix ":cleanup" has 8 characters, and "e1:cleanup" with its 10 is cut to "e1". Calls
    // logged with a value must be asked for with it, as "refreshTime=500".
    const QString suffix = QLatin1Char(':') + call;
    for (const QString &entry : log()) {
        if (entry.endsWith(suffix))
            names << entry.left(entry.size() - suffix.size());
    }
    // An item that got the call twice is listed twice, in the order of the calls.
    return names;
}

// Logs every item call under its name.
template <class Base> class Logged : public Base
{
public:
    // The name stays here; all further arguments go to Base, none for the elements and the
    // configuration's reference for shared objects.
    template <class... Args>
    explicit Logged(const QString &name, Args &&...args)
        : Base(std::forward<Args>(args)...)
        , m_name(name)
    {}
    // Runs after the derived class's own destructor and members are gone, while m_name still
    // exists.
    ~Logged() override { note("deleted"); }

    // Like the other logging overrides, this does not call Base's version: the item only notes the
    // call and keeps what a test may want to compare.
    void init(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, HLDataviewExecUI *ui) override
    {
        initUi = ui;
        note("init");
    }
    void setSession(const HLExecSessionInfo *) override { note("setSession"); }
    void setTimeResolver(HLTimeResolver *resolver) override
    {
        // The parameter hides the member of the same name, hence this->.
        this->resolver = resolver;
        note("setTimeResolver");
    }
    void uiBuilt() override { note("uiBuilt"); }
    void acqStart(const HLExecSessionInfo *) override { note("acqStart"); }
    void acqStop() override { note("acqStop"); }
    // The time is logged as its fractCnt() value, so a count of 500 gives "e1:refreshTime=500".
    void refreshTime(HLRelTime time) override { note(QStringLiteral("refreshTime=%1").arg(time.fractCnt())); }
    void refreshData() override { note("refreshData"); }
    void refreshView() override { note("refreshView"); }
    void showSession(const HLExecSessionInfo *, HLRelTime start) override
    {
        note(QStringLiteral("showSession=%1").arg(start.fractCnt()));
    }
    void storageWriteStarted(HLRelTime) override { note("storageWriteStarted"); }
    void storageWriteStopped(HLRelTime) override { note("storageWriteStopped"); }
    void storageWriteRestarted(HLRelTime) override { note("storageWriteRestarted"); }
    void retranslate() override { note("retranslate"); }
    void clearSession() override { note("clearSession"); }
    void cleanup() override { note("cleanup"); }

    const QString &name() const { return m_name; }
    // Null until init() has been called.
    HLDataviewExecUI *initUi = nullptr;
    HLTimeResolver *resolver = nullptr;

protected:
    void note(const QString &call) { log() << m_name + QLatin1Char(':') + call; }

private:
    QString m_name;
};

// A label element; offers a time control and a time format when its kind says so.
class Element : public Logged<HLDataviewVisualElement>, public HLDataviewTimeCtl
{
public:
    Element(const QString &name, bool timePanel, bool acquisition)
        : Logged(name)
        , label(new QLabel(name))
        , offersTime(timePanel)
        , acquisitionMode(acquisition)
    {}
    QWidget *widget() override { return label; }
    // Depends on the same flag as timeFormatSource(), so an element offers both or neither.
    HLDataviewTimeCtl *timeCtl() override { return offersTime ? this : nullptr; }
    HLTimeFormatHolder *timeFormatSource() override { return offersTime ? &format : nullptr; }

    QLabel *label;
    bool offersTime;
    // The mode the element was created in; it is not updated afterwards.
    bool acquisitionMode;
    // Held by value, so the pointer from timeFormatSource() is valid only as long as the element
    // lives.
    HLTimeFormatHolder format;
};

// A group element: a group box around the grid of its nested layout.
class Group : public Logged<HLDataviewVisualElement>
{
public:
    Group(const QString &name, const HLConfigDataviewLayout *child, HLDataviewExecStdUI *ui, const HLExecMode &mode)
        : Logged(name)
        , box(new HLDataviewGroupBox)
        , layout(new HLDataviewLayout(box))
    {
        box->setTitle(name);
        // Building in the constructor lets childElements() answer as soon as the group exists.
        layout->build(child, ui, mode);
    }
    QWidget *widget() override { return box; }
    QList<HLDataviewVisualElement *> childElements() const override { return layout->allElements(); }

    // Must stay declared before layout: members are initialized in declaration order, and layout
    // is constructed with box.
    HLDataviewGroupBox *box;
    HLDataviewLayout *layout;
};

class Shared : public Logged<HLDataviewSharedObject>
{
public:
    using Logged::Logged;
};

// Serves all the element kinds; only the group flag gives it a nested layout, otherwise
// childLayout() is null. Loading and saving do nothing, so neither touches the JSON or reports an
// error.
class ElementConfig final : public HLConfigDataviewVisualElement
{
public:
    ElementConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element, bool group)
        : HLConfigDataviewVisualElement(plugin, element)
        , m_child(group ? new HLConfigDataviewLayout(this) : nullptr)
    {}
    HLConfigDataviewLayout *childLayout() const override { return m_child; }
    void loadElementConfig(const QJsonObject &, AcqError &) override {}
    void saveElementConfig(QJsonObject &) override {}

private:
    HLConfigDataviewLayout *m_child;
};

// "tst_element", "tst_timepanel" (offers the time control and format) and "tst_group"; "tst_none" makes no
// run-time element.
class ElementKind final : public HLVisualElementPlugin
{
public:
    explicit ElementKind(const char *id)
        : m_id(id)
    {}
    QString typeId() const override { return QLatin1String(m_id); }
    QString displayName() const override { return typeId(); }
    // True for every kind here, so it does not tell "tst_group" apart; the nested layout made in
    // createConfig() does.
    bool isGroupElement() const override { return true; }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new ElementConfig(this, element, typeId() == QLatin1String("tst_group"));
    }
    // The mode must not be null for a kind that makes an element, since it is dereferenced for
    // both groups and labels.
    HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *ui,
                                           const HLExecMode *mode) const override
    {
        // The name is taken at this moment: an element must be named before its run-time item is
        // made, and a later renaming does not change its log entries.
        const QString name = config->layoutElement()->name();
        // The child layout exists here because createConfig() makes one under the same type id
        // test.
        if (typeId() == QLatin1String("tst_group"))
            return new Group(name, config->childLayout(), ui, *mode);
        if (typeId() == QLatin1String("tst_none"))
            return nullptr;
        return new Element(name, typeId() == QLatin1String("tst_timepanel"), mode->isAcquisition());
    }

private:
    // Only the pointer is kept, so the id must outlive the kind; the string literals used below
    // do.
    const char *m_id;
};

class SharedConfig final : public HLConfigDataviewSharedObject
{
public:
    using HLConfigDataviewSharedObject::HLConfigDataviewSharedObject;
    void loadSharedObjConfig(const QJsonObject &, AcqError &) override {}
    void saveSharedObjConfig(QJsonObject &) override {}
};

// "tst_shared": its run-time object is named "shared<id>".
class SharedKind final : public HLDataviewSharedObjectPlugin
{
public:
    QString typeId() const override { return QStringLiteral("tst_shared"); }
    HLConfigDataviewSharedObject *createConfig(HLConfigDataview *dataview) const override
    {
        return new SharedConfig(this, dataview, dataview);
    }
    HLDataviewSharedObject *createObject(HLConfigDataviewSharedObject *config, HLDataviewExecStdUI *) const override
    {
        // With instance id 3 the log reads "shared3:init".
        return new Shared(QStringLiteral("shared%1").arg(config->instanceId().value()), config->ref());
    }
};

// This and the next functions each return one object that lives until the program ends.
// Configurations keep working with their kind through the pointer given in createConfig(), even
// after Kinds has taken it out of the family.
inline const ElementKind &elementKind()
{
    static const ElementKind k("tst_element");
    return k;
}
inline const ElementKind &timePanelKind()
{
    static const ElementKind k("tst_timepanel");
    return k;
}
inline const ElementKind &groupKind()
{
    static const ElementKind k("tst_group");
    return k;
}
inline const ElementKind &noneKind()
{
    static const ElementKind k("tst_none");
    return k;
}
inline const SharedKind &sharedKind()
{
    static const SharedKind k;
    return k;
}

// Adds the test kinds to their families for its lifetime (a test's init() to cleanup()).
struct Kinds
{
    Kinds()
    {
        auto &elements = HLPluginFamily<HLVisualElementPlugin>::instance();
        for (const ElementKind *k : {&elementKind(), &timePanelKind(), &groupKind(), &noneKind()})
            elements.add(*k);
        HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().add(sharedKind());
        // Drops what earlier tests left behind. The destructor does not clear, so the entries
        // remain readable after it.
        log().clear();
    }
    ~Kinds()
    {
        auto &elements = HLPluginFamily<HLVisualElementPlugin>::instance();
        // Must list the same kinds as the constructor; one left out would stay in the shared
        // family for later tests.
        for (const ElementKind *k : {&elementKind(), &timePanelKind(), &groupKind(), &noneKind()})
            elements.remove(*k);
        HLPluginFamily<HLDataviewSharedObjectPlugin>::instance().remove(sharedKind());
    }
};

// A main window with a tool bar and an "experiment" menu for the actions data views file.
class Host final : public HLDataviewWindowWidget
{
public:
    Host()
        : toolBar(addToolBar(QStringLiteral("tools")))
        , menu(new QMenu(this))
    {
        actions.setToolBar(toolBar);
        actions.registerMenu(new HLMenuToolBarCtl::MenuEntry(QStringLiteral("experiment"), menu));
        setCentralWidget(new QLabel(QStringLiteral("mode")));
    }
    QAction *addToolWidget(QWidget *widget) override { return actions.addToolBarWidget(widget); }
    HLMenuToolBarCtl *toolActions() override { return &actions; }

    QToolBar *toolBar;
    QMenu *menu;
    // Declared last and a member, so it is destroyed before the window base class deletes its
    // child widgets, the tool bar and menu among them.
    HLMenuToolBarCtl actions;
};

// An empty data view of a fresh configuration, filled by the test.
struct View
{
    View()
        : dataview(static_cast<HLConfigDataviewCtl *>(cfg.module(HLConfig::moduleDataview()))->defaultDataview())
    {
        // The default data view does not start out empty; after this the windows from addWindow()
        // are the only ones.
        dataview->clear();
    }

    // Page titles count from 1 but layout() counts from 0: with two pages, layout(w, 1) belongs to
    // "Page 2". The data view owns the window returned.
    HLConfigDataviewWindow *addWindow(const QString &title, int pages)
    {
        AcqError err;
        HLConfigDataviewWindow *w =
            dataview->windowList().insert(std::make_unique<HLConfigDataviewWindow>(dataview, title, false), err);
        for (int i = 0; i < pages; ++i)
            w->pageList().insert(std::make_unique<HLConfigDataviewPage>(w, QStringLiteral("Page %1").arg(i + 1)), err);
        return w;
    }
    static HLConfigDataviewLayout *layout(HLConfigDataviewWindow *w, int page = 0)
    {
        return w->pages().at(page)->layout();
    }
    // An element of kind named name at (row, col) with the spans.
    static HLConfigDataviewLayoutElement *add(HLConfigDataviewLayout *layout, const HLVisualElementPlugin &kind,
                                              const QString &name, int row = 0, int col = 0, int rowSpan = 1,
                                              int colSpan = 1)
    {
        AcqError err;
        HLConfigDataviewLayoutElement *e = layout->addNewElement(&kind, err);
        e->setName(name);
        // A reference, so the setters change the element itself. Row 1, column 0 with a column
        // span of 2 covers columns 0 and 1 of row 1.
        HLConfigCellPosition &cell = e->cellPosition();
        cell.setRow(row);
        cell.setColumn(col);
        cell.setRowSpan(rowSpan);
        cell.setColumnSpan(colSpan);
        return e;
    }
    HLConfigDataviewSharedObject *addShared()
    {
        AcqError err;
        return dataview->sharedObjectList().insert(
            std::unique_ptr<HLConfigDataviewSharedObject>(sharedKind().createConfig(dataview)), err);
    }

    // Must stay declared before dataview, whose initializer asks it for the data-view module;
    // dataview points into it.
    HLConfig cfg;
    HLConfigDataview *dataview;
};

// The test scheme with a data view as its execution UI and, when asked, the storage member (whose write control
// exists in acquisition mode).
class UiScheme : public TstExecScheme
{
public:
    // The scheme neither creates nor deletes ui; it only hands it out through execUi().
    explicit UiScheme(QObject *ui, bool withStorage = true)
        : m_ui(ui)
    {
        if (withStorage)
            setStorage(storage = new HLStorage(this));
    }
    QObject *execUi() override { return m_ui; }

    // Null when the scheme was made without storage.
    HLStorage *storage = nullptr;

private:
    QObject *m_ui;
};

} // namespace DvTest

#endif // DATAVIEWTESTKINDS_H
