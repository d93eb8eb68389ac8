/*
 * Drives edits from a line edit through nested sub-operations into the undo tracker, and back
 * again on undo and redo. A text change in an inner line becomes a sub-operation, which the pair
 * editor's executor wraps in a proxy that picks the name or the unit; the page's executor wraps
 * that in a tracker operation. Undo and redo go the other way: the finish tracker shows the page
 * and the proxy passes the update down to the inner widget, which takes the focus. The fixture and
 * the finish tracker share the globals for the current editor and the counters, so each test sets
 * them up and tears them down.
 */
#include "tests/common/axwtest.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlstoreditem.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <climits>

namespace {
// A text setting; a text starting with '!' cannot be set.
class TextConfig : public HLStoredObject
{
    Q_OBJECT
public:
    using HLStoredObject::HLStoredObject;
    QString text() const { return m_text; }
    // A refused text leaves m_text as it was and reports code -3 through err, which
    // withoutExecutor() later finds in the error shown.
    void setText(const QString &text, AcqError &err)
    {
        if (text.startsWith(QLatin1Char('!'))) {
            err = AcqError(-3, QStringLiteral("bad text"), QStringLiteral("test"));
            return;
        }
        // Setting the text it already has marks nothing as modified, so bound editors are not
        // refreshed for it.
        if (text == m_text)
            return;
        m_text = text;
        setModified();
    }

protected:
    void protLoad(const QJsonObject &, AcqError &) override {}
    void protSave(QJsonObject &) override {}

private:
    QString m_text;
};

// Two texts, a name and a unit.
class PairConfig : public HLStoredObject
{
    Q_OBJECT
public:
    // The two texts are value members that have this object as parent. Members are destroyed
    // before the QObject base, so they have left its child list by the time it deletes its
    // children.
    explicit PairConfig(QObject *parent = nullptr)
        : HLStoredObject(parent)
        , name(this)
        , unit(this)
    {
        // A change in either text also marks the pair as modified.
        connect(&name, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
        connect(&unit, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    TextConfig name;
    TextConfig unit;

protected:
    void protLoad(const QJsonObject &, AcqError &) override {}
    void protSave(QJsonObject &) override {}
};

// The updater alias names both classes, and the sub-operation's base needs the alias, so both have
// to be declared before either is defined.
class TextLineWidget;
class TextLineSubOp;
using TextLineWidgetOpFinishUpdater = HLConfigModificationSubOpWgtUpdater<TextLineSubOp, TextLineWidget>;

// Passes itself as the last template argument, so that mergeWith() and the updaters get a
// TextLineSubOp and not a bare base type.
class TextLineSubOp : public HLConfigModificationSubOp<TextConfig, TextLineWidgetOpFinishUpdater, TextLineSubOp>
{};

// Widgets that an updater was run for, in order.
QList<QWidget *> updatedWidgets;

class TextLineWidget : public HLBaseConfigWidget, public HLConfigSubOpWidget<TextLineSubOp, TextConfig>
{
    Q_OBJECT
public:
    explicit TextLineWidget(QWidget *parent = nullptr)
        : HLBaseConfigWidget(parent, true)
        , edit(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(edit);
        // textChanged also fires for refreshes: modifyAllowed has to keep those out.
        connect(edit, &QLineEdit::textChanged, this, &TextLineWidget::onTextChanged);
    }
    // The configuration is bound before the refresh because updateFromConfig() reads the text
    // through config(). A null configuration is allowed and shows as an empty line.
    void setTextConfig(TextConfig *config, bool editEnabled)
    {
        setConfig(config, editEnabled, false);
        edit->setReadOnly(!editEnabled);
        uiUpdate();
    }
    QLineEdit *edit;
    int refreshes = 0;

protected:
    void updateFromConfig() override
    {
        ++refreshes;
        // setText() emits textChanged at once when the text differs, so onTextChanged() runs
        // inside the refresh and must find modifyAllowed() false; otherwise a refresh would record
        // a new edit.
        edit->setText(textConfig() ? textConfig()->text() : QString());
    }
    TextConfig *subOpConfig() const override { return textConfig(); }

private:
    // The cast relies on setTextConfig() being the way a configuration gets bound, as it accepts
    // nothing but a TextConfig. Null stays null.
    TextConfig *textConfig() const { return static_cast<TextConfig *>(config()); }
    void onTextChanged(const QString &text);
};

// Replaces the whole text and keeps both versions. The old one is read from the configuration in
// the constructor, so the operation has to be created before the change is applied.
class TextLineSubOpSetText : public TextLineSubOp
{
public:
    TextLineSubOpSetText(const TextConfig &config, const QString &text)
        : m_old(config.text())
        , m_new(text)
    {}
    QString mergeKey() const override { return QStringLiteral("text_value"); }
    QString description(const QString &parentName) const override
    {
        // The three texts go into one arg() call, which replaces all markers in a single pass;
        // with chained calls a typed '%2' would itself be taken for a marker.
        return QStringLiteral("%1 text change from '%2' to '%3'").arg(parentName, m_old, m_new);
    }
    // Compared afresh on each call, so it also holds after a merge: typing 'a' into an empty line
    // and deleting it merges to '' and '', which has no effect.
    bool hasEffect() const override { return m_old != m_new; }
    void exec(TextConfig &config, AcqError &err) override { config.setText(m_new, err); }
    void undo(TextConfig &config, AcqError &err) override { config.setText(m_old, err); }
    bool isMergeable() const override { return true; }
    // Called on the newer operation with the earlier one as argument. It keeps its own new text
    // and takes over the older start: '' to 'm' followed by 'm' to 'mV' becomes '' to 'mV'. An
    // operation of another kind is refused and nothing changes.
    bool mergeWith(TextLineSubOp &previous) override
    {
        auto *prev = dynamic_cast<TextLineSubOpSetText *>(&previous);
        if (!prev)
            return false;
        m_old = prev->m_old;
        return true;
    }
    // The updater has no state, as the widget and the operation are passed to update(), so one
    // static instance serves all operations and the returned reference stays valid.
    const TextLineWidgetOpFinishUpdater &wgtUpdater() const override
    {
        class TextLineWidgetOpFinishUpdaterText : public TextLineWidgetOpFinishUpdater
        {
        public:
            void update(TextLineWidget &widget, const TextLineSubOp &,
                        const HLConfigModificationOpAction &) const override
            {
                // Records which inner widget was reached, so that a test can tell the name line
                // from the unit line.
                updatedWidgets << &widget;
                widget.edit->setFocus(Qt::OtherFocusReason);
            }
        };
        static const TextLineWidgetOpFinishUpdaterText updater;
        return updater;
    }

private:
    QString m_old;
    QString m_new;
};

// Defined after TextLineSubOpSetText because it creates one. At this point the line edit holds the
// new text and the configuration still the former one, which is how the operation gets its old
// text.
void TextLineWidget::onTextChanged(const QString &text)
{
    // Has to come before textConfig() is dereferenced: an editor with no configuration also gets
    // here when its text is set.
    if (!modifyAllowed())
        return;
    execSubOp(new TextLineSubOpSetText(*textConfig(), text));
}

// The parent editor: two embedded text lines.
class PairWidget;
class PairSubOp;
using PairWidgetOpFinishUpdater = HLConfigModificationSubOpWgtUpdater<PairSubOp, PairWidget>;

class PairSubOp : public HLConfigModificationSubOp<PairConfig, PairWidgetOpFinishUpdater, PairSubOp>
{};

class PairProxyText;
using PairProxyTextUpdater =
    HLConfigModificationSubOpProxyWidgetUpdater<PairWidgetOpFinishUpdater, PairWidget, TextLineWidget, TextLineSubOp,
                                                PairSubOp, PairProxyText>;

// Makes a text line's sub-operation usable as one of the pair. The flag chooses the key prefix,
// the label, the configuration and the widget; all four must agree, or an undo would change one
// text and focus the other.
class PairProxyText
    : public HLConfigModificationSubOpProxy<PairConfig, TextConfig, PairProxyTextUpdater, PairWidgetOpFinishUpdater,
                                            PairWidget, TextLineWidget, TextLineSubOp, PairSubOp, PairProxyText>
{
public:
    PairProxyText(TextLineSubOp *child, bool unit)
        : HLConfigModificationSubOpProxy(child)
        , m_unit(unit)
    {}
    // Put before the child's key, giving 'name_text_value' or 'unit_text_value', so edits of the
    // two lines have different keys and do not merge.
    QString keyPrefix() const override { return m_unit ? QStringLiteral("unit_") : QStringLiteral("name_"); }
    QString childName(const QString &parentName) const override
    {
        // Extends the name that the child's description starts with: "sensor 'S1'" becomes "sensor
        // 'S1' unit", and the child adds " text change from ...".
        return parentName + (m_unit ? QStringLiteral(" unit") : QStringLiteral(" name"));
    }
    TextConfig &childConfig(PairConfig &config) const override { return m_unit ? config.unit : config.name; }
    TextLineWidget *childWidget(PairWidget &widget) const override;

private:
    bool m_unit;
};

class PairWidget : public HLBaseConfigWidget, public HLConfigSubOpWidget<PairSubOp, PairConfig>
{
    Q_OBJECT
public:
    // The executors get this pointer before construction has finished, which works because they
    // only store it.
    explicit PairWidget(QWidget *parent = nullptr)
        : HLBaseConfigWidget(parent, true)
        , name(new TextLineWidget(this))
        , unit(new TextLineWidget(this))
        , m_nameExecutor(this, false)
        , m_unitExecutor(this, true)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(unit);
    }
    // Needs a configuration that is not null, because it takes the addresses of its two texts.
    void setPairConfig(PairConfig *config, bool editEnabled)
    {
        setConfig(config, editEnabled, false);
        name->setTextConfig(&config->name, editEnabled);
        // Without its own executor the line would apply an edit directly, past this editor and the
        // tracker, as withoutExecutor() shows.
        name->setSubOpExecutor(&m_nameExecutor);
        unit->setTextConfig(&config->unit, editEnabled);
        unit->setSubOpExecutor(&m_unitExecutor);
        uiUpdate();
    }
    TextLineWidget *name;
    TextLineWidget *unit;

protected:
    PairConfig *subOpConfig() const override { return static_cast<PairConfig *>(config()); }

private:
    // Wraps a text line's sub-operation for this editor.
    class TextExecutor : public HLConfigModificationSubOpExecutor<TextLineSubOp, TextConfig>
    {
    public:
        TextExecutor(PairWidget *owner, bool unit)
            : m_owner(owner)
            , m_unit(unit)
        {}
        // The configuration argument can be ignored: the proxy finds the text again from the pair
        // through childConfig(). The result of the outer execSubOp() is passed back to the line.
        bool exec(TextConfig &, TextLineSubOp *subOp) override
        {
            return m_owner->execSubOp(new PairProxyText(subOp, m_unit));
        }

    private:
        PairWidget *m_owner;
        bool m_unit;
    };
    TextExecutor m_nameExecutor;
    TextExecutor m_unitExecutor;
};

// Defined here because it needs the members of PairWidget, which is itself defined after the
// proxy.
TextLineWidget *PairProxyText::childWidget(PairWidget &widget) const
{
    return m_unit ? widget.unit : widget.name;
}

// The page: wraps the pair editor's sub-operations into tracker operations.
PairWidget *pageEditor = nullptr;
int pagesShown = 0;

class TestPagesControl : public HLConfiguratorPagesControl
{
public:
    void showPage(QWidget *) override { ++pagesShown; }
};

// Has no state of its own and works on pageEditor, so clone() can simply create a new one.
class PairFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    HLModificationOpBgFinishTracker *clone() const override { return new PairFinishTracker; }
    void opFinished(HLConfig *, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
};

// The outermost wrapper, which is what the tracker stores. It owns the sub-operation but only
// points to the configuration, so the configuration must outlive the tracker's history.
class PairOp : public HLConfigModificationOp
{
public:
    PairOp(PairConfig *config, PairSubOp *subOp)
        : m_config(config)
        , m_subOp(subOp)
    {
        // The argument is a temporary that is gone after this statement; clone() is what allows a
        // lasting copy.
        addFinishTracker(PairFinishTracker());
    }
    ~PairOp() override { delete m_subOp; }
    QString mergeKey() const override { return QStringLiteral("pair_") + m_subOp->mergeKey(); }
    QString description() const override { return m_subOp->description(QStringLiteral("sensor 'S1'")); }
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    // The window itself is covered by the tracker's tests.
    int mergeWindowMs() const override { return INT_MAX; }
    bool isMergeable() const override { return m_subOp->isMergeable(); }
    // Requires a PairOp, the base class's own conditions and matching sub-operations. The order
    // matters, since prev may only be dereferenced once the cast is known to have worked.
    bool canMergeWith(const HLConfigModificationOp *previous) const override
    {
        auto *prev = dynamic_cast<const PairOp *>(previous);
        return prev && HLConfigModificationOp::canMergeWith(previous) && m_subOp->canMergeWith(*prev->m_subOp);
    }
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *prev = dynamic_cast<PairOp *>(previous);
        return prev && m_subOp->mergeWith(*prev->m_subOp);
    }
    // The root HLConfig is ignored here and in undo(), as the operation works on the pair it was
    // created for.
    void exec(HLConfig *, AcqError &err) override { m_subOp->exec(*m_config, err); }
    void undo(HLConfig *, AcqError &err) override { m_subOp->undo(*m_config, err); }
    PairSubOp *subOp() const { return m_subOp; }

private:
    PairConfig *m_config;
    PairSubOp *m_subOp;
};

// The page is shown first, then the updater moves the focus inside it. The static_cast holds
// because PairOp is the class that registers this tracker. With no pages control or no editor set,
// nothing happens.
void PairFinishTracker::opFinished(HLConfig *, HLConfigModificationOp *op, const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    if (!pages || !pageEditor)
        return;
    pages->showPage(pageEditor);
    PairSubOp *subOp = static_cast<PairOp *>(op)->subOp();
    subOp->wgtUpdater().update(*pageEditor, *subOp, action);
}

// End of the executor chain: the sub-operation now belongs to the new PairOp, and the tracker's
// result travels back through the editors.
class PageExecutor : public HLConfigModificationSubOpExecutor<PairSubOp, PairConfig>
{
public:
    bool exec(PairConfig &config, PairSubOp *subOp) override
    {
        return HLConfigModificationTracker::instance()->execute(new PairOp(&config, subOp));
    }
};
} // namespace

class TestHLConfigSubOps : public QObject
{
    Q_OBJECT
private:
    HLConfig *m_root = nullptr;
    PairConfig *m_config = nullptr;
    PairWidget *m_editor = nullptr;
    PageExecutor m_pageExecutor;
    TestPagesControl m_pages;

