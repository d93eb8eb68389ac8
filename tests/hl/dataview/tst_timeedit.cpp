/*
 * Exercises the time edit widget, the format-specific editor it hosts, and the item delegate that
 * puts it into table cells. A test format and a recording editor stand in for real ones;
 * initTestCase attaches them to the time format plugin family under the test's own type id, and
 * the container finds the editor through that hook. The tests then count signals and refreshes, to
 * see that a change is passed on once and that a repeated value is not passed on at all.
 */
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/dataview/timeformats/hltimeformatspeceditwidget.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/exec/views/hltimeresolver.h"
#include "tests/common/axwtest.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace {
// A spec editor that records what its owner handed it and how often it showed the time.
class TestSpecEdit : public HLTimeFormatSpecEditWidget
{
    Q_OBJECT
public:
    using HLTimeFormatSpecEditWidget::HLTimeFormatSpecEditWidget;
    void setReadOnly(bool on) override { readOnly = on; }
    void setMaxTime(HLRelTime time) override { maxTime = time; }

    // Counts the refreshes. Tests compare it before and after a step, since state handed over
    // earlier may have raised it already.
    int shown = 0;
    bool readOnly = false;
    HLRelTime maxTime;
    // Holds changes made after construction only: a resolver the format already had is read
    // through timeResolver() and does not appear here. A reset is recorded as nullptr.
    QList<HLTimeResolver *> resolverChanges;

protected:
    void updateUi() override { ++shown; }
    void onTimeResolverChanged(HLTimeResolver *resolver) override { resolverChanges << resolver; }
};

// Its kind's editor (attached by the test) is a TestSpecEdit, or no editor at all.
class TestTimeFormat : public HLTimeFormat
{
    Q_OBJECT
public:
    explicit TestTimeFormat(bool withEditor = true)
        : m_withEditor(withEditor)
    {}
    // The raw tick count as text, with no unit or rounding.
    QString timeText(HLRelTime time) const override { return QString::number(time.fractCnt()); }
    QString typeId() const override { return QStringLiteral("tst_timeedit"); }
    bool withEditor() const { return m_withEditor; }

private:
    bool m_withEditor;
};

QWidget *makeTestEditor(const HLTimeFormat &format)
{
    // The cast holds because the hook is attached only under "tst_timeedit", the id that
    // TestTimeFormat returns.
    const auto &test = static_cast<const TestTimeFormat &>(format);
    // The editor is made without a parent; the container has to adopt it, which
    // editorHandsOnItsState checks. Null means that the format has no editor.
    return test.withEditor() ? new TestSpecEdit(nullptr, &test) : nullptr;
}

const QDateTime start(QDate(2024, 3, 1), QTime(10, 0));
} // namespace

class TestTimeEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Needed so that a signal spy can store HLRelTime arguments and hand them back as values.
        HLRelTime::registerMetaType();
        HLPluginFamily<HLTimeFormatPlugin>::instance().attach<HLTimeFormatEditWidgetHook>(
            QStringLiteral("tst_timeedit"), makeTestEditor);
    }
    // The plugin family is a shared instance that outlives this class, so the hook is replaced by
    // an empty one.
    void cleanupTestCase()
    {
        HLPluginFamily<HLTimeFormatPlugin>::instance().attach<HLTimeFormatEditWidgetHook>(
            QStringLiteral("tst_timeedit"), {});
    }

    void specEditorEmitsChangesOnly()
    {
        TestTimeFormat format;
        TestSpecEdit spec(nullptr, &format);
        // The time starts out invalid, which makes the first setRelTime below a real change, while
        // the second call with 42 is none.
        QVERIFY(!spec.relTime().isValid());
        QSignalSpy changed(&spec, &HLTimeFormatSpecEditWidget::relTimeChanged);
        spec.setRelTime(HLRelTime(42));
        spec.setRelTime(HLRelTime(42));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<HLRelTime>(), HLRelTime(42));
        QCOMPARE(spec.shown, 1);
        spec.setResolveAfterMode(true);
        spec.setResolveAfterMode(true);
        // One refresh came from the time and one from switching the mode on; switching it on again
        // adds nothing.
        QCOMPARE(spec.shown, 2);
    }

    // The refresh follows the format's current resolver only.
    void resolverChange()
    {
        // The resolvers are declared before the format and the editor, so they outlive both.
        HLIntervalTimeResolver first;
        HLIntervalTimeResolver second;
        TestTimeFormat format;
        format.setTimeResolver(&first);
        TestSpecEdit spec(nullptr, &format);
        QCOMPARE(spec.timeResolver(), &first);
        first.startInterval(start);
        QCOMPARE(spec.shown, 1);

        format.setTimeResolver(&second);
        QCOMPARE(spec.timeResolver(), &second);
        QCOMPARE(spec.resolverChanges, QList<HLTimeResolver *>{&second});
        // A start that differs from the earlier one, so an editor still listening to the old
        // resolver would refresh and be noticed.
        first.startInterval(start.addSecs(60));
        QCOMPARE(spec.shown, 1);
        second.startInterval(start);
        QCOMPARE(spec.shown, 2);

        format.resetTimeResolver();
        QCOMPARE(spec.resolverChanges, (QList<HLTimeResolver *>{&second, nullptr}));
        // After the reset no resolver is followed, so the count stays at 2.
        second.startInterval(start.addSecs(60));
        QCOMPARE(spec.shown, 2);
    }

    void editorHandsOnItsState()
    {
        TestTimeFormat format;
        HLTimeEditWidget edit;
        // Everything is set while there is no format and thus no inner editor; the container has
        // to keep it and hand it on once setTimeFormat creates one.
        edit.setRelTime(HLRelTime(7));
        edit.setMaxTime(HLRelTime(100));
        edit.setReadOnly(true);
        edit.setResolveAfterMode(true);
        QSignalSpy changed(&edit, &HLTimeEditWidget::relTimeChanged);
        edit.setTimeFormat(&format);
        auto *spec = qobject_cast<TestSpecEdit *>(edit.specEditor());
        QVERIFY(spec);
        QCOMPARE(spec->parentWidget(), &edit);
        QCOMPARE(spec->relTime(), HLRelTime(7));
        QCOMPARE(spec->maxTime, HLRelTime(100));
        QVERIFY(spec->readOnly);
        QVERIFY(spec->resolveAfterMode());
        // Handing the stored time to the new editor is not an edit, so the container reports
        // nothing.
        QCOMPARE(changed.count(), 0);

        // An edit in the format's editor, then one from the program: each reported once.
        spec->setRelTime(HLRelTime(9));
        edit.setRelTime(HLRelTime(11));
        edit.setRelTime(HLRelTime(11));
        // One report for 9 and one for 11. The second 11 is no change, and the inner editor taking
        // over 11 must not send a report of its own back through the container.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(edit.relTime(), HLRelTime(11));
        QCOMPARE(spec->relTime(), HLRelTime(11));
        edit.setReadOnly(false);
        QVERIFY(!spec->readOnly);
        const int shown = spec->shown;
        edit.updateTime();
        QCOMPARE(spec->shown, shown + 1);

        TestTimeFormat noEditor(false);
        edit.setTimeFormat(&noEditor);
        QVERIFY(!edit.specEditor());
        // The previous editor must be gone at once, not merely hidden or left for later deletion.
        QVERIFY(edit.findChildren<HLTimeFormatSpecEditWidget *>().isEmpty());
        edit.setRelTime(HLRelTime(13));
        QCOMPARE(edit.relTime(), HLRelTime(13));
        // Without an inner editor the container still keeps the time, but setting it from the
        // program is not reported.
        QCOMPARE(changed.count(), 2);
    }

    void delegate_data()
    {
        QTest::addColumn<bool>("withFormat");
        QTest::addColumn<QVariant>("data");
        // The expected time after the round trip, in ticks. A cell whose content is not a time
        // reads back as 0.
        QTest::addColumn<qint64>("written");
        QTest::newRow("no format") << false << QVariant::fromValue(HLRelTime(5 * HLRelTime::fractInSec))
                                   << 5 * HLRelTime::fractInSec;
        QTest::newRow("format") << true << QVariant::fromValue(HLRelTime(3)) << qint64(3);
        QTest::newRow("not a time") << false << QVariant(QStringLiteral("soon")) << qint64(0);
    }
    // A cell's time goes through the editor unchanged.
    void delegate()
    {
        QFETCH(bool, withFormat);
        QFETCH(QVariant, data);
        QFETCH(qint64, written);
        TestTimeFormat format;
        QStandardItemModel model(1, 1);
        const QModelIndex index = model.index(0, 0);
        model.setData(index, data, Qt::EditRole);
        // The cast gives the variant the exact pointer type that is asked for when reading it
        // back; a pointer to the derived class would be stored as a different type.
        if (withFormat)
            model.setData(index, QVariant::fromValue(static_cast<const HLTimeFormat *>(&format)), Qt::UserRole + 1);
        QCOMPARE(QMetaType::type("const HLTimeFormat *"), qMetaTypeId<const HLTimeFormat *>());

        HLTimeEditDelegate delegate;
        // Owns the editor that the delegate creates.
        QWidget parent;
        auto *editor = qobject_cast<HLTimeEditWidget *>(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        QVERIFY(editor);
        QCOMPARE(editor->specEditor() != nullptr, withFormat);
        // The order of a view: the cell's value goes into the editor, and the editor's value goes
        // back into the cell.
        delegate.setEditorData(editor, index);
        delegate.setModelData(editor, &model, index);
        QCOMPARE(index.data(Qt::EditRole).value<HLRelTime>().fractCnt(), written);
    }
};

AXW_TEST_CLASS(TestTimeEdit)

#include "tst_timeedit.moc"
