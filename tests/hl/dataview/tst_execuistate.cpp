/*
 * Exercises the UI state of a data view run: registering state objects, saving them to JSON,
 * restoring them from a session and tracking modification. A small state holding one integer is
 * wrapped in a state object that serves as both load target and save source, so a test can read
 * the effect of a save or restore directly from that integer. A fresh data view and UI are built
 * before each test. The state objects live on the test's stack and take the UI as first argument,
 * so they are gone before cleanup releases it.
 */
#include "acq/core/acqlog.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "tests/common/axwtest.h"
#include "tests/hl/dataview/dataviewtestkinds.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace DvTest;

namespace {
// A user's state: one value; a stored {"Bad": true} cannot be read.
class ValueState final : public HLDataviewItemState
{
public:
    // Saving puts this key into the element's "State" as "TypeKey"; saveState() itself writes only
    // "Value".
    QString typeKey() const override { return QStringLiteral("tst_value"); }
    bool isPersistent() const override { return persistent; }
    void loadState(const QJsonObject &json, AcqError &err) override
    {
        // The error is recorded but reading goes on, so {"Bad": true, "Value": 20} reports a
        // failure and still sets value to 20.
        if (json.value("Bad").toBool())
            err.keepFirst(HLErrors::invalidConfigFormat());
        // The current value is the default for toInt(), so a missing or non-integer "Value" leaves
        // it as it was.
        value = json.value("Value").toInt(value);
    }
    void saveState(QJsonObject &json) override { json.insert("Value", value); }

    // Announces the change through setModified(). Writing the field directly, as several tests do
    // to prepare a value, announces nothing.
    void setValue(int v)
    {
        value = v;
        setModified();
    }
    // The flag is stored before the signal goes out, so a receiver that asks isPersistent() gets
    // the new answer. The signal is emitted even if the flag did not change.
    void setPersistent(bool p)
    {
        persistent = p;
        emit persistentFlagChanged();
    }

    int value = 0;
    bool persistent = false;
};

// Loading and saving use the same state, so what a restore brought in can be read from
// state.value.
class StateObject final : public HLDataviewItemStateObject
{
public:
    using HLDataviewItemStateObject::HLDataviewItemStateObject;
    HLDataviewItemState *loadTarget() override { return &state; }
    HLDataviewItemState *saveSource() override { return &state; }
    // Must be set before registration to take part in it: a transient object is registered but
    // does not appear in objects().
    bool isTransient() const override { return transient; }

    ValueState state;
    bool transient = false;
};

// Builds one entry of the "Objects" array in the form that save() produces. The id is written as a
// string, not as a JSON number.
QJsonObject element(const char *objType, int id, const QJsonObject &state)
{
    return QJsonObject{
        {"InstanceRef", QJsonObject{{"ObjType", objType}, {"InstanceID", QString::number(id)}, {"Scope", "dataview_state"}}},
        {"State", state}};
}
} // namespace

