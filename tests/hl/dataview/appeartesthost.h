#ifndef APPEARTESTHOST_H
#define APPEARTESTHOST_H

// The element editor an appearance editor is embedded in, for the tests: the element kind "tst_appear" whose
// configuration holds one of each appearance object, and a page that makes each edit of an embedded editor into an
// element operation (a snapshot edit of the value found again from the element's address, named after the element).
// It records what reaches it (keys, texts, whether it changes anything, the actions it was shown for).

#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfiggraphaxisappear.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/edit/hlembeddededit.h"
#include "tests/common/axwtestembeddededit.h"
#include "tests/hl/dataview/dataviewedittestfixture.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace AppearTest {

class Config final : public HLConfigDataviewVisualElement
{
public:
    Config(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
        : HLConfigDataviewVisualElement(plugin, element)
        , title(HLConfigAppear::forwarded(new HLConfigTitle(root(), this), this))
        , textStyle(HLConfigAppear::forwarded(new HLConfigTextStyle(root(), this), this))
        , optText(HLConfigAppear::forwarded(new HLConfigOptionalTextAppear(root(), true, HLConfigFont::Hint::None, 10,
                                                                           HLConfigColor(Qt::black), this),
                                            this))
        , border(HLConfigAppear::forwarded(new HLConfigWidgetBorder(root(), true, this), this))
        , customBorder(HLConfigAppear::forwarded(new HLConfigCustomBorder(root(), this), this))
        , pen(HLConfigAppear::forwarded(new HLConfigPen(root(), this), this))
        , alignment(HLConfigAppear::forwarded(new HLConfigAlignment(root(), this), this))
        , group(HLConfigAppear::forwarded(new HLConfigVisGroupAppear(root(), this), this))
        , pointView(HLConfigAppear::forwarded(new HLConfigTimeDataPointView(root(), true, 1000, this), this))
        , plainPointView(HLConfigAppear::forwarded(new HLConfigTimeDataPointView(root(), false, 200, this), this))
        , indicator(HLConfigAppear::forwarded(new HLConfigTextValueIndicatorAppear(root(), this), this))
        , line(HLConfigAppear::forwarded(
              new HLConfigGraphLineAppear(root(), true, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
        , oneEndedLine(HLConfigAppear::forwarded(
              new HLConfigGraphLineAppear(root(), false, HLConfigGraphLineEndingStyles::lineArrow(), this), this))
        , axis(HLConfigAppear::forwarded(new HLConfigGraphAxisAppear(root(), this), this))
        , tracePoint(HLConfigAppear::forwarded(new HLConfigGraphTracePointAppear(root(), this), this))
        , plotBackground(HLConfigAppear::forwarded(
              new HLConfigBackground(root(), HLConfigBrush(HLConfigColor(QColor(Qt::yellow))), this), this))
    {}
    void loadElementConfig(const QJsonObject &json, AcqError &err) override
    {
        for (auto [item, key] : members())
            loadChild(json, item, key, err);
    }
    void saveElementConfig(QJsonObject &json) override
    {
        for (auto [item, key] : members())
            saveChild(json, item, key);
    }

    HLConfigTitle *title;
    HLConfigTextStyle *textStyle;
    HLConfigOptionalTextAppear *optText;
    HLConfigWidgetBorder *border;
    HLConfigCustomBorder *customBorder;
    HLConfigPen *pen;
    HLConfigAlignment *alignment;
    HLConfigVisGroupAppear *group;
    // With interpolation, refreshed every second; without, every 200 ms.
    HLConfigTimeDataPointView *pointView;
    HLConfigTimeDataPointView *plainPointView;
    HLConfigTextValueIndicatorAppear *indicator;
    // Two-ended and one-ended, both with non-filled arrows.
    HLConfigGraphLineAppear *line;
    HLConfigGraphLineAppear *oneEndedLine;
    HLConfigGraphAxisAppear *axis;
    HLConfigGraphTracePointAppear *tracePoint;
    // Yellow.
    HLConfigBackground *plotBackground;

private:
    QList<QPair<HLStoredItem *, QString>> members() const
    {
        return {{title, "Title"},
                {textStyle, "TextStyle"},
                {optText, "OptText"},
                {border, "Border"},
                {customBorder, "CustomBorder"},
                {pen, "Pen"},
                {alignment, "Alignment"},
                {group, "Group"},
                {pointView, "PointView"},
                {plainPointView, "PlainPointView"},
                {indicator, "Indicator"},
                {line, "Line"},
                {oneEndedLine, "OneEndedLine"},
                {axis, "Axis"},
                {tracePoint, "TracePoint"},
                {plotBackground, "PlotBackground"}};
    }
};

class Kind final : public HLVisualElementPlugin
{
public:
    QString typeId() const override { return QStringLiteral("tst_appear"); }
    QString displayName() const override { return typeId(); }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new Config(this, element);
    }
};

inline Kind &kind()
{
    static Kind k;
    return k;
}

// The element operation's page of an embedded editor of Value: the test page, finding the value again from the
// element's address (locate picks it in the element's configuration), named after the element.
template <class Value, class Widget> class Page final : public AxwTestEmbeddedPage<Value, Widget>
{
public:
    using Locate = std::function<Value *(Config &config)>;

    Page(const Config *config, Locate locate, Widget *editor)
        : AxwTestEmbeddedPage<Value, Widget>(editor, nullptr,
                                             QStringLiteral("element '%1'").arg(config->layoutElement()->name()))
        , m_address(config)
        , m_locate(std::move(locate))
    {}

protected:
    typename HLEmbeddedEditPage<Value>::FindValue valueFinder() const override
    {
        return [address = m_address, locate = m_locate](HLConfig *root, AcqError &err) -> Value * {
            auto *config = static_cast<Config *>(address.findElementConfig(root, err));
            return config ? locate(*config) : nullptr;
        };
    }

private:
    HLDataviewOpBgFinishTracker m_address;
    Locate m_locate;
};

// A stored script's data view with one "tst_appear" element "Panel" on its main page, under the tracker; Widget is
// the editor under test (shown, not bound: init is the test's), its host the page of Value.
template <class Widget, class Value> class Fixture
{
public:
    using Locate = typename Page<Value, Widget>::Locate;

    explicit Fixture(Locate locate)
    {
        HLPluginFamily<HLVisualElementPlugin>::instance().add(kind());
        DataviewEditTest::tracker()->setConfig(&root);
        AcqError err;
        HLConfigDataviewLayoutElement *e = layout()->addNewElement(&kind(), err);
        e->setName(QStringLiteral("Panel"));
        // Stored and loaded again, as a script opened from its file.
        const QJsonObject stored = AxwTest::saved(*dataview());
        dataview()->load(stored, err);
        config = static_cast<Config *>(layout()->elements().last()->elementConfig());
        value = locate(*config);
        editor.reset(new Widget);
        page.reset(new Page<Value, Widget>(config, locate, editor.get()));
        editor->setEditHost(page.get());
        editor->show();
    }
    ~Fixture()
    {
        DataviewEditTest::tracker()->clear();
        HLPluginFamily<HLVisualElementPlugin>::instance().remove(kind());
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    HLConfigDataview *dataview() const
    {
        return dynamic_cast<HLConfigDataviewCtl *>(root.module(HLConfig::moduleDataview()))->defaultDataview();
    }
    HLConfigDataviewLayout *layout() const { return dataview()->windows().first()->pages().first()->layout(); }
    QJsonObject stored() const { return AxwTest::saved(*dataview()); }
    // The element taken out of its layout (deleted later, as the layout deletes removed elements).
    void removeElement() { layout()->elementList().remove(layout()->elements().last()); }

    // Declared first: the editor and its page go before the configuration.
    HLConfig root;
    Config *config = nullptr;
    Value *value = nullptr;
    std::unique_ptr<Widget> editor;
    std::unique_ptr<Page<Value, Widget>> page;
};

} // namespace AppearTest

#endif // APPEARTESTHOST_H