    HLConfigModificationTracker *tracker() const { return HLConfigModificationTracker::instance(); }

private slots:
    // The tracker is a shared instance, so each test gives it a new root configuration and resets
    // the globals, including those counted up by the test before.
    void init()
    {
        m_root = new HLConfig;
        tracker()->setConfig(m_root);
        m_config = new PairConfig;
        m_editor = new PairWidget;
        m_editor->setPairConfig(m_config, true);
        m_editor->setSubOpExecutor(&m_pageExecutor);
        pageEditor = m_editor;
        HLConfiguratorPagesControl::setInstance(&m_pages);
        updatedWidgets.clear();
        pagesShown = 0;
    }
    // The order matters. The globals are reset first, so nothing can reach the editor while it
    // goes away, and the history is cleared before m_config is deleted, since its operations hold
    // raw pointers to it.
    void cleanup()
    {
        HLConfiguratorPagesControl::setInstance(nullptr);
        pageEditor = nullptr;
        tracker()->clear();
        delete m_editor;
        delete m_config;
        delete m_root;
    }

    // Typing in the inner editor reaches the tracker as one merged entry whose key carries every prefix;
    // undo brings the page up and focuses the inner control that made the edit.
    void undoFocusesInnerControl()
    {
        m_editor->show();
        QTest::keyClicks(m_editor->unit->edit, QStringLiteral("mV"));
        QCOMPARE(m_config->unit.text(), QStringLiteral("mV"));
        // Two key presses made two operations, 'm' and then 'mV'; they merged, so the undo text
        // runs from '' to 'mV'.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: sensor 'S1' unit text change from '' to 'mV'"));

        // Moves the focus away from the unit line, so that the check after the undo proves the
        // updater brought it back.
        m_editor->name->edit->setFocus();
        QCOMPARE(m_editor->focusWidget(), m_editor->name->edit);
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->unit.text(), QString());
        QCOMPARE(m_editor->unit->edit->text(), QString());
        // A single call after typing and one undo: the typing itself did not bring the page up.
        QCOMPARE(pagesShown, 1);
        QCOMPARE(updatedWidgets, (QList<QWidget *>{m_editor->unit}));
        QCOMPARE(m_editor->focusWidget(), m_editor->unit->edit);
        QVERIFY(tracker()->redo());
        QCOMPARE(m_editor->unit->edit->text(), QStringLiteral("mV"));
        QCOMPARE(updatedWidgets.size(), 2);
        QCOMPARE(updatedWidgets.last(), m_editor->unit);

