/*
 * Runs the time format widget against a real configuration and the process-wide modification
 * tracker, checking that the format, the kind box, the parameter editor and the undo history stay
 * in step. A pick in the box should become one recorded operation when a provider is given and a
 * direct change when none is. Changes made to the format itself, by undo, redo or a load, must
 * travel back to the box and editor. The tracker is shared by the tests, so each one starts with a
 * fresh configuration bound to it and ends by clearing it. Box positions are used as plain
 * numbers: 0 is intervals count, 1 relative time, 2 absolute time.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/values/hltimeformatconfigwidget.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtesttimeformat.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {
HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

QStringList itemTexts(const HLComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

using TestFormatProvider = AxwTestTimeFormatProvider;

// A relative-time parameter change, the way a kind's parameter editor builds one.
class SetRelativePatternOp : public HLTimeFormatConfigParamsOp
{
public:
    // The old pattern is read here, at construction, so the operation has to be built before the
    // change it describes. The cast is unchecked: params must belong to the relative-time kind.
    // Only the address of fmt is kept, so fmt must outlive the operation; the test passes a
    // predefined format.
    SetRelativePatternOp(const HLTimeFormatConfigOpProvider &provider, const HLConfigTimeFormatParams &params,
                         const HLTimeFormatRelativeTimePredefFmt &fmt)
        : HLTimeFormatConfigParamsOp(provider, params)
        , m_old(static_cast<const HLTimeFormatRelativeTimeConfig &>(params).timeFormat())
        , m_new(&fmt)
    {}
    QString description() const override { return QStringLiteral("set pattern"); }
    // Exec and undo each write a pointer fixed at construction and read nothing from the current
    // state, so repeating undo and redo gives the same two patterns. The cast again relies on
    // params being of the relative-time kind, which is why a switched kind has to be refused
    // before this is reached.
    void execParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override
    {
        static_cast<HLTimeFormatRelativeTimeConfig &>(params).setTimeFormat(m_new);
    }
    void undoParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override
    {
        static_cast<HLTimeFormatRelativeTimeConfig &>(params).setTimeFormat(m_old);
    }

private:
    const HLTimeFormatRelativeTimePredefFmt *m_old;
    const HLTimeFormatRelativeTimePredefFmt *m_new;
};

// A parameter editor that shows which parameters, provider and edit flag it was made with.
class TestParamsWidget : public HLTimeFormatParamsWidget
{
    Q_OBJECT
public:
    using HLTimeFormatParamsWidget::HLTimeFormatParamsWidget;
    // Counts calls instead of showing anything, so a test can tell a refresh of the same editor
    // from its replacement by a new one, whose count starts again at 0.
    void updateFromConfig() override { ++refreshes; }
    int refreshes = 0;
};

// Offers relative time and intervals count but may be made with any kind.
class NarrowTimeFormat : public HLConfigTimeFormat
{
public:
    NarrowTimeFormat(HLConfig *root, const HLTimeFormatPlugin *plugin)
        : HLConfigTimeFormat(root, plugin)
    {}
    // The absolute kind is left out on purpose of the list but can still be passed to the
    // constructor, which gives a format whose current kind has no item in the box.
    QList<const HLTimeFormatPlugin *> availablePlugins() const override
    {
        return {HLTimeFormatPlugin::find(HLTimeFormatPlugin::relativeTimeId()),
                HLTimeFormatPlugin::find(HLTimeFormatPlugin::intervalsCountId())};
    }
};

// Attaches a parameter editor factory to a kind for the life of the object, then puts back the previous one.
class AttachedEditor
{
public:
    // Attaching returns the factory that was there before, and that is what the destructor
    // attaches again. Two objects for the same kind must therefore be destroyed in reverse order
    // of creation, as locals in one scope are.
    AttachedEditor(const QString &typeId, const HLTimeFormatEditorHook::Factory &factory)
        : m_typeId(typeId)
        , m_previous(HLPluginFamily<HLTimeFormatPlugin>::instance().attach<HLTimeFormatEditorHook>(typeId, factory))
    {}
    ~AttachedEditor()
    {
        HLPluginFamily<HLTimeFormatPlugin>::instance().attach<HLTimeFormatEditorHook>(m_typeId, m_previous);
    }

private:
    QString m_typeId;
    HLTimeFormatEditorHook::Factory m_previous;
};

// The tests compare the result with currentType() by address, so they rely on one shared plugin
// object for each id.
const HLTimeFormatPlugin *kind(const QString &id)
{
    return HLTimeFormatPlugin::find(id);
}
} // namespace

class TestTimeFormatEditor : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and, for data-driven ones, before each row, so
    // history counts start from 0 every time.
    void init()
    {
        m_root.reset(new HLConfig);
        tracker()->setConfig(m_root.get());
    }
    void cleanup()
    {
        // The tracker was given a bare pointer to the configuration, so it is cleared before the
        // configuration is destroyed.
        tracker()->clear();
        m_root.reset();
    }

    void offeredKinds_data()
    {
        QTest::addColumn<bool>("interval");
        QTest::addColumn<QStringList>("texts");
        // The order of the texts matters as well as their content, since the other tests pick
        // kinds by position. The interval format offers two kinds, in a different order from the
        // general one.
        QTest::newRow("general") << false << QStringList{"Invervals Count", "Relative time", "Absolute Time"};
        QTest::newRow("interval") << true << QStringList{"Relative time", "Invervals Count"};
    }
    void offeredKinds()
    {
        QFETCH(bool, interval);
        QFETCH(QStringList, texts);
        // Declared before the widget, so the format is destroyed after the widget that is bound to
        // it.
        std::unique_ptr<HLConfigTimeFormat> format(interval ? new HLConfigIntervalTimeFormat(m_root.get())
                                                            : new HLConfigTimeFormat(m_root.get()));
        HLTimeFormatConfigWidget w;
        // The provider is a temporary that is gone once this statement ends, so the widget cannot
        // go on using this very object.
        w.setConfig(m_root.get(), TestFormatProvider(m_root.get(), format.get()));
        QCOMPARE(itemTexts(w.typeBox()), texts);
        QCOMPARE(w.selectedType(), format->currentType());
        QCOMPARE(w.typeBox()->currentText(), format->currentType()->displayName());
        // Items carry the plugin pointer itself under its registered meta type, so the chosen kind
        // can be read from the item rather than worked out from its text.
        QCOMPARE(w.typeBox()->itemData(0).userType(), QMetaType::type("const HLTimeFormatPlugin *"));
    }

    // Binding, refreshing and picking the kind the format already has make no operation.
    void noOperationWithoutAChange()
    {
        HLConfigTimeFormat format(m_root.get(), kind(HLTimeFormatPlugin::absDateTimeId()));
        HLTimeFormatConfigWidget w;
        w.setConfig(m_root.get(), TestFormatProvider(m_root.get(), &format));
        QCOMPARE(w.typeBox()->currentIndex(), 2);
        // Changed on the format directly, not through the box: the box must move from 2 to 1
        // without taking its own move for a user's pick.
        format.setFormatType(HLTimeFormatPlugin::relativeTimeId());
        QCOMPARE(w.typeBox()->currentIndex(), 1);
        // The box lags behind the format; picking the format's kind is no change.
        format.blockSignals(true);
        format.setFormatType(HLTimeFormatPlugin::intervalsCountId());
        format.blockSignals(false);
        // The box still stands at 1 here, so moving to 0 is a real index change and does reach the
        // widget's handler. The format already has that kind, so nothing may be recorded.
        w.typeBox()->setCurrentIndex(0);
        QCOMPARE(tracker()->historySize(), 0);
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::intervalsCountId()));

        w.setEditEnabled(false);
        QVERIFY(!w.typeBox()->isEnabled());
        // Disabling a combo box stops user input but not setCurrentIndex, so this shows that the
        // widget itself refuses the change when editing is off.
        w.typeBox()->setCurrentIndex(2);
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::intervalsCountId()));
        QCOMPARE(tracker()->historySize(), 0);
    }

    void typeChangeUndo()
    {
        HLConfigTimeFormat format(m_root.get(), kind(HLTimeFormatPlugin::relativeTimeId()));
        auto *rel = static_cast<HLTimeFormatRelativeTimeConfig *>(format.params());
        // A pattern other than the hmsz a new relative format starts with. Without it, an undo
        // that merely created fresh parameters would look the same as one that restored the old
        // ones.
        rel->setTimeFormat(&HLTimeFormatRelativeTimePredefFmts::dhms());
        HLTimeFormatConfigWidget w;
        w.setConfig(m_root.get(), TestFormatProvider(m_root.get(), &format));

        w.typeBox()->setCurrentIndex(2);
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::absDateTimeId()));
        // One entry only: the pattern set directly on the parameters above is not recorded, the
        // pick in the box is.
        QCOMPARE(tracker()->historySize(), 1);
        // The text joins the provider's object description, "Time panel 'T1' time", with the
        // display names of the old and new kinds.
        QCOMPARE(tracker()->undoAction()->text(),
                 QStringLiteral("Undo: Time panel 'T1' time: time format type changed from 'Relative time' to "
                                "'Absolute Time'"));

        QVERIFY(tracker()->undo());
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::relativeTimeId()));
        // Fetched again instead of reusing the earlier pointer, because a kind change gives the
        // format another parameter object. The checked cast also proves that undo brought back the
        // right class.
        rel = qobject_cast<HLTimeFormatRelativeTimeConfig *>(format.params());
        QVERIFY(rel);
        QCOMPARE(rel->timeFormat(), &HLTimeFormatRelativeTimePredefFmts::dhms());
        QCOMPARE(w.typeBox()->currentIndex(), 1);
        QVERIFY(tracker()->redo());
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::absDateTimeId()));
        QCOMPARE(w.typeBox()->currentIndex(), 2);
    }

    // Without a provider the kind changes at once and nothing is recorded.
    void withoutProvider()
    {
        HLConfigTimeFormat format(m_root.get());
        HLTimeFormatConfigWidget w;
        // This overload takes the format alone, so the widget has nothing from which to build an
        // operation.
        w.setConfig(&format);
        w.typeBox()->setCurrentIndex(1);
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::relativeTimeId()));
        QCOMPARE(tracker()->historySize(), 0);
    }

    // Each row alters the target between building the operation and running it. The text column is
    // compared only when the code is not 0, so it stays empty for the successful row.
    void paramsOperationChecks_data()
    {
        QTest::addColumn<bool>("switchKind");
        QTest::addColumn<bool>("dropFormat");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("kind kept") << false << false << 0 << QString();
        QTest::newRow("kind switched") << true << false << -17 << QStringLiteral("Invalid time format type");
        QTest::newRow("format gone") << false << true << -16
                                     << QStringLiteral("Specified object not found in configuration: "
                                                       "Time panel 'T1' time");
    }
    void paramsOperationChecks()
    {
        QFETCH(bool, switchKind);
        QFETCH(bool, dropFormat);
        QFETCH(int, code);
        QFETCH(QString, text);
        // Held by a plain pointer because one row deletes it halfway through, before the operation
        // runs.
        auto *format = new HLConfigTimeFormat(m_root.get(), kind(HLTimeFormatPlugin::relativeTimeId()));
        const TestFormatProvider provider(m_root.get(), format);
        // Built while the format still has its relative-time parameters, so the old pattern it
        // remembers is hmsz. The test hands it to the tracker and does not delete it, whether it
        // succeeds or fails.
        auto *op = new SetRelativePatternOp(provider, *format->params(), HLTimeFormatRelativeTimePredefFmts::sz());
        if (switchKind)
            format->setFormatType(HLTimeFormatPlugin::absDateTimeId());
        if (dropFormat)
            delete format;
        // Created just before exec, so the count below covers the errors shown by this one
        // operation.
        QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
        AcqError err = AcqError::success();
        tracker()->exec(op, err);
        QCOMPARE(err.code(), code);
        if (code == 0) {
            QCOMPARE(static_cast<HLTimeFormatRelativeTimeConfig *>(format->params())->timeFormat(),
                     &HLTimeFormatRelativeTimePredefFmts::sz());
            // Exec wrote sz; undo must return to hmsz, the pattern read when the operation was
            // constructed.
            QVERIFY(tracker()->undo());
            QCOMPARE(static_cast<HLTimeFormatRelativeTimeConfig *>(format->params())->timeFormat(),
                     &HLTimeFormatRelativeTimePredefFmts::hmsz());
        } else {
            QCOMPARE(err.text(), text);
            QCOMPARE(err.domain(), QStringLiteral("HL"));
            // A refused operation is reported twice over, through err and through one message box
            // signal, and leaves no history entry that could later be undone.
            QCOMPARE(shown.count(), 1);
            QCOMPARE(tracker()->historySize(), 0);
        }
        // After dropFormat the pointer is dangling, so it is neither read nor deleted again.
        // Otherwise the format is deleted here, before cleanup() destroys its root.
        if (!dropFormat) {
            if (switchKind)
                QCOMPARE(format->currentType(), kind(HLTimeFormatPlugin::absDateTimeId()));
            delete format;
        }
    }

    // A kind's parameter editor comes from its attached factory; without one the area stays empty.
    void paramsWidgets()
    {
        // Both locals are captured by reference in the factory, so they are declared before the
        // object that keeps it attached.
        int made = 0;
        const HLTimeFormatConfigOpProvider *lastProvider = nullptr;
        const AttachedEditor attached(HLTimeFormatPlugin::absDateTimeId(),
                                      [&](HLConfigTimeFormatParams *params,
                                          const HLTimeFormatConfigOpProvider *provider, bool editEnabled,
                                          QWidget *parent) -> HLTimeFormatParamsWidget * {
                                          ++made;
                                          lastProvider = provider;
                                          return new TestParamsWidget(parent, params, provider, editEnabled);
                                      });
        // An empty factory takes away whatever editor the kind may have, so the empty area checked
        // below does not depend on what else was attached earlier.
        const AttachedEditor detached(HLTimeFormatPlugin::relativeTimeId(), {});

        HLConfigTimeFormat format(m_root.get(), kind(HLTimeFormatPlugin::absDateTimeId()));
        HLTimeFormatConfigWidget w;
        w.setConfig(m_root.get(), TestFormatProvider(m_root.get(), &format));
        QCOMPARE(made, 1);
        auto *params = qobject_cast<TestParamsWidget *>(w.paramsWidget());
        QVERIFY(params);
        QCOMPARE(params->params(), format.params());
        QVERIFY(params->isEditEnabled());
        // The editor keeps a copy of the provider it was given.
        QVERIFY(lastProvider && params->provider() && params->provider() != lastProvider);
        // Asked of the editor's own provider, after the temporary given to setConfig is gone. The
        // address in lastProvider may be stale by now and is only compared, not followed.
        QCOMPARE(params->provider()->objectDescription(), QStringLiteral("Time panel 'T1' time"));
        QCOMPARE(params->parentWidget()->objectName(), QStringLiteral("formatParams"));

        // No factory for relative time: an empty area.
        w.typeBox()->setCurrentIndex(1);
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::relativeTimeId()));
        QVERIFY(!w.paramsWidget());
        // The container stays while its content goes: no widget of the previous kind may be left
        // in it.
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("formatParams"))->findChildren<QWidget *>().isEmpty());

        QVERIFY(tracker()->undo());
        QCOMPARE(format.currentType(), kind(HLTimeFormatPlugin::absDateTimeId()));
        // The earlier params pointer belongs to an editor removed by the kind change, so it has to
        // be fetched again after undo.
        params = qobject_cast<TestParamsWidget *>(w.paramsWidget());
        QVERIFY(params);
        QCOMPARE(params->params(), format.params());

        // A load replaces the parameters with the kind unchanged: the editor follows, never keeping the deleted ones.
        QPointer<TestParamsWidget> before(params);
        AcqError err = AcqError::success();
        format.load(AxwTest::saved(format), err);
        // QPointer turns null when its object is destroyed, and no events are processed in
        // between, so the old editor must be gone by the time load returns. A deferred deletion
        // would leave it pointing at freed parameters for a while.
        QVERIFY(!before);
        params = qobject_cast<TestParamsWidget *>(w.paramsWidget());
        QVERIFY(params);
        QCOMPARE(params->params(), format.params());
        const int refreshes = params->refreshes;
        static_cast<HLTimeFormatAbsDateTimeConfig *>(format.params())
            ->setDateTimeFormat(&HLConfigStdAbsDateTimeFormats::fullTime());
        // Only growth is checked, as the number of refreshes for one change is not fixed. The same
        // editor is kept: a parameter change refreshes it, a replaced parameter object replaces
        // it.
        QVERIFY(params->refreshes > refreshes);

        // The flag has to reach the editor that already exists, not just ones made later.
        w.setEditEnabled(false);
        QVERIFY(!params->isEditEnabled());
    }

    // A kind the format does not offer: item 0 is shown, the editor is the one of the format's real kind.
    void kindNotOffered()
    {
        const AttachedEditor attached(HLTimeFormatPlugin::absDateTimeId(),
                                      [](HLConfigTimeFormatParams *params, const HLTimeFormatConfigOpProvider *provider,
                                         bool editEnabled, QWidget *parent) -> HLTimeFormatParamsWidget * {
                                          return new TestParamsWidget(parent, params, provider, editEnabled);
                                      });
        NarrowTimeFormat format(m_root.get(), kind(HLTimeFormatPlugin::absDateTimeId()));
        HLTimeFormatConfigWidget w;
        w.setConfig(m_root.get(), TestFormatProvider(m_root.get(), &format));
        // Item 0 stands for relative time here while the format is still absolute, so the box
        // alone does not tell the real kind. The empty history below shows that this fallback is
        // not recorded as a change.
        QCOMPARE(w.typeBox()->currentIndex(), 0);
        QVERIFY(qobject_cast<TestParamsWidget *>(w.paramsWidget()));
        QCOMPARE(w.paramsWidget()->params(), format.params());
        QCOMPARE(tracker()->historySize(), 0);
    }

private:
    std::unique_ptr<HLConfig> m_root;
};

AXW_TEST_CLASS(TestTimeFormatEditor)

#include "tst_timeformateditor.moc"
