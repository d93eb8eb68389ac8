#ifndef AXWTESTSUBOP_H
#define AXWTESTSUBOP_H

#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The owner of an embedded editor in tests: installed as the editor's executor, it records every sub-operation
// it receives and wraps it into a tracker operation as the page editors do (merge key "page_" + the sub-operation's,
// its description under the page's name, the default merge window); after an undo or a redo the operation runs
// the sub-operation's widget updater on the editor.
template <class SubOp, class Config, class Widget>
class AxwTestSubOpPage : public HLConfigModificationSubOpExecutor<SubOp, Config>
{
public:
    AxwTestSubOpPage(Widget *widget, const QString &name)
        : m_widget(widget)
        , m_name(name)
    {}

    bool exec(Config &config, SubOp *subOp) override
    {
        keys << subOp->mergeKey();
        descriptions << subOp->description(m_name);
        effects << subOp->hasEffect();
        return HLConfigModificationTracker::instance()->execute(new Op(this, &config, subOp));
    }

    int received() const { return keys.size(); }

    QStringList keys;
    QStringList descriptions;
    QList<bool> effects;
    // The actions the widget updaters ran for, by id.
    QStringList updates;

private:
    class FinishTracker : public HLModificationOpBgFinishTracker
    {
    public:
        explicit FinishTracker(AxwTestSubOpPage *page)
            : m_page(page)
        {}
        HLModificationOpBgFinishTracker *clone() const override { return new FinishTracker(m_page); }
        void opFinished(HLConfig *, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
        {
            SubOp *subOp = static_cast<Op *>(op)->subOp();
            m_page->updates << action.id();
            subOp->wgtUpdater().update(*m_page->m_widget, *subOp, action);
        }

    private:
        AxwTestSubOpPage *m_page;
    };

    class Op : public HLConfigModificationOp
    {
    public:
        Op(AxwTestSubOpPage *page, Config *config, SubOp *subOp)
            : m_page(page)
            , m_config(config)
            , m_subOp(subOp)
        {
            addFinishTracker(FinishTracker(page));
        }
        ~Op() override { delete m_subOp; }
        SubOp *subOp() const { return m_subOp; }
        QString mergeKey() const override { return QStringLiteral("page_") + m_subOp->mergeKey(); }
        QString description() const override { return m_subOp->description(m_page->m_name); }
        bool hasEffect() const override { return m_subOp->hasEffect(); }
        bool isMergeable() const override { return m_subOp->isMergeable(); }
        bool canMergeWith(const HLConfigModificationOp *previous) const override
        {
            auto *prev = dynamic_cast<const Op *>(previous);
            return prev && HLConfigModificationOp::canMergeWith(previous) && m_subOp->canMergeWith(*prev->m_subOp);
        }
        bool mergeWith(HLConfigModificationOp *previous) override
        {
            auto *prev = dynamic_cast<Op *>(previous);
            return prev && m_subOp->mergeWith(*prev->m_subOp);
        }
        void exec(HLConfig *, AcqError &err) override { m_subOp->exec(*m_config, err); }
        void undo(HLConfig *, AcqError &err) override { m_subOp->undo(*m_config, err); }

    private:
        AxwTestSubOpPage *m_page;
        Config *m_config;
        SubOp *m_subOp;
    };

    Widget *m_widget;
    QString m_name;
};

// One embedded editor under test: a configuration root the tracker works on, the edited value made on it (Value),
// the editor (shown, not yet bound: binding is the test's) and its page, made and installed by makePage. The history
// is cleared and the editor goes before the configuration.
template <class Page, class Widget, class Value> class AxwTestEditorFixture
{
public:
    AxwTestEditorFixture(const std::function<Value *(HLConfig *root)> &makeValue,
                         const std::function<Page *(Widget *editor, Value *value)> &makePage)
        : root(new HLConfig)
    {
        HLConfigModificationTracker::instance()->setConfig(root.get());
        value = makeValue(root.get());
        editor.reset(new Widget);
        page.reset(makePage(editor.get(), value));
        editor->show();
    }
    ~AxwTestEditorFixture()
    {
        HLConfigModificationTracker::instance()->clear();
        editor.reset();
        page.reset();
        root.reset();
    }

    std::unique_ptr<HLConfig> root;
    Value *value = nullptr;
    std::unique_ptr<Widget> editor;
    std::unique_ptr<Page> page;
};

// The fixture of an editor that hands sub-operations to its page.
template <class SubOp, class Config, class Widget, class Value = Config>
class AxwTestSubOpEditor : public AxwTestEditorFixture<AxwTestSubOpPage<SubOp, Config, Widget>, Widget, Value>
{
public:
    using Page = AxwTestSubOpPage<SubOp, Config, Widget>;

