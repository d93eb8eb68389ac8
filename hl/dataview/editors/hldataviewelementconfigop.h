#ifndef HLDATAVIEWELEMENTCONFIGOP_H
#define HLDATAVIEWELEMENTCONFIGOP_H

#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewconfigop.h"
#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlembeddededit.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <utility>

// The element-configuration level of the data-view edits: every typed edit of a visual element's configuration
// derives HLDataviewElementConfigOp and implements execElementConfig / undoElementConfig. Element editors that
// re-show a part of themselves after an undo derive the address and override showIn. GUI thread only.
using HLDataviewOpElementCfgBgFinishTracker = HLDataviewOpBgFinishTracker;

class HLDataviewElementConfigOp : public HLDataviewTargetOp<HLConfigDataviewLayoutElement>
{
public:
    explicit HLDataviewElementConfigOp(const HLConfigDataviewVisualElement *config);
    // For editors whose address subclass carries the part to re-show.
    explicit HLDataviewElementConfigOp(const HLDataviewOpBgFinishTracker &tracker);

protected:
    // An element without configuration fails with "Specified visual element not found in configuration".
    void execOn(HLConfigDataviewLayoutElement *element, AcqError &err) final;
    void undoOn(HLConfigDataviewLayoutElement *element, AcqError &err) final;
    // The contract of HLDataviewTargetOp::execOn, with the element's configuration found.
    virtual void execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
    virtual void undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err) = 0;
};

// After an undo or a redo of an edit made in one sub-editor of an element editor (an Editor): the element shown on
// the "Visualization" page and its editor refreshed (opFinished), then subWidget switches the editor to the
// sub-editor's tab (and focuses what the element wants) and gives the sub-editor, on which the edit's own show runs.
// Nothing when the element, its editor or the sub-editor is gone. GUI thread only.
template <class Editor>
class HLDataviewOpElementCfgSubExecBgFinishTracker : public HLDataviewOpElementCfgBgFinishTracker
{
public:
    using SubWidget = std::function<QWidget *(Editor &editor)>;

    HLDataviewOpElementCfgSubExecBgFinishTracker(const HLConfigDataviewVisualElement *config, SubWidget subWidget)
        : HLDataviewOpElementCfgBgFinishTracker(config)
        , m_subWidget(std::move(subWidget))
    {}

    HLModificationOpBgFinishTracker *clone() const override
    {
        return new HLDataviewOpElementCfgSubExecBgFinishTracker(*this);
    }
    void showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                const HLConfigModificationOpAction &) override
    {
        auto *editor = dynamic_cast<Editor *>(widget);
        m_shown = editor && m_subWidget ? m_subWidget(*editor) : nullptr;
    }
    // Shows the element as above and gives the sub-editor, or null.
    QWidget *showSubWidget(HLConfig *root, const HLConfigModificationOpAction &action) const
    {
        HLDataviewOpElementCfgSubExecBgFinishTracker shown(*this);
        shown.opFinished(root, nullptr, action);
        return shown.m_shown;
    }

private:
    SubWidget m_subWidget;
    QPointer<QWidget> m_shown;
};

// The host an element editor (Editor, over ElementConfig) gives one of its embedded sub-editors, which edits Part of
// the element's configuration: every edit becomes one snapshot edit of that part, found again by the element's
// address (data view, window, page, layout and layout element ids; the first failed lookup is the error, a layout
// element without such a configuration fails with "Specified visual element not found in configuration"). Its merge
// key is keyPrefix followed by the edit's key, so quick edits of one setting of one element merge and edits of two
// elements or two sub-editors never do. The undo text names the part by valueName ("visual element '%1'", %1 the
// element's name when the edit was made). After undo and redo the element's editor shows the sub-editor (see
// HLDataviewOpElementCfgSubExecBgFinishTracker). While editing is disabled the sub-editors make no edits; an edit
// submitted without its part is dropped. GUI thread only.
template <class ElementConfig, class Part, class Editor = HLDataviewVisualElementConfigWidget>
class HLDataviewElementConfigOpSubExec : public HLEmbeddedEditPage<Part>
{
    using Base = HLEmbeddedEditPage<Part>;

public:
    using Tracker = HLDataviewOpElementCfgSubExecBgFinishTracker<Editor>;
    // The part of the element's configuration the sub-editor edits (the configuration itself or a child object);
    // null, with err when it says why, when there is none.
    using SubConfig = std::function<Part *(ElementConfig &config, AcqError &err)>;
    using SubWidget = typename Tracker::SubWidget;

