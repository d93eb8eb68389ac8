/*
 * Runs a yes/no column and a drop-down column through a real table model, using the item-model
 * roles a view would use. The model asks a column for its data, flags and delegate, and passes
 * accepted edits to the column's setter, which writes into the row's Item. Each setter also raises
 * a counter in the Item, so the tests can tell a refused edit from one that reached the data.
 */
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/delegates/checkboxitemdelegate.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"
#include "hl/widgets/tables/hltableparamenum.h"
#include "hl/widgets/tables/tableparameterbool.h"
#include "tests/common/axwtest.h"

#include <QAbstractItemModelTester>

#include <memory>

namespace {

// An enumeration value as the configuration keeps them.
struct Choice
{
    QString text;
    QString displayName() const { return text; }
};

// One table row, serving both columns. The choices are borrowed pointers, and a null current means
// that nothing is chosen.
struct Item
{
    bool on = false;
    QList<const Choice *> choices;
    const Choice *current = nullptr;
    int sets = 0;
};

class OnColumn : public TableParameterBool<Item *>
{
public:
    QString name() const override { return QStringLiteral("On"); }
    bool boolValue(Item *item) const override { return item->on; }
    bool setBoolValue(Item *item, bool on) override
    {
        item->on = on;
        ++item->sets;
        return true;
    }
};

class ChoiceColumn : public HLTableParamEnum<Item *, Choice>
{
public:
    QString name() const override { return QStringLiteral("Choice"); }
    QList<const Choice *> values(Item *item) const override { return item->choices; }
    const Choice *currentValue(Item *item) const override { return item->current; }
    bool setCurrentValue(Item *item, const Choice *choice) override
    {
        item->current = choice;
        ++item->sets;
        return true;
    }
};

class Model : public TableParamsModel<Item>
{
public:
    // The order of these calls fixes the column numbers the tests rely on: 0 is the yes/no column,
    // 1 the drop-down.
    Model()
    {
        addParam(new OnColumn);
        addParam(new ChoiceColumn);
    }
    void add(Item *item) { appendItem(item); }
};

} // namespace

class TestTableColumns : public QObject
{
    Q_OBJECT
private slots:
    // A yes/no column: check box, 40 pixels, "Yes" / "No", the bool; only the check state sets it.
    void boolColumn()
    {
        Model model;
        // Checks the model's consistency while the test changes it and reports violations as test
        // failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Item item;
        model.add(&item);
        const QModelIndex cell = model.index(0, 0);
        QCOMPARE(model.columnDefaultWidth(0), 40);
        QObject owner;
        QVERIFY(qobject_cast<CheckBoxItemDelegate *>(model.columnDelegate(0, &owner)));
        QCOMPARE(cell.data().toString(), QStringLiteral("No"));
        QCOMPARE(cell.data(Qt::EditRole), QVariant(false));
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(cell.flags() & Qt::ItemIsUserCheckable);

        // The edit role can be read but not written: the call is refused before setBoolValue()
        // runs, so the counter stays at 0.
        QVERIFY(!model.setData(cell, true, Qt::EditRole));
        QCOMPARE(item.sets, 0);
        QVERIFY(model.setData(cell, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(item.on);
        QCOMPARE(cell.data().toString(), QStringLiteral("Yes"));
        QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // A drop-down column: the current text, the offered texts in Qt::UserRole; a chosen text selects the first
    // value showing it; fewer than two values are not editable; a text nobody shows is refused.
    void enumColumn()
    {
        // Two values share the text "B" but are separate objects, so comparing addresses reveals
        // which one was picked.
        const Choice a{"A"}, b{"B"}, b2{"B"};
        Model model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Item many;
        many.choices = {&a, &b, &b2};
        many.current = &a;
        Item one;
        one.choices = {&a};
        one.current = &a;
        Item none;
        model.add(&many);
        model.add(&one);
        model.add(&none);
        QObject owner;
        QVERIFY(qobject_cast<ComboBoxEditorDelegate *>(model.columnDelegate(1, &owner)));

        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("A"));
        QCOMPARE(model.index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("A"));
        // Equal texts are not merged, so the list keeps one entry per value, in the order of the
        // choices.
        QCOMPARE(model.index(0, 1).data(Qt::UserRole).toStringList(), (QStringList{"A", "B", "B"}));
        QVERIFY(model.index(0, 1).flags() & Qt::ItemIsEditable);
        // "B" matches the values at positions 1 and 2, and the search stops at the first, hence &b
        // and not &b2.
        QVERIFY(model.setData(model.index(0, 1), "B", Qt::EditRole));
        QCOMPARE(many.current, &b);
        // An unknown text fails, and so does a known text under a role other than the edit role.
        // Neither call disturbs the earlier choice.
        QVERIFY(!model.setData(model.index(0, 1), "C", Qt::EditRole));
        QVERIFY(!model.setData(model.index(0, 1), "A", Qt::DisplayRole));
        QCOMPARE(many.current, &b);

        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("A"));
        QVERIFY(!(model.index(1, 1).flags() & Qt::ItemIsEditable));
        // "A" is a valid text here, but a single value leaves nothing to choose, so setData()
        // refuses it just as the flags announce.
        QVERIFY(!model.setData(model.index(1, 1), "A", Qt::EditRole));
        // A null current value shows as empty text rather than being dereferenced.
        QCOMPARE(model.index(2, 1).data().toString(), QString());
        QVERIFY(!(model.index(2, 1).flags() & Qt::ItemIsEditable));
        // Of the four edits tried, just the "B" one reached a setter: 1 + 0 + 0.
        QCOMPARE(many.sets + one.sets + none.sets, 1);
    }
};

AXW_TEST_CLASS(TestTableColumns)
#include "tst_tablecolumns.moc"
