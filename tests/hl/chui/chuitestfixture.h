#ifndef CHUITESTFIXTURE_H
#define CHUITESTFIXTURE_H

// A configuration under the modification tracker with input channels X and Y and modules of the test kind, and the
// same with the "Process Modules" page bound through the pages control as the configurator binds it. The test kind
// gets an editor (TstModuleEditor) through the hook while a KindRegistration lives.

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/hlprocesschannelsmodulelistwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/common/axwtestprockinds.h"

#include <QLabel>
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

// The editor of the test kind: the input channels over the result channels, both in splitters kept in the shared
// module editor group, as module editors keep them.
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
        outSplitter->addWidget(outputs);
        outSplitter->addWidget(new QLabel(QStringLiteral("Parameters of the module"), outSplitter));
        inSplitter->addWidget(inputs);
        inSplitter->addWidget(outSplitter);
        layout->addWidget(inSplitter);
        inputs->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
        outputs->setModuleConfig(module, editEnabled);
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

    static int &alive()
    {
        static int count = 0;
        return count;
    }

    QSplitter *inSplitter;
    QSplitter *outSplitter;
    HLProcChModulePerChInstRefConfigWidget *inputs;
    HLProcChModuleOutputChsWidget *outputs;
    int saves = 0;
    int restores = 0;
};

// Adds the test module kind to the registry with its editor hook, and takes both back.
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
    }
    ~KindRegistration()
    {
        family().attach<HLProcChModuleConfigWidgetHook>(tstModuleKind().typeId(), m_previous);
        family().remove(tstModuleKind());
    }

    static HLPluginFamily<HLProcChModulePlugin> &family() { return HLPluginFamily<HLProcChModulePlugin>::instance(); }

private:
    HLProcChModuleConfigWidgetHook::Factory m_previous;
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
        // The modules go before the graph deletes their input channels at once.
        modules()->clear();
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

} // namespace ChuiTest

#endif // CHUITESTFIXTURE_H