    AxwTestSubOpEditor(const QString &pageName, const std::function<Value *(HLConfig *root)> &makeValue)
        : AxwTestEditorFixture<Page, Widget, Value>(makeValue, [pageName](Widget *editor, Value *) {
            auto *page = new Page(editor, pageName);
            editor->setSubOpExecutor(page);
            return page;
        })
    {}
};

// The page of an embedded editor in tests: the editor's host, it records every edit it receives and runs it as the
// pages do (a snapshot edit of the edited value, its description under the page's name, the default merge window);
// after an undo or a redo the edit's show runs on the editor.
template <class Value, class Widget> class AxwTestEmbeddedPage : public HLEmbeddedEditPage<Value>
{
    using Base = HLEmbeddedEditPage<Value>;

public:
    AxwTestEmbeddedPage(Widget *widget, Value *value, const QString &name)
        : m_widget(widget)
        , m_value(value)
        , m_name(name)
    {}

    bool submit(HLEmbeddedEdit<Value> edit) override
    {
        keys << edit.key;
        descriptions << edit.describe(m_name, edit.from);
        effects << edit.changes;
        return Base::submit(std::move(edit));
    }

    int received() const { return keys.size(); }

    QStringList keys;
    QStringList descriptions;
    QList<bool> effects;
    // The actions the edits were shown for, by id.
    QStringList updates;

protected:
    typename Base::FindValue valueFinder() const override
    {
        Value *value = m_value;
        return [value](HLConfig *, AcqError &) { return value; };
    }
    typename Base::FindEditor editorFinder() const override
    {
        auto *page = const_cast<AxwTestEmbeddedPage *>(this);
        return [page](HLConfig *, const HLConfigModificationOpAction &action) -> QWidget * {
            page->updates << action.id();
            return page->m_widget;
        };
    }
    QString valueName() const override { return m_name; }

private:
    Widget *m_widget;
    Value *m_value;
    QString m_name;
};

// The fixture of an embedded editor whose host is its page; Made is the kind of Value the test makes.
template <class Value, class Widget, class Made = Value>
class AxwTestEmbeddedEditor : public AxwTestEditorFixture<AxwTestEmbeddedPage<Value, Widget>, Widget, Made>
{
public:
    using Page = AxwTestEmbeddedPage<Value, Widget>;

    AxwTestEmbeddedEditor(const QString &pageName, const std::function<Made *(HLConfig *root)> &makeValue)
        : AxwTestEditorFixture<Page, Widget, Made>(makeValue, [pageName](Widget *editor, Made *value) {
            auto *page = new Page(editor, value, pageName);
            editor->setEditHost(page);
            return page;
        })
    {}
};

// The owner of an editor that hands its edits to an HLEmbeddedValueExecutor (a converter page, a mode's editor):
// records and runs them as AxwTestEmbeddedPage does.
template <class Value, class Widget>
class AxwTestExecutorPage final : public AxwTestEmbeddedPage<Value, Widget>, public HLEmbeddedValueExecutor<Value>
{
public:
    using AxwTestEmbeddedPage<Value, Widget>::AxwTestEmbeddedPage;
    bool exec(Value &, HLEmbeddedEdit<Value> edit) override { return this->submit(std::move(edit)); }
};

// Keeps the edits an editor hands up, unrun: installed as its host while it lives.
template <class Value> class AxwTestEditCapture final : public HLEmbeddedEditHost<Value>
{
public:
    explicit AxwTestEditCapture(HLEmbeddedEditor<Value> *editor)
        : m_editor(editor)
    {
        editor->setEditHost(this);
    }
    ~AxwTestEditCapture() override { m_editor->setEditHost(nullptr); }
    bool submit(HLEmbeddedEdit<Value> edit) override
    {
        edits.push_back(std::move(edit));
        return true;
    }

    std::vector<HLEmbeddedEdit<Value>> edits;

private:
    HLEmbeddedEditor<Value> *m_editor;
};

// Makes the edits that reach the top editor of a host chain into the page's operations without running them:
// installed as the top editor's host while it lives.
template <class Value> class AxwTestEditMaker final : public HLEmbeddedEditHost<Value>
{
public:
    AxwTestEditMaker(HLEmbeddedEditor<Value> *editor, HLEmbeddedEditPage<Value> *page)
        : m_editor(editor)
        , m_page(page)
        , m_host(editor->editHost())
    {
        editor->setEditHost(this);
    }
    ~AxwTestEditMaker() override { m_editor->setEditHost(m_host); }

    bool submit(HLEmbeddedEdit<Value> edit) override
    {
        made.emplace_back(m_page->makeOp(std::move(edit)));
        return true;
    }

    std::vector<std::unique_ptr<HLConfigModificationOp>> made;

private:
    HLEmbeddedEditor<Value> *m_editor;
    HLEmbeddedEditPage<Value> *m_page;
    HLEmbeddedEditHost<Value> *m_host;
};

#endif // AXWTESTSUBOP_H
