#ifndef AXWTESTEMBEDDEDEDIT_H
#define AXWTESTEMBEDDEDEDIT_H

#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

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
    // Later edits run on the value find gives when they come (the one the editor is bound to), not the page's.
    void setValueFinder(std::function<Value *()> find) { m_find = std::move(find); }

    QStringList keys;
    QStringList descriptions;
    QList<bool> effects;
    // The actions the edits were shown for, by id.
    QStringList updates;

protected:
    typename Base::FindValue valueFinder() const override
    {
        Value *value = m_find ? m_find() : m_value;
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
    std::function<Value *()> m_find;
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

#endif // AXWTESTEMBEDDEDEDIT_H
