/*
 * Follows an edit through nested editors: two text lines inside a pair editor, inside a page.
 * Typing makes the inner widget describe its change as an edit of a TextConfig; the pair's sub
 * host lifts it to an edit of the PairConfig, extending key and name, and the page host turns it
 * into an operation that the tracker runs, merges and undoes. Refreshes travel the other way, from
 * the config objects to the widgets, and must not become edits themselves. The tracker, the pages
 * control and a few globals are shared, so each test sets them up anew.
 */
#include "tests/common/axwtest.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlstoreditem.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <climits>
#include <memory>

namespace {
// A text setting; a text starting with '!' cannot be set.
class TextConfig : public HLStoredObject
{
    Q_OBJECT
public:
    using HLStoredObject::HLStoredObject;
    QString text() const { return m_text; }
    // err is written only when the text is refused, and the old text then stays. An equal text
    // returns without an announcement, so a refresh that writes back what is already stored goes
    // no further.
    void setText(const QString &text, AcqError &err)
    {
        if (text.startsWith(QLatin1Char('!'))) {
            err = AcqError(-3, QStringLiteral("bad text"), QStringLiteral("test"));
            return;
        }
        if (text == m_text)
            return;
        m_text = text;
        setModified();
    }

protected:
    void protLoad(const QJsonObject &obj, AcqError &) override
    {
        // A missing key reads as an empty text, not as an error.
        m_text = obj.value(QStringLiteral("text")).toString();
    }
    void protSave(QJsonObject &obj) override { obj.insert(QStringLiteral("text"), m_text); }

private:
    QString m_text;
};

// Two texts, a name and a unit.
class PairConfig : public HLStoredObject
{
    Q_OBJECT
public:
    // name and unit are members and also take this object as their parent. Members are destroyed
    // before the base class, so they have left the child list by the time QObject deletes its
    // remaining children.
    explicit PairConfig(QObject *parent = nullptr)
        : HLStoredObject(parent)
        , name(this)
        , unit(this)
    {
        // A change of either text counts as a change of the pair, so whoever listens to the pair
        // alone hears about it.
        connect(&name, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
        connect(&unit, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    TextConfig name;
    TextConfig unit;

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override
    {
        // The keys have to be the same as in protSave, or a saved pair would not get its texts
        // back.
        loadChild(obj, name, QStringLiteral("name"), err);
        loadChild(obj, unit, QStringLiteral("unit"), err);
    }
    void protSave(QJsonObject &obj) override
    {
        saveChild(obj, name, QStringLiteral("name"));
        saveChild(obj, unit, QStringLiteral("unit"));
    }
};

// Widgets that an edit's show was run for, in order.
QList<QWidget *> updatedWidgets;

// The inner editor, with one base class for each direction: HLBaseConfigWidget brings the config's
// changes into the line, and HLEmbeddedEditor passes the user's changes to a host, or applies them
// directly if there is none.
class TextLineWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<TextConfig>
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
    void setTextConfig(TextConfig *config, bool editEnabled)
    {
        // The refresh inside setConfig is turned off, so the line is filled once, by the uiUpdate
        // at the end, after the read-only state is in place.
        setConfig(config, editEnabled, false);
        // Read-only stops the keyboard but not setText from code. Such changes still fire
        // textChanged and are stopped by modifyAllowed.
        edit->setReadOnly(!editEnabled);
        uiUpdate();
    }
    QLineEdit *edit;
    int refreshes = 0;

protected:
    void updateFromConfig() override
    {
        ++refreshes;
        edit->setText(textConfig() ? textConfig()->text() : QString());
    }
    TextConfig *editedValue() const override { return textConfig(); }

private:
    // The cast is valid as long as objects are bound through setTextConfig, which accepts nothing
    // but a TextConfig.
    TextConfig *textConfig() const { return static_cast<TextConfig *>(config()); }
    void onTextChanged(const QString &text);
};

// Describes the change instead of making it: the config still holds the old text here, while the
// argument is the new one. The functions capture the text by value and receive the config or
// widget as an argument, so they do not depend on this widget and can run after the call has
// returned.
void TextLineWidget::onTextChanged(const QString &text)
{
    // Also covers an unbound editor: without a config editing is not allowed, so textConfig() is
    // not null below.
    if (!modifyAllowed())
        return;
    HLEmbeddedEdit<TextConfig> e;
    e.key = QStringLiteral("text_value");
    // Stored as a std::any holding a QString. describe has to cast it back to exactly that type,
    // as any_cast throws for a different one.
    e.from = textConfig()->text();
    e.describe = [text](const QString &name, const std::any &from) {
        return QStringLiteral("%1 text change from '%2' to '%3'").arg(name, std::any_cast<QString>(from), text);
    };
    e.apply = [text](TextConfig &config, AcqError &err) { config.setText(text, err); };
    // The widget passed in is the inner text line itself, because the hosts on the way have
    // already stepped down from the page's editor to it. The cast relies on that.
    e.show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        updatedWidgets << &widget;
        static_cast<TextLineWidget &>(widget).edit->setFocus(Qt::OtherFocusReason);
    };
    // Lets successive keystrokes join into one history entry: typing "mV" arrives as "m" and then
    // "mV", yet it is undone in one step.
    e.mergeable = true;
    // Compared with the stored text, so an edit that would leave the config as it is can be told
    // apart from a real one.
    e.changes = text != textConfig()->text();
    submitEdit(std::move(e));
}

// The parent editor: two embedded text lines.
class PairWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<PairConfig>
{
    Q_OBJECT
public:
    explicit PairWidget(QWidget *parent = nullptr)
        : HLBaseConfigWidget(parent, true)
        , name(new TextLineWidget(this))
        , unit(new TextLineWidget(this))
        , m_nameHost(host(false))
        , m_unitHost(host(true))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(unit);
    }
    // The config must not be null, since the addresses of its parts are taken here. Each child
    // gets its own text and its own host, so both children can use the same inner key and still be
    // told apart.
    void setPairConfig(PairConfig *config, bool editEnabled)
    {
        setConfig(config, editEnabled, false);
        name->setTextConfig(&config->name, editEnabled);
        name->setEditHost(&m_nameHost);
        unit->setTextConfig(&config->unit, editEnabled);
        unit->setEditHost(&m_unitHost);
        uiUpdate();
    }
    TextLineWidget *name;
    TextLineWidget *unit;

protected:
    PairConfig *editedValue() const override { return static_cast<PairConfig *>(config()); }

private:
    using TextHost = HLEmbeddedSubHost<PairConfig, TextConfig>;
    // Builds the link between one child editor and the pair. For the unit, "text_value" becomes
    // "unit_text_value" and "sensor 'S1'" becomes "sensor 'S1' unit". The last two functions find
    // the matching text in a PairConfig and the matching child in a PairWidget; both have to
    // choose the same side as the prefix.
    TextHost host(bool isUnit)
    {
        return TextHost(
            this, isUnit ? QStringLiteral("unit_") : QStringLiteral("name_"),
            [isUnit](const QString &parentName) {
                return parentName + (isUnit ? QStringLiteral(" unit") : QStringLiteral(" name"));
            },
            [isUnit](PairConfig &config, AcqError &) { return isUnit ? &config.unit : &config.name; },
            [isUnit](QWidget &w) -> QWidget * {
                auto &pair = static_cast<PairWidget &>(w);
                return isUnit ? pair.unit : pair.name;
            });
    }
    TextHost m_nameHost;
    TextHost m_unitHost;
};

// The page: runs the pair editor's edits as snapshot edits of the pair, named "sensor 'S1'".
PairWidget *pageEditor = nullptr;
int pagesShown = 0;

class TestPagesControl : public HLConfiguratorPagesControl
{
public:
    // Counts the request instead of switching pages.
    void showPage(QWidget *) override { ++pagesShown; }
};

class PageHost : public HLEmbeddedEditPage<PairConfig>
{
public:
    // Not owned; init points it at the test's config before the first edit arrives.
    PairConfig *config = nullptr;
    // The keys of the edits received.
    QStringList keys;

