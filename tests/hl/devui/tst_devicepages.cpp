/*
 * Checks the tabbed device configuration widget with pages and a frequency control that append a
 * line to one shared list when the widget calls them. Comparing that list shows both which hooks
 * ran and in what order. Binding a page already writes to the list, so tests that look at a later
 * step clear it after construction. The page last in front is remembered in the stored UI
 * settings, which outlive a widget, so these are wiped before every test.
 */
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QTabBar>
#include <QTabWidget>

#include <memory>

using namespace DevuiTest;

namespace {

// What the pages and the frequency control were asked to do, in order.
QStringList calls;

// Reports its calls under its title, so entries from several pages can be told apart in the one
// list. The ids are the roles it answers to, and the channels are the keys it accepts.
class Page : public HLDeviceConfigPageWidget
{
public:
    Page(const QString &name, const QStringList &ids, const QStringList &channels = {})
        : m_name(name)
        , m_ids(ids)
        , m_channels(channels)
    {}
    QStringList pageIds() const override { return m_ids; }
    QString title() const override { return m_name; }
    void setActive(bool active) override { calls << m_name + (active ? " active true" : " active false"); }
    // Records nothing, so asking a page that refuses the key leaves no trace in the list.
    bool selectChannel(const QString &key) override { return m_channels.contains(key); }
    void onDeviceSet() override { calls << QStringLiteral("%1 bound").arg(m_name); }
    // The quotes keep an empty id visible: a page shown for a channel gives "Inputs section ''".
    void showSection(const QString &id) override { calls << QStringLiteral("%1 section '%2'").arg(m_name, id); }
    void updateFromConfig() override { calls << QStringLiteral("%1 update").arg(m_name); }

private:
    QString m_name;
    QStringList m_ids;
    QStringList m_channels;
};

// Replaces the refresh without calling the base, so the entry marks the moment of the call and no
// field is touched.
class FreqCtl : public HLSeqAdcFreqConfigCtl
{
public:
    FreqCtl(HLConfigDevice *device, HLFreqConfigWidget *adcFreq)
        : HLSeqAdcFreqConfigCtl(device, nullptr, adcFreq, nullptr, nullptr, true)
    {}
    void uiUpdate() override { calls << QStringLiteral("frequency"); }
};

class TabsWidget : public HLDeviceConfigTabsWidget
{
public:
    TabsWidget(HLConfigDevice *device, const QList<Page *> &pages, bool withFreqCtl = false)
        : HLDeviceConfigTabsWidget(nullptr, device, true)
    {
        // This runs in the constructor body, when the object is already a TabsWidget, so virtual
        // calls made by addPage() reach the overrides below. The control is made first and is
        // therefore in place when the pages are bound.
        if (withFreqCtl) {
            m_freqWidget = std::make_unique<HLFreqConfigWidget>();
            m_freq = new FreqCtl(device, m_freqWidget.get());
        }
        for (Page *page : pages)
            addPage(page);
    }
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override { return m_freq; }
    // Tests compare the title of the front tab instead of its index, which keeps them readable
    // when page sets differ.
    QString currentTitle() const { return tabs()->tabText(tabs()->currentIndex()); }

protected:
    void afterUpdate() override { calls << QStringLiteral("after update"); }

private:
    // Owns the control.
    std::unique_ptr<HLFreqConfigWidget> m_freqWidget;
    // Stays null unless the widget is built with withFreqCtl, and adcFreqCtl() then returns null.
    FreqCtl *m_freq = nullptr;
};

// Three pages of a model: the main ADC page plays "default", "adc" and "sync".
QList<Page *> modelPages()
{
    // Makes new pages on every call, so no two widgets share one. "adc" is listed by both ADC and
    // Inputs on purpose: the lookup by role has to choose between them.
    return {new Page("ADC", {"default", "adc", "sync"}, {"k-adc"}), new Page("Inputs", {"din", "adc"}, {"k-din"}),
            new Page("Outputs", {"dout", "out"})};
}

} // namespace

class TestDevicePages : public QObject
{
    Q_OBJECT
private:
    void clearActiveRole()
    {
        HLUiStateWidgetSettings settings(QStringLiteral("HLDeviceConfigTabsWidget"));
        // Given an empty key, QSettings removes all entries of the current group, not a single
        // one.
        settings.settings()->remove(QString());
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the calls or the stored role of another.
    void init()
    {
        calls.clear();
        clearActiveRole();
    }

    // Pages are bound in the order added, each told of its device before its first refresh.
    void addPageBinds()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        TabsWidget widget(device, modelPages());
        QCOMPARE(calls, (QStringList{"ADC bound", "ADC update", "Inputs bound", "Inputs update", "Outputs bound",
                                     "Outputs update"}));
        for (HLDeviceConfigPage *page : widget.pages()) {
            QCOMPARE(page->device(), device);
            QVERIFY(page->editEnabled());
            // The downcast holds because modelPages() puts nothing but Page objects into the
            // widget.
            QCOMPARE(static_cast<Page *>(page)->config(), static_cast<HLStoredObject *>(device));
        }
        // This name is also the settings group that clearActiveRole() wipes; the two must change
        // together.
        QCOMPARE(widget.objectName(), QStringLiteral("HLDeviceConfigTabsWidget"));
        QCOMPARE(widget.tabs()->count(), 3);
        QVERIFY(!widget.tabs()->tabsClosable());
    }

