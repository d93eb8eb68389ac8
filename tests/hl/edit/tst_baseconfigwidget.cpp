/*
 * Checks how an editor widget and a UI controller follow the object they are bound to. A change of
 * the object leads to a refresh, and the probes log each callback as a short text, so the tests
 * can compare exact sequences. Both probes ask for another refresh from inside a refresh, which
 * would show up as extra log entries or endless recursion if it were not held back. Rebinding has
 * to cut the old object off completely.
 */
#include "tests/common/axwtest.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigobjectuictl.h"
#include "hl/core/hlstoreditem.h"

#include <QEvent>

namespace {
// setValue announces a change even when the value is the same. Loading and saving do nothing, as
// no test here stores the object.
class ValueObject : public HLStoredObject
{
    Q_OBJECT
public:
    using HLStoredObject::HLStoredObject;
    int value = 0;
    void setValue(int v)
    {
        // The value is stored before the announcement, because the refresh it sets off reads the
        // value straight away.
        value = v;
        setModified();
    }

protected:
    void protLoad(const QJsonObject &, AcqError &) override {}
    void protSave(QJsonObject &) override {}
};

class ProbeWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    using HLBaseConfigWidget::HLBaseConfigWidget;
    QStringList calls;
    // Starts as true, so finding false proves that a refresh ran and that editing was blocked
    // during it.
    bool allowedDuringUpdate = true;
    int shown = -1;

protected:
    void updateFromConfig() override
    {
        calls << QStringLiteral("update");
        allowedDuringUpdate = modifyAllowed();
        // After resetConfig there is no object; shown then becomes -1, a value the tests never
        // set.
        auto *obj = static_cast<ValueObject *>(config());
        shown = obj ? obj->value : -1;
        // A refresh that triggers another refresh must not recurse.
        uiUpdate();
    }
    void editEnabledChanged(bool enabled) override { calls << QStringLiteral("edit %1").arg(enabled); }
    void retranslateUi() override { calls << QStringLiteral("retranslate"); }
};

class ProbeView : public HLConfigObjectUiView
{
public:
    QStringList calls;
    // The controller takes the view in its constructor, so this pointer can only be filled in
    // afterwards. It has to be set before the first setObject, since updateView uses it unchecked.
    HLConfigObjectUiCtl *ctl = nullptr;
    void updateView() override
    {
        calls << QStringLiteral("view");
        ctl->uiDataUpdate();
    }
    void objectAttached(HLConfigObjectUiCtl *, HLStoredObject *obj) override
    {
        calls << QStringLiteral("attach %1").arg(obj ? obj->objectName() : QStringLiteral("-"));
    }
    void objectDetached(HLConfigObjectUiCtl *, HLStoredObject *obj) override
    {
        calls << QStringLiteral("detach %1").arg(obj->objectName());
    }
};
} // namespace

class TestHLBaseConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    void bindingFollowsTheObject()
    {
        ValueObject first;
        ValueObject second;
        ProbeWidget w(nullptr, false);
        QVERIFY(!w.modifyAllowed());

        // The third argument suppresses the first refresh, which leaves the switch to editable as
        // the single logged call.
        w.setConfig(&first, true, false);
        QCOMPARE(w.calls, QStringList{"edit 1"});
        QVERIFY(w.modifyAllowed());
        first.setValue(3);
        QCOMPARE(w.shown, 3);
        // Editing is blocked while a refresh runs and allowed again once it has ended, as the next
        // check shows.
        QVERIFY(!w.allowedDuringUpdate);
        QVERIFY(w.modifyAllowed());

        w.calls.clear();
        w.setConfig(&second, true);
        // The widget is already editable, so rebinding logs a refresh but no second "edit 1".
        QCOMPARE(w.calls, QStringList{"update"});
        first.setValue(4);
        // The old object's change no longer arrives, so the log keeps its single entry.
        QCOMPARE(w.calls.size(), 1);
        second.setValue(5);
        QCOMPARE(w.shown, 5);

        w.setEditEnabled(false);
        w.setEditEnabled(false);
        QVERIFY(!w.modifyAllowed());
        QCOMPARE(w.calls.last(), QStringLiteral("edit 0"));
        // Setting the same state twice reports it once.
        QCOMPARE(w.calls.count(QStringLiteral("edit 0")), 1);

        w.calls.clear();
        w.resetConfig();
        // Unbinding refreshes once without an object, so that the widget does not go on showing
        // old data.
        QCOMPARE(w.calls, QStringList{"update"});
        QCOMPARE(w.shown, -1);
        second.setValue(6);
        QCOMPARE(w.calls.size(), 1);
    }

    void languageChangeRetranslates()
    {
        ProbeWidget w;
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&w, &event);
        QCOMPARE(w.calls, QStringList{"retranslate"});
    }

    void objectUiCtl()
    {
        ValueObject a;
        a.setObjectName(QStringLiteral("a"));
        ValueObject b;
        b.setObjectName(QStringLiteral("b"));
        ProbeView view;
        HLConfigObjectUiCtl ctl(&view);
        view.ctl = &ctl;

        ctl.setObject(&a);
        a.setValue(1);
        ctl.setObject(&b);
        a.setValue(2);
        b.setValue(3);
        // Each setObject gives an attach and a view, and setValue(1) and setValue(3) give one
        // further view each. setValue(2) leaves no trace because a is already detached by then.
        QCOMPARE(view.calls, (QStringList{"attach a", "view", "view", "detach a", "attach b", "view", "view"}));
        QVERIFY(!ctl.isUpdating());
    }
};

AXW_TEST_CLASS(TestHLBaseConfigWidget)

#include "tst_baseconfigwidget.moc"
