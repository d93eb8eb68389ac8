#ifndef AXWTESTPAGESCONTROL_H
#define AXWTESTPAGESCONTROL_H

// The configurator's pages control as operations reach it, for tests: it is HLConfiguratorPagesControl::instance()
// while it lives, hands out the pages a test gives it, records every page brought to the front and hands what
// setAccMode gives a page to the test's setPageConfig function.

#include "hl/edit/hlconfiguratorpagescontrol.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace AxwTest {

class PagesControl : public HLConfiguratorPagesControl
{
public:
    PagesControl() { setInstance(this); }
    ~PagesControl() override
    {
        if (instance() == this)
            setInstance(nullptr);
    }

    void showPage(QWidget *page) override { shown.append(page); }
    QWidget *dictionariesPage() const override { return dictionaries; }
    QWidget *execCtlPage() const override { return execCtl; }
    QWidget *devicesPage() const override { return devices; }
    QWidget *procModulesPage() const override { return procModules; }
    QWidget *frameSelectorsPage() const override { return frameSelectors; }
    QWidget *dataviewsPage() const override { return dataviews; }
    QWidget *storagePage() const override { return storage; }
    QWidget *remoteCtlPage() const override { return remoteCtl; }

    QPointer<QWidget> dictionaries;
    QPointer<QWidget> execCtl;
    QPointer<QWidget> devices;
    QPointer<QWidget> procModules;
    QPointer<QWidget> frameSelectors;
    QPointer<QWidget> dataviews;
    QPointer<QWidget> storage;
    QPointer<QWidget> remoteCtl;
    // Every page showPage was asked for, in order.
    QList<QWidget *> shown;
    // Called for each page setAccMode binds; nothing when empty.
    std::function<void(QWidget *page, HLStoredObject *object, bool editEnabled)> pageConfig;

protected:
    void setPageConfig(QWidget *page, HLStoredObject *object, bool editEnabled) override
    {
        if (pageConfig)
            pageConfig(page, object, editEnabled);
    }
};

} // namespace AxwTest

#endif // AXWTESTPAGESCONTROL_H