        // Without a configurator the finish tracker does nothing.
        HLConfiguratorPagesControl::setInstance(nullptr);
        // The undo still succeeds; only the page and focus part is skipped, so the list stays at
        // two.
        QVERIFY(tracker()->undo());
        QCOMPARE(updatedWidgets.size(), 2);
    }

    void mergeKeyIsPrefixed()
    {
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("ab"));
        QTest::keyClicks(m_editor->unit->edit, QStringLiteral("V"));
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("c"));
        // The name edits around the unit edit are not adjacent, so three entries.
        QCOMPARE(tracker()->historySize(), 3);

        // These operations are never executed. They serve to compare keys and merge rules, and the
        // configuration keeps its texts.
        auto *nameOp = new TextLineSubOpSetText(m_config->name, QStringLiteral("x"));
        PairProxyText proxy(nameOp, false);
        QCOMPARE(proxy.mergeKey(), QStringLiteral("name_text_value"));
        QCOMPARE(PairOp(m_config, new PairProxyText(new TextLineSubOpSetText(m_config->unit, "x"), true)).mergeKey(),
                 QStringLiteral("pair_unit_text_value"));
        // Same kind of inner edit, but on the other line, so the prefixes differ and merging must
        // be refused.
        PairProxyText other(new TextLineSubOpSetText(m_config->unit, QStringLiteral("y")), true);
        QVERIFY(!proxy.canMergeWith(other));
        PairProxyText same(new TextLineSubOpSetText(m_config->name, QStringLiteral("y")), false);
        QVERIFY(proxy.canMergeWith(same));

        // Takes back only the 'c', from 'abc' to 'ab'. The next undo removes the unit's 'V', and
        // the last one removes 'ab' in one step.
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->name.text(), QStringLiteral("ab"));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->name.text(), QString());
        QCOMPARE(m_config->unit.text(), QString());
    }

    // Refreshes, read-only editors and editors without a configuration produce no operations.
    void noOperationsWithoutPermission()
    {
        AcqError err;
        // Changes the object directly, so the line edit's textChanged comes from a refresh and
        // must not end up in the history.
        m_config->name.setText(QStringLiteral("from elsewhere"), err);
        QCOMPARE(m_editor->name->edit->text(), QStringLiteral("from elsewhere"));
        QCOMPARE(tracker()->historySize(), 0);

        PairWidget readOnly;
        readOnly.setPairConfig(m_config, false);
        readOnly.setSubOpExecutor(&m_pageExecutor);
        // A read-only QLineEdit blocks typing, but setText() still emits textChanged, so it is
        // modifyAllowed() that has to stop this edit.
        readOnly.name->edit->setText(QStringLiteral("typed"));
        QCOMPARE(m_config->name.text(), QStringLiteral("from elsewhere"));
        QCOMPARE(tracker()->historySize(), 0);

        TextLineWidget unbound;
        unbound.edit->setText(QStringLiteral("x"));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // An undo made elsewhere refreshes every editor bound to the object.
    void undoRefreshesOtherEditors()
    {
        TextLineWidget second;
        second.setTextConfig(&m_config->name, false);
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("A"));
        QCOMPARE(second.edit->text(), QStringLiteral("A"));
        QVERIFY(tracker()->undo());
        QCOMPARE(second.edit->text(), QString());
    }

    // Without an executor a change is applied at once, not recorded, and a failure is shown.
    void withoutExecutor()
    {
        // Declared before the editor so that it is destroyed after it.
        TextConfig text;
        TextLineWidget editor;
        editor.setTextConfig(&text, true);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        editor.edit->setText(QStringLiteral("direct"));
        QCOMPARE(text.text(), QStringLiteral("direct"));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 0);

        editor.edit->setText(QStringLiteral("!bad"));
        QCOMPARE(text.text(), QStringLiteral("direct"));
        QCOMPARE(shown.count(), 1);
        const auto descr = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(descr->message(), QStringLiteral("Cannot execute operation"));
        QCOMPARE(descr->error().code(), -3);
    }

    // A failing inner setter is reported with the wrapping operation's description and nothing is recorded.
    void failingSubOpThroughChain()
    {
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // setText() delivers '!x' in one change and so causes one failure; typed key by key, the
        // '!' alone would already fail.
        m_editor->unit->edit->setText(QStringLiteral("!x"));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QStringLiteral("Cannot execute operation 'sensor 'S1' unit text change from '' to '!x''"));
    }
};

AXW_TEST_CLASS(TestHLConfigSubOps)

#include "tst_subop.moc"
