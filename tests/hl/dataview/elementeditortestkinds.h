#ifndef ELEMENTEDITORTESTKINDS_H
#define ELEMENTEDITORTESTKINDS_H

// Element kinds with editors for the "Visualization" page's tests: "tst_ed" (a number and its editor), "tst_noed"
// (the number, but no editor: it counts how often it was asked) and "tst_edgroup" (a group element whose editor shows
// its nested layout with an element editor stack of its own). An element operation sets the number; its tracker
// records every editor it is asked to show the change in. The kinds join their family while EdTest::Kinds lives.

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/hldataviewplugins.h"

#include <QList>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

namespace EdTest {

class Config final : public HLConfigDataviewVisualElement
{
public:
    Config(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element, bool group)
        : HLConfigDataviewVisualElement(plugin, element)
        , m_child(group ? new HLConfigDataviewLayout(this) : nullptr)
    {}
    HLConfigDataviewLayout *childLayout() const override { return m_child; }
    void loadElementConfig(const QJsonObject &json, AcqError &err) override
    {
        value = json.value("Value").toInt();
        if (m_child)
            loadChild(json, m_child, "Layout", err);
    }
    void saveElementConfig(QJsonObject &json) override
    {
        json.insert("Value", value);
        if (m_child)
            saveChild(json, m_child, "Layout");
    }
    void setValue(int v)
    {
        if (v == value)
            return;
        value = v;
        setModified();
    }

    int value = 0;

private:
    HLConfigDataviewLayout *m_child;
};

// Shows the number; its view state is a second spin box the configuration knows nothing of.
class Editor : public HLDataviewVisualElementConfigWidget
{
public:
    Editor(HLConfigDataviewVisualElement *config, bool editEnabled)
        : HLDataviewVisualElementConfigWidget(nullptr, config, editEnabled)
        , number(new QSpinBox(this))
        , viewState(new QSpinBox(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(number);
        layout->addWidget(viewState);
    }
    void updateFromConfig() override
    {
        ++updates;
        number->setValue(static_cast<Config *>(elementConfig())->value);
    }
    void saveUiState() override { ++saved; }
    void restoreUiState() override { ++restored; }

    QSpinBox *number;
    QSpinBox *viewState;
    int updates = 0;
    int saved = 0;
    int restored = 0;
};

// A group's editor: its nested layout above the editor of the element selected there.
class GroupEditor final : public Editor
{
public:
    GroupEditor(HLConfigDataviewVisualElement *config, bool editEnabled)
        : Editor(config, editEnabled)
        , layoutEditor(new HLDataviewLayoutConfigWidget(this))
        , elements(new HLDataviewElementConfigWidget(this))
    {
        this->layout()->addWidget(layoutEditor);
        this->layout()->addWidget(elements);
        layoutEditor->init(editEnabled, false);
        elements->init(config->dataview(), editEnabled);
        QObject::connect(layoutEditor, &HLDataviewLayoutConfigWidget::currentElementChanged, elements,
                         &HLDataviewElementConfigWidget::setElement);
        layoutEditor->setLayout(config->childLayout());
    }
    HLBaseConfigWidget *showChildElement(HLConfigDataviewLayoutElement *element) override
    {
        ++childShown;
        if (!element)
            return nullptr;
        layoutEditor->selectElement(element);
        return elements->currentConfigWidget();
    }

    HLDataviewLayoutConfigWidget *layoutEditor;
    HLDataviewElementConfigWidget *elements;
    int childShown = 0;
};

class Kind final : public HLVisualElementPlugin
{
public:
    explicit Kind(const char *id)
        : m_id(id)
    {}
    QString typeId() const override { return QLatin1String(m_id); }
    QString displayName() const override { return typeId(); }
    bool isGroupElement() const override { return true; }
    HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element, bool) const override
    {
        return new Config(this, element, isGroup());
    }
    HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                            bool editEnabled) const override
    {
        ++asked;
        if (typeId() == QLatin1String("tst_noed"))
            return nullptr;
        if (isGroup())
            return new GroupEditor(config, editEnabled);
        return new Editor(config, editEnabled);
    }

    mutable int asked = 0;

private:
    bool isGroup() const { return typeId() == QLatin1String("tst_edgroup"); }

    const char *m_id;
};

inline Kind &editorKind()
{
    static Kind k("tst_ed");
    return k;
}
inline Kind &noEditorKind()
{
    static Kind k("tst_noed");
    return k;
}
inline Kind &groupKind()
{
    static Kind k("tst_edgroup");
    return k;
}

// Every editor a SetValue tracker was asked to show its change in, with the action's id.
inline QList<QPair<QPointer<HLBaseConfigWidget>, QString>> &shownIn()
{
    static QList<QPair<QPointer<HLBaseConfigWidget>, QString>> list;
    return list;
}

class ShowTracker final : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    using HLDataviewOpElementCfgBgFinishTracker::HLDataviewOpElementCfgBgFinishTracker;
    HLModificationOpBgFinishTracker *clone() const override { return new ShowTracker(*this); }
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                const HLConfigModificationOpAction &action) override
    {
        shownIn().append({widget, action.id()});
    }
};

// Sets the number; merges with a SetValue of the same element.
class SetValue final : public HLDataviewElementConfigOp
{
public:
    SetValue(Config *config, int value)
        : HLDataviewElementConfigOp(ShowTracker(config))
        , m_old(config->value)
        , m_new(value)
    {}
    QString description() const override
    {
        return QStringLiteral("Set %1 to %2").arg(finishTracker().elementName()).arg(m_new);
    }
    QString mergeKey() const override { return QStringLiteral("tst_value"); }
    bool isMergeable() const override { return true; }
    int mergeWindowMs() const override { return 60000; }
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        m_old = static_cast<SetValue *>(previous)->m_old;
        return true;
    }

protected:
    void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &) override
    {
        static_cast<Config *>(config)->setValue(m_new);
    }
    void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &) override
    {
        static_cast<Config *>(config)->setValue(m_old);
    }

private:
    int m_old;
    int m_new;
};

// Adds the kinds to their family for its lifetime (a test's init() to cleanup()).
struct Kinds
{
    Kinds()
    {
        for (Kind *k : {&editorKind(), &noEditorKind(), &groupKind()}) {
            k->asked = 0;
            HLPluginFamily<HLVisualElementPlugin>::instance().add(*k);
        }
        shownIn().clear();
    }
    ~Kinds()
    {
        for (Kind *k : {&editorKind(), &noEditorKind(), &groupKind()})
            HLPluginFamily<HLVisualElementPlugin>::instance().remove(*k);
    }
};

inline Config *configOf(HLConfigDataviewLayoutElement *element)
{
    return static_cast<Config *>(element->elementConfig());
}

} // namespace EdTest

#endif // ELEMENTEDITORTESTKINDS_H
