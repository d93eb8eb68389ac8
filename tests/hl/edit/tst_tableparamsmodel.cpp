/*
 * Checks the parameter-based table model, the saved header and widget state, the escape key filter
 * and the background error model. For the table, each column is an object that answers for a row,
 * and the model turns those answers into cell data, flags and change signals. Most of the list and
 * error tests attach Qt's model tester, which checks the model's signals while rows change. The
 * rows live on the stack, so the model works with pointers it must not delete.
 */
#include "tests/common/axwtest.h"
#include "hl/edit/esckeyfilter.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsmodel.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/edit/tableviewsettings.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

namespace {
struct Row
{
    // Has to stay the first field, because the tests create rows as Row{"a"} and leave the other
    // fields at their defaults.
    QString name;
    bool on = false;
    bool applicable = true;
    bool readOnly = false;
    int setValueCalls = 0;
};

// The editable text column. Its answers depend on the row's flags, so one column covers the
// normal, the not applicable and the read-only case.
class NameParam : public TableParameter<Row *>
{
public:
    QString name() const override { return QStringLiteral("Name"); }
    QString headerToolTip() const override { return QStringLiteral("The row's name"); }
    bool isApplicable(Row *row) const override { return row->applicable; }
    bool isReadOnly(Row *row) const override { return row->readOnly; }
    // An empty tool tip lets the model fall back to value() with the tool tip role, so the row
    // named 'tip' shows 'Tip' and others 'value tip'.
    QString toolTip(Row *row) const override { return row->name == QLatin1String("tip") ? QStringLiteral("Tip") : QString(); }
    QVariant value(Row *row, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row->name;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("value tip");
        return QVariant();
    }
    bool setValue(Row *row, const QVariant &v, int) override
    {
        // Counted so that a test can prove the model refused an edit without calling the column.
        ++row->setValueCalls;
        row->name = v.toString();
        return true;
    }
    // Limits the change signal to the edited cell, in contrast to the row-wide update of OnParam.
    bool updateCellOnSet() const override { return true; }
};

// A column with only a check box: value() is invalid for every role, and the state goes through
// checkState() and setCheckState().
class OnParam : public TableParameter<Row *>
{
public:
    QString name() const override { return QStringLiteral("On"); }
    bool isCheckable(Row *) const override { return true; }
    bool keepsReadOnlyBackground(Row *) const override { return true; }
    bool isReadOnly(Row *row) const override { return row->readOnly; }
    Qt::CheckState checkState(Row *row) const override { return row->on ? Qt::Checked : Qt::Unchecked; }
    bool setCheckState(Row *row, Qt::CheckState state) override
    {
        // Only a full check counts as on; a partial one would turn the row off.
        row->on = state == Qt::Checked;
        return true;
    }
    QVariant value(Row *, int) const override { return QVariant(); }
    // Makes a change here signal the whole row, from column 0 to column 1.
    bool updateRowOnSet() const override { return true; }
};

// Opens up the list functions of the base class for the tests and records the rows reported to its
// hooks.
class RowsModel : public TableParamsModel<Row>
{
public:
    RowsModel()
    {
        // The order of these calls sets the column numbers: 0 is the name, 1 the check box.
        addParam(new NameParam);
        addParam(new OnParam);
    }
    using TableParamsModel<Row>::appendItem;
    using TableParamsModel<Row>::insertItem;
    using TableParamsModel<Row>::moveItem;
    using TableParamsModel<Row>::removeItemAt;
    using TableParamsModel<Row>::resetItems;

    QList<int> added;
    QList<int> removed;

protected:
    void itemAdded(int row, Row *) override { added << row; }
    void itemRemoved(int row, Row *) override { removed << row; }
};

QStringList names(const RowsModel &model)
{
    QStringList out;
    for (Row *row : model.items)
        out << row->name;
    return out;
}
} // namespace

class TestTableParamsModel : public QObject
{
    Q_OBJECT
private slots:
    void itemListChangesKeepTheModelConsistent()
    {
        RowsModel model;
        // Created before the rows are added, so it follows each insertion, move, removal and reset
        // that comes after.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("On"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("The row's name"));
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        // With two columns, -1 and 2 are the nearest sections outside the range.
        QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());

