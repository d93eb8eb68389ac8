/*
 * Sets up a configuration in which tests place elements by type id and feed them channels. The
 * constructor makes a source with three channels and picks the first page's layout; add() puts
 * elements there and addChannel() extends the same source.
 */
#ifndef GRAPHCONFIGFIXTURE_H
#define GRAPHCONFIGFIXTURE_H

#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

// A script with one device of analog inputs (and whatever a test adds) and its default data view.
struct GraphConfigFixture
{
    GraphConfigFixture()
    {
        src = g.source(g.dev, "d1", {"A0", "A1", "A2"});
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        dataview = ctl->defaultDataview();
        layout = dataview->windows().first()->pages().first()->layout();
    }
    // Returns null if no element was added or its configuration is not a Config; in the latter
    // case the element stays in the layout.
    template <typename Config> Config *add(const QString &typeId)
    {
        AcqError err;
        HLConfigDataviewLayoutElement *element =
            layout->addNewElement(HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId), err);
        return element ? qobject_cast<Config *>(element->elementConfig()) : nullptr;
    }
    // Selects every candidate channel.
    static void selectAll(HLConfigInput *input)
    {
        AcqError err;
        input->load(AxwTest::parseJson("{\"Ref\": {\"TypeKey\": \"All\"}}"), err);
        TstChGraph::flush();
    }
    TstChannel *addChannel(const QString &id, const HLConfigChannelDirection &dir, const HLChannelDataType &type,
                           const QString &kind = QString())
    {
        TstChannel *ch = src->add(id, dir, type);
        // An empty kind keeps the channel's own and skips the settings change.
        if (!kind.isEmpty()) {
            ch->kind = kind;
            ch->changeSettings();
        }
        TstChGraph::flush();
        return ch;
    }

    // The pointers below are obtained from g and must not be used after the fixture is gone.
    TstChGraph g;
    TstChSource *src;
    HLConfigDataview *dataview;
    HLConfigDataviewLayout *layout;
};

#endif // GRAPHCONFIGFIXTURE_H
