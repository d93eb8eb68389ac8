#ifndef CHUITESTFIXTURE_H
#define CHUITESTFIXTURE_H

// A configuration under the modification tracker with input channels X and Y and modules of the test kind, and the
// same with the "Process Modules" page bound through the pages control as the configurator binds it. The test kind
// gets an editor (TstModuleEditor, with the calculated parameters list) and an editor of its "Level" parameters
// (TstLevelEditor) through the hooks while a KindRegistration lives.

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"
#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/framesel/hlframeselectorinputrefconfigwidget.h"
#include "hl/chui/framesel/hlframeselectorparamwidget.h"
#include "hl/chui/framesel/hlframeselectorslistwidget.h"
#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/common/axwtestprockinds.h"

#include <QSplitter>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>

namespace ChuiTest {

inline HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

class ViewOnlyMode : public HLConfigAccMode
{
public:
    bool cfgEditEnabled() const override { return false; }
    bool dataviewEditEnabled() const override { return false; }
};

// The editor of a "Level" parameter: one spin box that writes into the parameter (the change dialog's copy).
class TstLevelEditor : public HLProcChModuleCalcParamConfigWidget
{
public:
    TstLevelEditor(QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled)
        : HLProcChModuleCalcParamConfigWidget(parent, param, editEnabled)
    {
        auto *layout = new QVBoxLayout(this);
        level = new HLSpinBox(this);
        level->setRange(-1000, 1000);
        level->setValue(static_cast<TstParam *>(param)->level);
        level->setEnabled(editEnabled);
        layout->addWidget(level);
        QObject::connect(level, &HLSpinBox::currentNumberChanged, this,
                         [param](int value) { static_cast<TstParam *>(param)->setLevel(value); });
    }

    HLSpinBox *level;
};

// The editor of the test kind: the input channels over the result channels and the calculated parameters, in
// splitters kept in the shared module editor group, as module editors keep them.
class TstModuleEditor : public HLProcessChannelModuleParamWidget
{
public:
    TstModuleEditor(QWidget *parent, HLConfigProcChModule *module, bool editEnabled)
        : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        inSplitter = new QSplitter(Qt::Vertical, this);
        inputs = new HLProcChModulePerChInstRefConfigWidget(inSplitter);
        outSplitter = new QSplitter(Qt::Horizontal, inSplitter);
        outputs = new HLProcChModuleOutputChsWidget(outSplitter);
        params = new HLProcChModuleCalcParamsConfigWidget(outSplitter);
        outSplitter->addWidget(outputs);
        outSplitter->addWidget(params);
        inSplitter->addWidget(inputs);
        inSplitter->addWidget(outSplitter);
        layout->addWidget(inSplitter);
        inputs->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
        outputs->setModuleConfig(module, editEnabled);
        params->setModuleConfig(module, editEnabled);
        restoreUiState();
        restores = 0;
        ++alive();
    }
    ~TstModuleEditor() override
    {
        saveUiState();
        --alive();
    }
    void saveUiState() override
    {
        HLProcModuleConfigWidgetStateSettings settings;
        settings.saveInChSplitter(inSplitter);
        settings.saveOutChSplitter(outSplitter);
        ++saves;
    }
    void restoreUiState() override
    {
        HLProcModuleConfigWidgetStateSettings settings;
        settings.restoreInChSplitter(inSplitter);
        settings.restoreOutChSplitter(outSplitter);
        ++restores;
    }
    void selectOutputChannel(HLConfigChannel *channel) override { outputs->selectChannel(channel); }
    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override { params->selectParam(param); }

    static int &alive()
    {
        static int count = 0;
        return count;
    }

    QSplitter *inSplitter;
    QSplitter *outSplitter;
    HLProcChModulePerChInstRefConfigWidget *inputs;
    HLProcChModuleOutputChsWidget *outputs;
    HLProcChModuleCalcParamsConfigWidget *params;
    int saves = 0;
    int restores = 0;
};