        Row a{QStringLiteral("a")}, b{QStringLiteral("b")}, c{QStringLiteral("c")}, d{QStringLiteral("d")};
        model.appendItem(&a);
        model.appendItem(&b);
        model.insertItem(0, &c);
        QCOMPARE(names(model), (QStringList{"c", "a", "b"}));
        // Each number is the row at the time of insertion: a at 0, b at 1, then c at 0, which
        // pushes the other two down.
        QCOMPARE(model.added, (QList<int>{0, 1, 0}));

        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // The second argument is the row where the item ends up: c goes from 0 to 2 and the list
        // becomes a, b, c.
        model.moveItem(0, 2);
        QCOMPARE(names(model), (QStringList{"a", "b", "c"}));
        QCOMPARE(moved.size(), 1);
        // Qt names the row before which the item is inserted, counted before the move. For a move
        // down that is one more than the final row, so 2 gives 3.
        QCOMPARE(moved.at(0).at(4).toInt(), 3); // destination row past the target
        model.moveItem(2, 0);
        QCOMPARE(names(model), (QStringList{"c", "a", "b"}));

        model.removeItemAt(1);
        QCOMPARE(names(model), (QStringList{"c", "b"}));
        model.resetItems({&a, &b, &c, &d});
        QCOMPARE(names(model), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(model.itemRow(&c), 2);
        Row stranger;
        QCOMPARE(model.itemRow(&stranger), -1);
        // Appending to the list directly sends no row signals, so the extra entry is removed again
        // before anything else uses the model.
        model.items.append(&a); // the same pointer twice: the first row counts
        QCOMPARE(model.itemRow(&a), 0);
        model.items.removeLast();
    }

