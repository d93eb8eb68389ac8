#ifndef ELEMENTEDITORFIXTURE_H
#define ELEMENTEDITORFIXTURE_H

// A script with two event channels whose main page holds one new element "X" under the modification tracker, set up
// outside the history; the configurator's "Visualization" page shows the element's editor.

#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QAction>

#include <functional>

template <class Config, class Editor> struct ElementEditorFixture
{
    using Setup = std::function<void(Config &config, ElementEditorFixture &f)>;

    // typeId: the element's kind; an empty one takes the first element of the kind on the page (the time panel).
    ElementEditorFixture(const QString &typeId, const Setup &setup = {}, bool editEnabled = true)
    {
        events = doc.addEvents({1, 1});
        if (typeId.isEmpty()) {
            config = doc.configs<Config>().value(0);
        } else {
            AcqError err;
            HLConfigDataviewLayoutElement *e = doc.dataview()->windows().first()->pages().first()->layout()->addNewElement(
                HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId), err);
            config = e ? qobject_cast<Config *>(e->elementConfig()) : nullptr;
        }
        if (!config)
            return;
        config->layoutElement()->setName("X");
        if (setup)
            setup(*config, *this);
        TstChGraph::flush();
        DataviewEditTest::tracker()->setConfig(&doc.g.cfg);
        DataviewEditTest::bindPanel(pages, panel, &doc.g.cfg, editEnabled);
        panel.pageConfig()->selectElement(config->layoutElement());
        panel.show();
    }
    ~ElementEditorFixture() { DataviewEditTest::tracker()->clear(); }

    Editor *editor() const { return dynamic_cast<Editor *>(panel.elementConfig()->currentConfigWidget()); }
    QString undoText() const { return DataviewEditTest::tracker()->undoAction()->text(); }
    int steps() const { return DataviewEditTest::tracker()->historySize(); }
    // True when the focus is on editor or inside it.
    bool focusIn(const QWidget *editor) const
    {
        QWidget *focus = editor->window()->focusWidget();
        return focus && (focus == editor || editor->isAncestorOf(focus));
    }
    // A colour picked in a swatch, as the user picks it.
    static void pick(HLColorConfigWidget *swatch, const QColor &color)
    {
        swatch->setColorConfig(HLConfigColor(color));
        emit swatch->colorConfigChanged();
    }
    // The element taken out of its layout outside the history: it is gone.
    void removeElement()
    {
        HLConfigDataviewLayoutElement *element = config->layoutElement();
        config = nullptr;
        element->layout()->elementList().remove(element);
    }
    // The single input points at ch.
    static void pointAt(HLConfigInput *input, const HLConfigChannel *ch)
    {
        AcqError err;
        input->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualSingle"},
                                                    {"ChannelPtr", QJsonObject{{"ChKey", ch->configKey()}}}}}},
                    err);
        TstChGraph::flush();
    }

    NumIndicatorsDoc doc;
    QList<TstChannel *> events;
    Config *config = nullptr;
    AxwTest::PagesControl pages;
    HLDataviewConfigPanel panel;
};

#endif // ELEMENTEDITORFIXTURE_H