// Adds the test module kind to the registry with its editor hooks, and takes them back.
class KindRegistration
{
public:
    KindRegistration()
    {
        family().add(tstModuleKind());
        m_previous = family().attach<HLProcChModuleConfigWidgetHook>(
            tstModuleKind().typeId(),
            [](HLConfigProcChModule *module, bool editEnabled, QWidget *parent) -> HLProcessChannelModuleParamWidget * {
                return new TstModuleEditor(parent, module, editEnabled);
            });
        m_previousParam = family().attach<HLProcChModuleCalcParamConfigWidgetHook>(
            tstModuleKind().typeId(),
            [](HLConfigProcChModuleCalcParam *param, bool editEnabled,
               QWidget *parent) -> HLProcChModuleCalcParamConfigWidget * {
                if (!param->plugin()->hasParamConfigWidget())
                    return nullptr;
                return new TstLevelEditor(parent, param, editEnabled);
            });
    }
    ~KindRegistration()
    {
        family().attach<HLProcChModuleCalcParamConfigWidgetHook>(tstModuleKind().typeId(), m_previousParam);
        family().attach<HLProcChModuleConfigWidgetHook>(tstModuleKind().typeId(), m_previous);
        family().remove(tstModuleKind());
    }

    static HLPluginFamily<HLProcChModulePlugin> &family() { return HLPluginFamily<HLProcChModulePlugin>::instance(); }

private:
    HLProcChModuleConfigWidgetHook::Factory m_previous;
    HLProcChModuleCalcParamConfigWidgetHook::Factory m_previousParam;
};

// The configuration under the tracker, without a page.
class Fixture
{
public:
    Fixture()
    {
        tracker()->setConfig(&g.cfg);
        dev = g.source(g.dev, QStringLiteral("d"), {QStringLiteral("X"), QStringLiteral("Y")});
    }
    ~Fixture()
    {
        tracker()->clear();
        // Modules and selectors go before the graph deletes their input channels at once.
        modules()->clear();
        selectors()->clear();
        TstChGraph::flush();
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    HLConfigProcChModuleCtl *modules() const
    {
        return HLConfigProcChModuleCtl::fromRoot(const_cast<HLConfig *>(&g.cfg));
    }
    TstModule *module(int i) const { return static_cast<TstModule *>(modules()->modules().value(i)); }
    // A test module appended outside the history (named "Tst", "Tst 2", ... unless a name is given), reading all
    // channels when asked.
    TstModule *addModule(const QString &name = QString(), bool allChannels = false)
    {
        auto *m = static_cast<TstModule *>(tstModuleKind().createConfig(&g.cfg));
        m->setCustomName(name.isEmpty() ? modules()->newModuleName(m) : name);
        AcqError err;
        modules()->insertObject(m, err);
        if (!err.isSuccess())
            return nullptr;
        if (allChannels)
            m->selectAll();
        return m;
    }
    QStringList names() const
    {
        QStringList list;
        for (const HLConfigProcChModule *m : modules()->modules())
            list << m->customName();
        return list;
    }

    HLConfigFrameSelectorsCtl *selectors() const
    {
        return HLConfigFrameSelectorsCtl::fromRoot(const_cast<HLConfig *>(&g.cfg));
    }
    HLConfigFrameSelector *selector(int i) const { return selectors()->selectors().value(i); }
    // A test selector appended outside the history, named so, reading all channels when asked.
    TstSelector *addSelector(const QString &name, bool allChannels = false)
    {
        TstSelector *s = ::addSelector(g.cfg);
        if (!s)
            return nullptr;
        s->setCustomName(name);
        if (allChannels)
            s->selectAll();
        return s;
    }
    QStringList selectorNames() const
    {
        QStringList list;
        for (const HLConfigFrameSelector *s : selectors()->selectors())
            list << s->customName();
        return list;
    }

    TstChGraph g;
    TstChSource *dev = nullptr;
};

// The same with the "Process Modules" page; setup runs before the page is bound.
class PanelFixture : public Fixture
{
public:
    explicit PanelFixture(bool editEnabled = true, const std::function<void(PanelFixture &)> &setup = {})
    {
        if (setup)
            setup(*this);
        pages.procModules = &panel;
        pages.pageConfig = [this](QWidget *page, HLStoredObject *object, bool edit) {
            if (page == &panel)
                panel.setPanelConfig(qobject_cast<HLConfig *>(object), edit);
        };
        if (editEnabled)
            pages.setAccMode(&g.cfg, HLConfigAccModes::full());
        else
            pages.setAccMode(&g.cfg, ViewOnlyMode());
    }