    bool submit(HLEmbeddedEdit<PairConfig> edit) override
    {
        // Recorded before the edit is passed on, so the list also holds edits that are later
        // merged into an earlier entry.
        keys << edit.key;
        return HLEmbeddedEditPage::submit(std::move(edit));
    }

protected:
    FindValue valueFinder() const override
    {
        // The function captures a copy of the pointer and not the host, so it keeps returning the
        // config that was set when it was made.
        PairConfig *c = config;
        return [c](HLConfig *, AcqError &) { return c; };
    }
    FindEditor editorFinder() const override
    {
        return [](HLConfig *, const HLConfigModificationOpAction &) -> QWidget * {
            HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
            // Without a pages control or an editor there is nothing to show, and null says so.
            // Otherwise the page is raised before its editor is handed back for focusing.
            if (!pages || !pageEditor)
                return nullptr;
            pages->showPage(pageEditor);
            return pageEditor;
        };
    }
    QString valueName() const override { return QStringLiteral("sensor 'S1'"); }
    // Only the page's part is filled in. The object and the field are completed for each edit from
    // its items and its prefixed key, for example "/2/1" and "name_text_value".
    HLEditFocusKey focusKey() const override { return HLEditFocusKey{QStringLiteral("pair"), QString(), QString()}; }
    // The window itself is covered by the tracker's tests.
    int mergeWindowMs() const override { return INT_MAX; }
};
} // namespace