    void showPage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::newRow("default") << "default" << "ADC" << QStringList{"ADC section 'default'", "ADC active true"};
        QTest::newRow("second role of a page") << "din" << "Inputs"
                                               << QStringList{"Inputs section 'din'", "Inputs active true"};
        QTest::newRow("two pages list it: the first") << "adc" << "ADC"
                                                      << QStringList{"ADC section 'adc'", "ADC active true"};
        // An unknown role leaves the tab chosen beforehand in front, and no page hears of the
        // request.
        QTest::newRow("no page lists it") << "dsp" << "Outputs" << QStringList();
    }
    void showPage()
    {
        QFETCH(QString, id);
        QFETCH(QString, tab);
        QFETCH(QStringList, expectedCalls);
        Fixture f;
        TabsWidget widget(f.addTestDevice("5"), modelPages());
        // Starting on Outputs makes the other rows prove a real move. The list is cleared
        // afterwards because changing the tab may add entries of its own.
        widget.tabs()->setCurrentIndex(2);
        calls.clear();
        widget.showPage(id);
        QCOMPARE(widget.currentTitle(), tab);
        QCOMPARE(calls, expectedCalls);
    }

    void showers()
    {
        Fixture f;
        TabsWidget widget(f.addTestDevice("5"), modelPages());
        widget.showDoutPage();
        QCOMPARE(widget.currentTitle(), QStringLiteral("Outputs"));
        widget.showDinPage();
        QCOMPARE(widget.currentTitle(), QStringLiteral("Inputs"));
        widget.showSyncPage();
        QCOMPARE(widget.currentTitle(), QStringLiteral("ADC"));
        // ADC is already in front, so the expected result is that it stays there.
        widget.showSyncMarksPage();
        QCOMPARE(widget.currentTitle(), QStringLiteral("ADC"));
    }

    void showChannel()
    {
        Fixture f;
        TabsWidget widget(f.addTestDevice("5"), modelPages());
        calls.clear();
        // Only Inputs accepts "k-din". Its section is asked for with an empty id, then it is made
        // active.
        QVERIFY(widget.showChannel(QStringLiteral("k-din")));
        QCOMPARE(widget.currentTitle(), QStringLiteral("Inputs"));
        QCOMPARE(calls, (QStringList{"Inputs section ''", "Inputs active true"}));
        calls.clear();
        // A key no page accepts gives false and changes neither the tab nor the list.
        QVERIFY(!widget.showChannel(QStringLiteral("k-none")));
        QCOMPARE(widget.currentTitle(), QStringLiteral("Inputs"));
        QVERIFY(calls.isEmpty());
    }

    void tabBarOnlyWithSeveralPages()
    {
        Fixture f;
        TabsWidget single(f.addTestDevice("5"), {new Page("ADC", {"default", "adc"})});
        TabsWidget several(f.addTestDevice("6"), modelPages());
        // Both are shown before the check, since a child of a hidden widget always reports itself
        // as not visible.
        single.show();
        several.show();
        QVERIFY(QTest::qWaitForWindowExposed(&several));
        QVERIFY(!single.tabs()->tabBar()->isVisible());
        QVERIFY(several.tabs()->tabBar()->isVisible());
    }

    // The kind of page last in front carries over to the next device shown, whatever its model.
    void activeRoleCarriesOver()
    {
        Fixture f;
        {
            // Inputs lists "din" and then "adc", so these are the roles stored when it is in
            // front. The inner scope destroys this widget before the next one reads them.
            TabsWidget left(f.addTestDevice("5"), modelPages());
            left.showDinPage();
            left.saveUiState();
        }
        TabsWidget withDin(f.addTestDevice("6"), {new Page("Main", {"default"}), new Page("Outputs", {"dout"}),
                                                   new Page("Lines", {"din"})});
        withDin.restoreUiState();
        QCOMPARE(withDin.currentTitle(), QStringLiteral("Lines"));

        // The roles stored are tried in order: "din" is missing here, "adc" is not.
        {
            TabsWidget left(f.addTestDevice("7"), modelPages());
            left.showDinPage();
            left.saveUiState();
        }
        TabsWidget second(f.addTestDevice("8"), {new Page("Main", {"default"}), new Page("Scan", {"adc"})});
        second.restoreUiState();
        QCOMPARE(second.currentTitle(), QStringLiteral("Scan"));

        // Neither "din" nor "adc" is offered here, so the first page stays in front.
        TabsWidget without(f.addTestDevice("9"), {new Page("Main", {"default"}), new Page("Outputs", {"dout"})});
        without.restoreUiState();
        QCOMPARE(without.currentTitle(), QStringLiteral("Main"));
    }

    // One refresh runs the frequency control first, then the pages in tab order, and afterUpdate()
    // last.
    void updateFromConfigOrder()
    {
        Fixture f;
        TabsWidget widget(f.addTestDevice("5"), modelPages(), true);
        calls.clear();
        widget.uiUpdate();
        QCOMPARE(calls,
                 (QStringList{"frequency", "ADC update", "Inputs update", "Outputs update", "after update"}));
    }

    // A model's widget comes from the hook attached to its kind; a kind without one has none.
    void createThroughHook()
    {
        Fixture f;
        HLConfigDevice *device = f.addTestDevice("5");
        QCOMPARE(HLDeviceConfigWidget::create(device, true), nullptr);
        const auto previous = HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(
            testKind().typeId(), [](HLConfigDevice *dev, bool editEnabled) -> HLDeviceConfigWidget * {
                return new HLDeviceConfigTabsWidget(nullptr, dev, editEnabled);
            });
        const std::unique_ptr<HLDeviceConfigWidget> widget(HLDeviceConfigWidget::create(device, false));
        // attach() returned the hook that was there before. It is put back ahead of the checks,
        // because a failing QVERIFY leaves the function at once and later tests would inherit the
        // hook.
        HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(testKind().typeId(), previous);
        QVERIFY(widget);
        QCOMPARE(widget->device(), device);
        QVERIFY(!widget->isEditEnabled());
    }
};

AXW_TEST_CLASS(TestDevicePages)
#include "tst_devicepages.moc"