    void cellRules()
    {
        // The rows keep this order throughout: 0 is plain, 1 not applicable, 2 read-only and 3 has
        // its own tool tip.
        RowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Row plain{QStringLiteral("plain")};
        Row na{QStringLiteral("na")};
        na.applicable = false;
        Row ro{QStringLiteral("ro")};
        ro.readOnly = true;
        Row tip{QStringLiteral("tip")};
        model.resetItems({&plain, &na, &ro, &tip});

        // Not applicable: empty, light gray, not editable, setValue never reached.
        const QModelIndex naIdx = model.index(1, 0);
        QVERIFY(!naIdx.data().isValid());
        QCOMPARE(naIdx.data(Qt::BackgroundRole).value<QBrush>(), TableViewSettings::instance()->lightGrayBrush());
        QVERIFY(!(model.flags(naIdx) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(naIdx, QStringLiteral("x")));
        QCOMPARE(na.setValueCalls, 0);

        // Read-only: disabled background unless the column keeps it; selectable, not editable.
        QCOMPARE(model.index(2, 0).data(Qt::BackgroundRole).value<QBrush>(), TableViewSettings::disabledWindowBrush());
        // The same read-only row in the check box column, which keeps its normal background and so
        // returns none.
        QVERIFY(!model.index(2, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.flags(model.index(2, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

        // Tool tips: the column's own, else the value's.
        QCOMPARE(model.index(3, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Tip"));
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("value tip"));

        // Check state through the model; a row-wide update for that column.
        QCOMPARE(model.index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
        // Starts listening only now, so the first entry is the check box change and the second the
        // renaming.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(plain.on);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(0, 1));
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("renamed")));
        QCOMPARE(changed.at(1).at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.at(1).at(1).toModelIndex(), model.index(0, 0));
    }

    // A read-only table takes no edit at all, not even through setData.
    void readOnlyModelBlocksEditing()
    {
        RowsModel model;
        Row row{QStringLiteral("a")};
        model.appendItem(&row);
        // The row itself allows edits, so the refusals below come from the model's own flag.
        model.readOnly = true;
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("b")));
        QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(row.name, QStringLiteral("a"));
        QVERIFY(!row.on);
    }

    // The state is stored both under a general key and under one ending in the column count. A
    // table with five columns does not take over the state of four, while another with four gets
    // its width of 123 back.
    void headerStateKeptPerColumnCount()
    {
        // An own file in the temporary directory keeps the test away from the application's
        // settings.
        QSettings settings(AxwTest::tempDir() + QStringLiteral("/header.ini"), QSettings::IniFormat);
        QStandardItemModel four(1, 4);
        QTableView view4;
        view4.setModel(&four);
        view4.horizontalHeader()->resizeSection(2, 123);
        TableViewSettings::saveHeaderState(view4.horizontalHeader(), &settings, QStringLiteral("T"));
        QCOMPARE(settings.value(QStringLiteral("TColumnCnt")).toInt(), 4);
        QVERIFY(!settings.value(QStringLiteral("TColumnsState")).toByteArray().isEmpty());
        QCOMPARE(settings.value(QStringLiteral("TColumnsState4")), settings.value(QStringLiteral("TColumnsState")));

        QStandardItemModel five(1, 5);
        QTableView view5;
        view5.setModel(&five);
        // Read before the restore, because the default width is not a fixed number.
        const int before = view5.horizontalHeader()->sectionSize(2);
        TableViewSettings::restoreHeaderState(view5.horizontalHeader(), &settings, QStringLiteral("T"));
        QCOMPARE(view5.horizontalHeader()->sectionSize(2), before);

        QTableView again;
        again.setModel(&four);
        TableViewSettings::restoreHeaderState(again.horizontalHeader(), &settings, QStringLiteral("T"));
        QCOMPARE(again.horizontalHeader()->sectionSize(2), 123);
    }

    // Both handles work on one shared settings object that has one open group at a time, so each
    // write first has to make its handle's group the current one.
    void uiStateGroupsSwitchPerHandle()
    {
        {
            HLUiStateWidgetSettings a(QStringLiteral("GroupA"));
            a.setValue(QStringLiteral("k1"), 1);
            {
                HLUiStateWidgetSettings b(QStringLiteral("GroupB"));
                b.setValue(QStringLiteral("k2"), 2);
                // Written through A while B is the newer handle; the value must still end up in
                // GroupA, which the check of k3 at the end confirms.
                a.setValue(QStringLiteral("k3"), 3);
            }
            // B died while A's group was open: A's stays open.
            a.setValue(QStringLiteral("k4"), 4);
            QCOMPARE(a.settings()->group(), QStringLiteral("HLUiState/GroupA"));
        }
        // With both handles gone, the shared object is back at its base group.
        QCOMPARE(HLUiStateSettings::instance().group(), QStringLiteral("HLUiState"));
        // Writes out pending changes before a separate QSettings object reads them by their full
        // paths.
        HLUiStateSettings::instance().sync();
        QSettings plain;
        QCOMPARE(plain.value(QStringLiteral("HLUiState/GroupA/k1")).toInt(), 1);
        QCOMPARE(plain.value(QStringLiteral("HLUiState/GroupB/k2")).toInt(), 2);
        QCOMPARE(plain.value(QStringLiteral("HLUiState/GroupA/k3")).toInt(), 3);
        QCOMPARE(plain.value(QStringLiteral("HLUiState/GroupA/k4")).toInt(), 4);
    }

    // A true result from eventFilter() stops the event. That applies to the press of Escape only;
    // its release and other keys pass through.
    void escapeIsSwallowed()
    {
        EscKeyFilter filter;
        QWidget w;
        w.installEventFilter(&filter);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(filter.eventFilter(&w, &esc));
        QVERIFY(!filter.eventFilter(&w, &other));
        QVERIFY(!filter.eventFilter(&w, &release));
    }

    void backgroundErrorsModelPassesTheTester()
    {
        auto tracker = QSharedPointer<HLBgErrorRecordsTracker>::create(QList<HLErrorIndication *>(), nullptr);
        HLBgErrorsModel model;
        // Attached before the tracker is set, so that switching to a tracker is checked as well.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setTracker(tracker);
        auto error = [](const QString &msg) {
            return QSharedPointer<const HLErrorDescription>::create(msg, AcqError(-1, msg, QStringLiteral("HL")));
        };
        tracker->addError(error(QStringLiteral("one")));
        tracker->addError(error(QStringLiteral("two")));
        QCOMPARE(model.rowCount(), 2);
        // The second error is in row 1, so errors appear in the order they were added.
        QVERIFY(model.index(1, 1).data().toString().contains(QStringLiteral("two")));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // Cleared on the tracker and not on the model, which has to follow by itself.
        tracker->clearErrors();
        QCOMPARE(model.rowCount(), 0);
    }
};

AXW_TEST_CLASS(TestTableParamsModel)
#include "tst_tableparamsmodel.moc"