    HLDataviewElementConfigOpSubExec(Editor *editor, QString keyPrefix, SubConfig subConfig, SubWidget subWidget)
        : m_editor(editor)
        , m_keyPrefix(std::move(keyPrefix))
        , m_subConfig(std::move(subConfig))
        , m_subWidget(std::move(subWidget))
    {}

    const QString &keyPrefix() const { return m_keyPrefix; }
    Editor *editor() const { return m_editor; }
    ElementConfig *elementConfig() const { return dynamic_cast<ElementConfig *>(m_editor->elementConfig()); }
    // The part the sub-editor is bound to now, or null.
    Part *subConfig() const
    {
        ElementConfig *config = elementConfig();
        AcqError err = AcqError::success();
        const SubConfig find = partFinder();
        return config ? find(*config, err) : nullptr;
    }
    // Binds subEditor to the part with editEnabled (its init(part, editEnabled)) and makes this its host.
    template <class SubEditor> void init(SubEditor *subEditor, bool editEnabled)
    {
        subEditor->init(subConfig(), editEnabled);
        subEditor->setEditHost(this);
    }

    bool submit(HLEmbeddedEdit<Part> edit) override { return subConfig() && Base::submit(std::move(edit)); }

protected:
    // How an edit made now finds its part again; by default the constructor's. A host whose part changes (the
    // selected item of a list) binds it here by identity.
    virtual SubConfig partFinder() const { return m_subConfig; }
    // How an edit made now brings its sub-editor up; by default the constructor's.
    virtual SubWidget subWidgetFinder() const { return m_subWidget; }
    // The element's name in undo texts as the address holds it.
    QString elementName() const { return HLDataviewOpElementCfgBgFinishTracker(elementConfig()).elementName(); }

    typename Base::FindValue valueFinder() const override
    {
        const HLDataviewOpElementCfgBgFinishTracker address(elementConfig());
        return [address, part = partFinder()](HLConfig *root, AcqError &err) -> Part * {
            HLConfigDataviewLayoutElement *element = address.findLayoutElement(root, err);
            if (!element || !err.isSuccess())
                return nullptr;
            auto *config = dynamic_cast<ElementConfig *>(element->elementConfig());
            if (!config) {
                err.keepFirst(HLErrors::visualElementNotFound());
                return nullptr;
            }
            return part(*config, err);
        };
    }
    typename Base::FindEditor editorFinder() const override
    {
        const Tracker tracker(elementConfig(), subWidgetFinder());
        return [tracker](HLConfig *root, const HLConfigModificationOpAction &action) {
            return tracker.showSubWidget(root, action);
        };
    }
    // "visual element '%1'" with the element's name.
    QString valueName() const override
    {
        return QCoreApplication::translate("HLDataviewElementConfigWidget", "visual element '%1'").arg(elementName());
    }
    HLEditFocusKey focusKey() const override
    {
        return HLEditFocusKey{QString(), HLDataviewOpElementCfgBgFinishTracker(elementConfig()).addressKey(),
                              m_keyPrefix};
    }

private:
    Editor *m_editor;
    QString m_keyPrefix;
    SubConfig m_subConfig;
    SubWidget m_subWidget;
};

#endif // HLDATAVIEWELEMENTCONFIGOP_H