    TstModuleEditor *editor() const { return dynamic_cast<TstModuleEditor *>(panel.currentParamWidget()); }
    HLConfigProcChModule *current() const { return panel.modulesList()->currentModule(); }

    AxwTest::PagesControl pages;
    HLProcessChannelsPanel panel;
};

// The editor of the test selector kind: its input channels.
class TstSelectorEditor : public HLFrameSelectorParamWidget
{
public:
    TstSelectorEditor(QWidget *parent, HLConfigFrameSelector *selector, bool editEnabled)
        : HLFrameSelectorParamWidget(parent, selector, editEnabled)
    {
        auto *layout = new QVBoxLayout(this);
        inputs = new HLFrameSelectorInputRefConfigWidget(this);
        layout->addWidget(inputs);
        inputs->setSelectorConfig(selector, editEnabled);
        ++alive();
    }
    ~TstSelectorEditor() override { --alive(); }
    void saveUiState() override { ++saves; }
    void restoreUiState() override { ++restores; }

    static int &alive()
    {
        static int count = 0;
        return count;
    }

    HLFrameSelectorInputRefConfigWidget *inputs;
    int saves = 0;
    int restores = 0;
};

// Adds the test selector kind to the registry, after the periodic one, with its editor hook, and takes both back.
class SelectorKindRegistration
{
public:
    SelectorKindRegistration()
    {
        family().add(tstSelectorKind());
        m_previous = family().attach<HLFrameSelectorConfigWidgetHook>(
            tstSelectorKind().typeId(),
            [](HLConfigFrameSelector *selector, bool editEnabled, QWidget *parent) -> HLFrameSelectorParamWidget * {
                return new TstSelectorEditor(parent, selector, editEnabled);
            });
    }
    ~SelectorKindRegistration()
    {
        family().attach<HLFrameSelectorConfigWidgetHook>(tstSelectorKind().typeId(), m_previous);
        family().remove(tstSelectorKind());
    }

    static HLPluginFamily<HLFrameSelectorPlugin> &family() { return HLPluginFamily<HLFrameSelectorPlugin>::instance(); }

private:
    HLFrameSelectorConfigWidgetHook::Factory m_previous;
};

// The configuration with the frame selectors page; setup runs before the page is bound.
class SelectorPanelFixture : public Fixture
{
public:
    explicit SelectorPanelFixture(bool editEnabled = true, const std::function<void(SelectorPanelFixture &)> &setup = {})
    {
        if (setup)
            setup(*this);
        pages.frameSelectors = &panel;
        pages.pageConfig = [this](QWidget *page, HLStoredObject *object, bool edit) {
            if (page == &panel)
                panel.setPanelConfig(qobject_cast<HLConfig *>(object), edit);
        };
        if (editEnabled)
            pages.setAccMode(&g.cfg, HLConfigAccModes::full());
        else
            pages.setAccMode(&g.cfg, ViewOnlyMode());
    }

    TstSelectorEditor *editor() const { return dynamic_cast<TstSelectorEditor *>(panel.currentParamWidget()); }
    HLConfigFrameSelector *current() const { return panel.list()->currentSelector(); }

    AxwTest::PagesControl pages;
    HLFrameSelectorsPanel panel;
};

} // namespace ChuiTest

#endif // CHUITESTFIXTURE_H