class TestExecUiState : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function. The UI comes last because it is built from the data view.
    void init()
    {
        m_kinds = std::make_unique<Kinds>();
        m_view = std::make_unique<View>();
        // The pointer is replaced for each test and must not be used after cleanup() has run.
        m_element = View::add(View::layout(m_view->addWindow("W", 1)), elementKind(), "A");
        m_ui = std::make_unique<HLDataviewExecStdUI>(nullptr, nullptr);
        m_ui->buildUi(m_view->dataview, HLExecModes::devAcq());
    }
    void cleanup()
    {
        // Released in the reverse order of init(). Without these resets the next init() would
        // create its Kinds while the previous one was still alive, since assigning to a unique_ptr
        // destroys the old object only after the new one exists.
        m_ui.reset();
        m_view.reset();
        m_kinds.reset();
    }

    void savesEveryObjectInOrder()
    {
        HLDataviewExecUIState *ui = m_ui->uiState();
        QVERIFY(ui->viewRef() == m_view->dataview->instanceRef());
        // Given a configuration instead of a number, the object takes its id from that
        // configuration, and its type becomes "tst" + "_cfg_" + the configuration's type key.
        StateObject fromConfig(m_ui.get(), "tst", m_element->elementConfig());
        StateObject nameless(m_ui.get(), QString()); // registered, but its reference is not valid
        fromConfig.state.value = 7;
        AcqError err;
        ui->addStateObject(&fromConfig, err);
        ui->addStateObject(&nameless, err);
        QVERIFY(err.isSuccess());

        QJsonObject json;
        ui->save(json);
        const QJsonArray objects = json.value("Objects").toArray();
        QCOMPARE(objects.size(), 2);
        const QJsonObject first = objects.at(0).toObject();
        const QString type = "tst_cfg_" + m_element->elementConfig()->typeKey();
        QCOMPARE(first.value("InstanceRef").toObject(),
                 QJsonObject({{"ObjType", type},
                              {"InstanceID", QString::number(m_element->elementConfig()->instanceId().value())},
                              {"Scope", "dataview_state"}}));
        // The 7 was written directly into the field, which shows that save() asks the state for
        // its present value and needs no change signal first.
        QCOMPARE(first.value("State").toObject(), QJsonObject({{"TypeKey", "tst_value"}, {"Value", 7}}));
        // An object without a valid reference is still written at its place in the order, only
        // without the "InstanceRef" key.
        QVERIFY(!objects.at(1).toObject().contains("InstanceRef"));
        QCOMPARE(objects.at(1).toObject().value("State").toObject().value("TypeKey").toString(), QString("tst_value"));
    }

    // Checks who gets into objects() and with which id: a clash is refused, a missing id is filled
    // in, and a transient object is registered but not listed.
    void registrationRules()
    {
        HLDataviewExecUIState *ui = m_ui->uiState();
        StateObject a(m_ui.get(), "marker", 5);
        StateObject clash(m_ui.get(), "marker", 5);
        StateObject next(m_ui.get(), "marker");
        StateObject transient(m_ui.get(), "cursor");
        transient.transient = true;
        AcqError err;
        ui->addStateObject(&a, err);
        ui->addStateObject(&clash, err);
        // Same type and same id 5 as the object before, so it is refused. The error is
        // deliberately not reset before the next calls.
        QCOMPARE(err.code(), HLErrors::objectAlreadyPresent().code());
        // An error the caller already holds keeps nobody out.
        ui->addStateObject(&next, err);
        ui->addStateObject(&transient, err);
        // Created without an id, this object gets the one after the 5 already in use for "marker".
        QCOMPARE(next.ref().id().value(), qint64(6));
        QVERIFY(transient.isRegistered());
        QCOMPARE(ui->objects(), QList<HLDataviewItemStateObject *>({&a, &next}));

        // An object that goes away leaves the state and frees its id.
        {
            // The inner block ends the object's life, so its destructor has to take it out of the
            // list and out of the tracker.
            StateObject gone(m_ui.get(), "marker", 9);
            ui->addStateObject(&gone, err);
            QCOMPARE(ui->objects().size(), 3);
        }
        QCOMPARE(ui->objects().size(), 2);
        QVERIFY(!ui->tracker()->isRegistered(HLObjectInstanceRef("marker", "dataview_state", true, 9)));
        QJsonObject json;
        ui->save(json);
        QCOMPARE(json.value("Objects").toArray().size(), 2);
    }

    // One bad element must not stop the rest from loading, so the readable elements stand both
    // before and after the bad ones.
    void unreadableElementIsSkipped()
    {
        HLDataviewExecUIState *ui = m_ui->uiState();
        StateObject a(m_ui.get(), "m", 1);
        StateObject b(m_ui.get(), "m", 2);
        StateObject c(m_ui.get(), "m", 3);
        AcqError err;
        for (StateObject *o : {&a, &b, &c})
            ui->addStateObject(o, err);
        // Five elements: a readable one, one that reports an error, one whose reference matches no
        // registered object, one that is no JSON object at all, and a readable one again.
        const QJsonObject doc{{"Objects",
                               QJsonArray{element("m", 1, {{"Value", 10}}), element("m", 2, {{"Bad", true}, {"Value", 20}}),
                                          element("other", 1, {{"Value", 99}}), QJsonValue(5),
                                          element("m", 3, {{"Value", 30}})}}};
        HLExecSessionInfo session;
        // The document is filed under the view's reference, the same one that the restore has to
        // look it up by.
        session.state().setItemState(ui->viewRef(), doc);
        // The spy must exist before the restore, as it records only signals emitted during its
        // lifetime.
        QSignalSpy logged(Acq::Log::instance(), &Acq::Log::message);
        ui->restoreFromSession(nullptr, &session);
        QCOMPARE(a.state.value, 10);
        QCOMPARE(c.state.value, 30);
        // Only the element that failed to read is logged. The unmatched "other" element and the
        // bare number 5 are passed over without a message.
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.at(0).at(0).value<QSharedPointer<Acq::LogMessage>>()->error().code(),
                 HLErrors::invalidConfigFormat().code());
        QVERIFY(!ui->isModified());

        // Loaded directly, the first error is kept for the caller.
        AcqError loadErr;
        ui->load(doc, loadErr);
        QCOMPARE(loadErr.code(), HLErrors::invalidConfigFormat().code());
        // A document without objects changes nothing.
        ui->load(QJsonObject{{"Objects", 3}}, loadErr);
        QCOMPARE(a.state.value, 10);
    }

    void stateFollowsConfigToNextRun()
    {
        HLExecSessionInfo session;
        {
            // This object is destroyed at the end of the block, before the UI is built again, so
            // 42 can reach the second object only through the session.
            StateObject first(m_ui.get(), "tst", m_element->elementConfig());
            AcqError err;
            m_ui->uiState()->addStateObject(&first, err);
            first.state.value = 42;
            m_ui->uiState()->storeToSession(&session);
        }
        // The next run: a new build, a new state object made from the same configuration.
        m_ui->buildUi(m_view->dataview, HLExecModes::devAcq());
        // Starts with value 0. The same element configuration gives it the same reference, by
        // which the stored 42 finds it, and it must be registered before the restore runs.
        StateObject second(m_ui.get(), "tst", m_element->elementConfig());
        AcqError err;
        m_ui->uiState()->addStateObject(&second, err);
        QVERIFY(err.isSuccess());
        m_ui->uiState()->restoreFromSession(nullptr, &session);
        QCOMPARE(second.state.value, 42);
    }

    // Follows the modified flag through changes of value, of persistence and of the sub-states.
    // Each save() in between clears the flag so that the next check sees one cause only.
    void persistentStatesMarkModified()
    {
        HLDataviewExecUIState *ui = m_ui->uiState();
        StateObject obj(m_ui.get(), "m", 1);
        ValueState sub;
        // Appended before registration, while "later" below is appended afterwards; both have to
        // be watched.
        obj.state.appendSubStateItem(&sub);
        AcqError err;
        ui->addStateObject(&obj, err);
        QVERIFY(!ui->isModified());
        obj.state.setValue(1);
        QVERIFY(!ui->isModified());

        // Becoming persistent counts as a modification in itself, without a change of value.
        obj.state.setPersistent(true);
        QVERIFY(ui->isModified());
        QJsonObject json;
        ui->save(json); // clears the flag
        QVERIFY(!ui->isModified());
        obj.state.setValue(2);
        QVERIFY(ui->isModified());

        // Sub-states are watched too, also those appended later; a removed one no more.
        ui->save(json);
        sub.setPersistent(true);
        QVERIFY(ui->isModified());
        ui->save(json);
        ValueState later;
        // The field is set directly and emits nothing, so the flag checked below can come only
        // from appending a persistent sub-state.
        later.persistent = true;
        obj.state.appendSubStateItem(&later);
        QVERIFY(ui->isModified());
        ui->save(json);
        later.setValue(3);
        QVERIFY(ui->isModified());
        obj.state.removeSubStateItem(&later);
        // Saving after the removal clears whatever the removal itself did to the flag, so the
        // check below tests the removed state's change alone.
        ui->save(json);
        later.setValue(4);
        QVERIFY(!ui->isModified());

        obj.state.setPersistent(false);
        ui->save(json);
        obj.state.setValue(5);
        QVERIFY(!ui->isModified());
    }

private:
    // Members are destroyed in reverse order of declaration, so the UI would go first and the
    // kinds last here too, as in cleanup().
    std::unique_ptr<Kinds> m_kinds;
    std::unique_ptr<View> m_view;
    HLConfigDataviewLayoutElement *m_element = nullptr;
    std::unique_ptr<HLDataviewExecStdUI> m_ui;
};
AXW_TEST_CLASS(TestExecUiState)

#include "tst_execuistate.moc"
