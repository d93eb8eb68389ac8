#ifndef DATAVIEWEDITTESTFIXTURE_H
#define DATAVIEWEDITTESTFIXTURE_H

// A configuration under the modification tracker with a configurator whose "Visualization" page is the data-view
// panel, bound through setAccMode as the configurator binds it; helpers that build windows, pages and elements
// outside the history.

#include "hl/config/hlconfig.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestpagescontrol.h"

#include <QStringList>

#include <functional>

#include <memory>

namespace DataviewEditTest {

class ViewOnlyMode : public HLConfigAccMode
{
public:
    bool cfgEditEnabled() const override { return false; }
    bool dataviewEditEnabled() const override { return false; }
};

inline HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

inline const HLVisualElementPlugin *kind(const QString &typeId)
{
    return HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId);
}

inline QStringList titles(const HLConfigDataview *dataview)
{
    QStringList list;
    for (const HLConfigDataviewWindow *w : dataview->windows())
        list << w->title();
    return list;
}

inline QStringList titles(const HLConfigDataviewWindow *window)
{
    QStringList list;
    for (const HLConfigDataviewPage *p : window->pages())
        list << p->title();
    return list;
}

// Makes panel the configurator's data-view page of pages and binds it to root as the configurator does.
inline void bindPanel(AxwTest::PagesControl &pages, HLDataviewConfigPanel &panel, HLConfig *root, bool editEnabled)
{
    pages.dataviews = &panel;
    pages.pageConfig = [&panel](QWidget *page, HLStoredObject *object, bool edit) {
        if (page == &panel)
            panel.init(static_cast<HLConfig *>(object), edit);
    };
    if (editEnabled)
        pages.setAccMode(root, HLConfigAccModes::full());
    else
        pages.setAccMode(root, ViewOnlyMode());
}

// The configuration under the tracker, without a panel.
class Fixture
{
public:
    Fixture() { tracker()->setConfig(&root); }
    ~Fixture() { tracker()->clear(); }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    HLConfigDataview *dataview() const
    {
        return dynamic_cast<HLConfigDataviewCtl *>(root.module(HLConfig::moduleDataview()))->defaultDataview();
    }
    // A window appended outside the history, with its "Main Page" and pageCount - 1 pages more.
    HLConfigDataviewWindow *addWindow(const QString &title, int pageCount = 1)
    {
        AcqError err;
        HLConfigDataviewWindow *w =
            dataview()->windowList().insert(std::make_unique<HLConfigDataviewWindow>(dataview(), title), err);
        for (int i = 1; i < pageCount; ++i)
            addPage(w, QStringLiteral("%1 page %2").arg(title).arg(i + 1));
        return w;
    }
    HLConfigDataviewPage *addPage(HLConfigDataviewWindow *window, const QString &title)
    {
        AcqError err;
        return window->pageList().insert(std::make_unique<HLConfigDataviewPage>(window, title), err);
    }
    QJsonObject stored() const { return AxwTest::saved(*dataview()); }

    HLConfig root;
};

// The same with the configurator's data-view page; editEnabled as the access mode gives it, setup runs before the
// panel is bound.
class PanelFixture : public Fixture
{
public:
    explicit PanelFixture(bool editEnabled = true, const std::function<void(PanelFixture &)> &setup = {})
    {
        if (setup)
            setup(*this);
        bindPanel(pages, panel, &root, editEnabled);
    }

    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};

} // namespace DataviewEditTest

#endif // DATAVIEWEDITTESTFIXTURE_H