class TestHLEmbeddedEdit : public QObject
{
    Q_OBJECT
private:
    HLConfig *m_root = nullptr;
    PairConfig *m_config = nullptr;
    PairWidget *m_editor = nullptr;
    // This host and the pages control live as long as the test object, unlike the three pointers
    // above, which init creates and cleanup deletes for each test. State left in the host
    // therefore has to be reset by init.
    PageHost m_pageHost;
    TestPagesControl m_pages;

    HLConfigModificationTracker *tracker() const { return HLConfigModificationTracker::instance(); }

private slots:
    // The tracker gets its root before any edit can occur, and the editor is bound to its config
    // before the page host is attached. The log and the counter are emptied last, so they hold
    // nothing but the test's own calls.
    void init()
    {
        m_root = new HLConfig;
        tracker()->setConfig(m_root);
        m_config = new PairConfig;
        m_editor = new PairWidget;
        m_editor->setPairConfig(m_config, true);
        m_pageHost.config = m_config;
        m_pageHost.keys.clear();
        m_editor->setEditHost(&m_pageHost);
        pageEditor = m_editor;
        HLConfiguratorPagesControl::setInstance(&m_pages);
        updatedWidgets.clear();
        pagesShown = 0;
    }
    // The global hooks are cleared first and the history while its objects still exist. The editor
    // goes before the config it is bound to; the config has no parent, so deleting the root would
    // not remove it.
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
        // Two keystrokes, one entry: the merged operation keeps the first starting text '' and the
        // last result 'mV'.
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), QStringLiteral("Undo: sensor 'S1' unit text change from '' to 'mV'"));

        // The focus is moved to the other line first; otherwise it would already be where undo has
        // to put it.
        m_editor->name->edit->setFocus();
        // focusWidget() reports the child that last received setFocus, so the check does not
        // depend on the window being active.
        QCOMPARE(m_editor->focusWidget(), m_editor->name->edit);
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->unit.text(), QString());
        QCOMPARE(m_editor->unit->edit->text(), QString());
        QCOMPARE(pagesShown, 1);
        // The page hands out the pair widget, but the edit's show function receives the inner
        // line.
        QCOMPARE(updatedWidgets, (QList<QWidget *>{m_editor->unit}));
        QCOMPARE(m_editor->focusWidget(), m_editor->unit->edit);
        QVERIFY(tracker()->redo());
        QCOMPARE(m_editor->unit->edit->text(), QStringLiteral("mV"));
        QCOMPARE(updatedWidgets.size(), 2);
        QCOMPARE(updatedWidgets.last(), m_editor->unit);

        // Without a configurator the finish tracker does nothing.
        HLConfiguratorPagesControl::setInstance(nullptr);
        // The undo itself still takes place; what is dropped is showing the page and focusing the
        // line, so the list keeps its two entries.
        QVERIFY(tracker()->undo());
        QCOMPARE(updatedWidgets.size(), 2);
    }

    // Each host puts its prefix before the inner editor's key; only edits of one key merge.
    void mergeKeyIsPrefixed()
    {
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("ab"));
        QTest::keyClicks(m_editor->unit->edit, QStringLiteral("V"));
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("c"));
        // The name edits around the unit edit are not adjacent, so three entries.
        QCOMPARE(tracker()->historySize(), 3);
        // Four keystrokes mean four submitted edits, one more than the history holds, because "a"
        // and "ab" were merged.
        QCOMPARE(m_pageHost.keys, (QStringList{"name_text_value", "name_text_value", "unit_text_value",
                                               "name_text_value"}));

        // Undone from the newest: first the "c", then the "V", then "ab" as a whole.
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->name.text(), QStringLiteral("ab"));
        QVERIFY(tracker()->undo());
        QVERIFY(tracker()->undo());
        QCOMPARE(m_config->name.text(), QString());
        QCOMPARE(m_config->unit.text(), QString());
    }

    void itemIsPartOfTheIdentity_data()
    {
        // Where each of two quick edits of the name is made: the item its host gives and the item inside.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("entries");
        // The second edit's focus object.
        QTest::addColumn<QString>("object");
        // The expected object joins the host's item and the inner item, each after a slash, and
        // leaves out empty ones: {"2", "1"} gives "/2/1" and {"", "3"} gives "/3".
        QTest::newRow("outside lists") << QStringList{"", ""} << QStringList{"", ""} << 1 << "";
        QTest::newRow("same item") << QStringList{"1", ""} << QStringList{"1", ""} << 1 << "/1";
        QTest::newRow("two items") << QStringList{"0", ""} << QStringList{"1", ""} << 2 << "/1";
        QTest::newRow("an item and none") << QStringList{"0", ""} << QStringList{"", ""} << 2 << "";
        QTest::newRow("same nested item") << QStringList{"2", "1"} << QStringList{"2", "1"} << 1 << "/2/1";
        // The same two numbers in the opposite order are a different place, so the edits must not
        // merge.
        QTest::newRow("two nested items") << QStringList{"2", "1"} << QStringList{"1", "2"} << 2 << "/1/2";
        QTest::newRow("inner item only") << QStringList{"", "3"} << QStringList{"", "3"} << 1 << "/3";
    }

    // The list item an edit is made in is part of its identity: edits of one key merge only in the same item, and
    // the page's focus key names the item.
    void itemIsPartOfTheIdentity()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, entries);
        QFETCH(QString, object);
        // Builds the lifted edit by hand, without widgets. where.at(1) is the item inside the
        // inner editor and where.at(0) the item given by its host, which the lift puts in front.
        // No widget is found, as this test does not look at focusing.
        const auto nameEdit = [](const QString &text, const QStringList &where) {
            HLEmbeddedEdit<TextConfig> e;
            e.key = QStringLiteral("text_value");
            e.item = where.at(1);
            e.from = QString();
            e.describe = [](const QString &name, const std::any &) { return name; };
            e.apply = [text](TextConfig &config, AcqError &err) { config.setText(text, err); };
            e.mergeable = true;
            return hlEmbeddedLift<PairConfig, TextConfig>(
                std::move(e), QStringLiteral("name_"), [](const QString &parentName) { return parentName; },
                [](PairConfig &config, AcqError &) { return &config.name; },
                [](QWidget &) -> QWidget * { return nullptr; }, where.at(0));
        };
        QVERIFY(m_pageHost.submit(nameEdit(QStringLiteral("a"), first)));
        // makeOp builds the operation without submitting it, so its focus key can be inspected
        // while the history stays as it is. The caller owns the result, and the same edit is then
        // built afresh for the real submit.
        const std::unique_ptr<HLEmbeddedSnapshotOp> op(m_pageHost.makeOp(nameEdit(QStringLiteral("ab"), second)));
        QCOMPARE(op->focusKey().object, object);
        QCOMPARE(op->focusKey().field, QStringLiteral("name_text_value"));
        QVERIFY(m_pageHost.submit(nameEdit(QStringLiteral("ab"), second)));
        QCOMPARE(tracker()->historySize(), entries);
        QCOMPARE(m_config->name.text(), QStringLiteral("ab"));
        QVERIFY(tracker()->undo());
        // A merged entry goes back past both edits to the empty text; with two entries, one undo
        // removes only the second and leaves "a".
        QCOMPARE(m_config->name.text(), entries == 1 ? QString() : QStringLiteral("a"));
    }

    // Refreshes, read-only editors and editors without a configuration produce no operations.
    void noOperationsWithoutPermission()
    {
        AcqError err;
        // Changing the object directly makes the line refresh, and its textChanged fires as it
        // would for typing. The empty history shows that it was not taken for an edit.
        m_config->name.setText(QStringLiteral("from elsewhere"), err);
        QCOMPARE(m_editor->name->edit->text(), QStringLiteral("from elsewhere"));
        QCOMPARE(tracker()->historySize(), 0);

        PairWidget readOnly;
        readOnly.setPairConfig(m_config, false);
        readOnly.setEditHost(&m_pageHost);
        // setText gets past the read-only state, so here modifyAllowed alone keeps the text out of
        // the config.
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
        // This editor is read-only, which blocks its edits but not its refreshes.
        second.setTextConfig(&m_config->name, false);
        QTest::keyClicks(m_editor->name->edit, QStringLiteral("A"));
        QCOMPARE(second.edit->text(), QStringLiteral("A"));
        QVERIFY(tracker()->undo());
        QCOMPARE(second.edit->text(), QString());
    }

    // Without a host a change is applied at once, not recorded, and a failure is shown.
    void withoutHost()
    {
        TextConfig text;
        TextLineWidget editor;
        editor.setTextConfig(&text, true);
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        editor.edit->setText(QStringLiteral("direct"));
        QCOMPARE(text.text(), QStringLiteral("direct"));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 0);

        // The refused text raises the setter's error -3, which is shown once under a general
        // message, as there is no host to supply a description.
        editor.edit->setText(QStringLiteral("!bad"));
        QCOMPARE(text.text(), QStringLiteral("direct"));
        QCOMPARE(shown.count(), 1);
        const auto descr = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(descr->message(), QStringLiteral("Cannot execute operation"));
        QCOMPARE(descr->error().code(), -3);
    }

    // A failing inner setter is reported with the page's description and nothing is recorded.
    void failingEditThroughHosts()
    {
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        // Set in one call so that there is a single edit and a single report; typed key by key,
        // "!" and "!x" would each be refused.
        m_editor->unit->edit->setText(QStringLiteral("!x"));
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(shown.count(), 1);
        // The description is put together along the chain: the page's value name, the " unit"
        // added by the sub host, and the inner editor's own wording with the old and the new text.
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QStringLiteral("Cannot execute operation 'sensor 'S1' unit text change from '' to '!x''"));
    }
};

AXW_TEST_CLASS(TestHLEmbeddedEdit)

#include "tst_embeddededit.moc"
