/*
 * Checks the item delegates of the table views: what each one draws, which clicks and keys it
 * accepts, and what it writes back to the model. Small table columns defined here hold one row's
 * data and count writes, so a test can tell one commit from none or two. Some tests call the
 * delegate directly with hand-made events and options, while others send real input through a
 * shown view, where view and delegate act together. Editors created directly are filled, changed,
 * written back and then deleted by the test.
 */
#include "acq/core/acqunits.h"
#include "hl/widgets/delegates/checkboxitemdelegate.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"
#include "hl/widgets/delegates/dialogdelegate.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"
#include "hl/widgets/delegates/hltabletimeintervaldelegate.h"
#include "hl/widgets/delegates/multiicondelegate.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/tables/tableparameterbool.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "tests/common/axwtest.h"
#include "tests/hl/widgets/widgetstesthelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// A checkable column whose editability is switchable, and a choice column for the combo-box delegates.
class OnParam : public TableParameter<NamedRow *>
{
public:
    // Tests switch this on a live column to make its cells read-only; the delegate has to look at
    // it on each click.
    bool editable = true;
    QString name() const override { return QStringLiteral("On"); }
    bool isCheckable(NamedRow *) const override { return true; }
    bool isReadOnly(NamedRow *) const override { return !editable; }
    Qt::CheckState checkState(NamedRow *row) const override { return row->on ? Qt::Checked : Qt::Unchecked; }
    bool setCheckState(NamedRow *row, Qt::CheckState state) override
    {
        // Only a full check counts as on; a partial state would be stored as off.
        row->on = state == Qt::Checked;
        return true;
    }
    QVariant value(NamedRow *, int) const override { return QVariant(); }
};

class ChoiceParam : public TableParameter<NamedRow *>
{
public:
    // Counts each write, also one that stores the same value again, so a needless commit is
    // noticed.
    int writes = 0;
    QString name() const override { return QStringLiteral("Choice"); }
    QVariant value(NamedRow *row, int role) const override
    {
        // The combo-box delegate takes its choices from this role, while the edit and display
        // roles give the stored text, which need not be one of them.
        if (role == Qt::UserRole)
            return QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        if (role == Qt::EditRole || role == Qt::DisplayRole)
            return row->value;
        return QVariant();
    }
    bool setValue(NamedRow *row, const QVariant &v, int) override
    {
        ++writes;
        row->value = v;
        return true;
    }
};

// A shown one-row table used by the tests that call delegates directly. The model is declared
// before the view, so the view is destroyed first and never outlives its model.
struct DelegateTable
{
    NamedRowsModel model;
    OnParam *on = new OnParam;
    ChoiceParam *choice = new ChoiceParam;
    TableParamsView view;
    NamedRow *row;

    DelegateTable()
    {
        model.addParam(on);
        model.addParam(choice);
        row = model.add(QStringLiteral("row"));
        view.setParamsModel(&model);
        view.resize(600, 200);
        view.show();
    }
    // The model brings columns 0 and 1 itself, so the parameters added in the constructor are
    // columns 2 and 3, in that order. Changing the order there breaks both index methods.
    QModelIndex onIndex() const { return model.index(0, 2); }
    QModelIndex choiceIndex() const { return model.index(0, 3); }
    // Builds the option a view would pass for the cell. The rectangle is in viewport coordinates,
    // so click points derived from it fit the delegate's own geometry.
    QStyleOptionViewItem option(const QModelIndex &index)
    {
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        opt.rect = view.visualRect(index);
        opt.widget = &view;
        return opt;
    }
};

// Sends a press and then a release at the same point and returns the delegate's answer to the
// release only. Different indexes for the two imitate a press on one cell that ends on another. On
// release the set of held buttons is already empty, as Qt reports it.
bool release(QAbstractItemDelegate &d, QAbstractItemModel *model, const QStyleOptionViewItem &opt,
             const QModelIndex &pressIdx, const QModelIndex &releaseIdx, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
    d.editorEvent(&press, model, opt, pressIdx);
    QMouseEvent up(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    return d.editorEvent(&up, model, opt, releaseIdx);
}

// The boolean column of the device tables, counting its writes.
class EnParam : public TableParameterBool<NamedRow *>
{
public:
    int writes = 0;
    QString name() const override { return QStringLiteral("En"); }
    bool boolValue(NamedRow *row) const override { return row->on; }
    bool setBoolValue(NamedRow *row, bool value) override
    {
        // Counts before storing, so two toggles from one click show up as 2 even though the value
        // ends where it began.
        ++writes;
        row->on = value;
        return true;
    }
};

// A refresh-interval column as the indicator tables have it: milliseconds, seconds or minutes.
class IntervalParam : public TableParameter<NamedRow *>
{
public:
    int writes = 0;
    QString name() const override { return QStringLiteral("Interval"); }
    // Wide enough for an editor that holds both a number box and a unit box.
    int defaultWidth() const override { return 130; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        // The column supplies its own delegate, so the test goes through the view and does not
        // create an editor by hand.
        return new HLTableTimeIntervalDelegate(parent);
    }
    QVariant value(NamedRow *row, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            // Shows the time as plain milliseconds, whatever unit the cell has; the edit role
            // carries the whole record with time and unit.
            return QString::number(row->value.value<HLTableTimeIntervalDelegate::Data>().time.toMs());
        case Qt::EditRole:
            return row->value;
        // The interval delegate reads the units to offer from this role, as pointers to the shared
        // unit objects. Units are therefore compared by address in the tests.
        case Qt::UserRole + 5:
            return QVariant::fromValue(
                QList<const Acq::Unit *>{&Acq::Units::Time::ms(), &Acq::Units::Time::s(), &Acq::Units::Time::minute()});
        default:
            return QVariant();
        }
    }
    bool setValue(NamedRow *row, const QVariant &v, int) override
    {
        ++writes;
        row->value = v;
        return true;
    }
};

// Keys typed where the keyboard focus is, as a user types them.
void typeAtFocus(const QString &text)
{
    // The focus widget is asked for again at each key, because a key can open an editor and move
    // the focus there. A widget must have the focus when this is called.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Makes the base class's openDialog() public, so a test can reach the dialog that a double click
// opened.
class TestColorDelegate : public ColorDelegate
{
public:
    using ColorDelegate::ColorDelegate;
    using DialogDelegate::openDialog;
};
} // namespace

class TestItemDelegates : public QObject
{
    Q_OBJECT
private slots:
    void checkBoxTogglesOnlyInsideOnEditableCells()
    {
        DelegateTable t;
        CheckBoxItemDelegate delegate(&t.view);
        const QModelIndex idx = t.onIndex();
        const QStyleOptionViewItem opt = t.option(idx);
        const QPoint inside = delegate.checkRect(opt).center();
        // One pixel in from the cell's corner: still in the cell, but not in the box. The check
        // below makes sure of that, since otherwise the next click would prove nothing.
        const QPoint outside(opt.rect.left() + 1, opt.rect.top() + 1);
        QVERIFY(!delegate.checkRect(opt).contains(outside));

        release(delegate, &t.model, opt, idx, idx, outside, Qt::LeftButton);
        QVERIFY(!t.row->on);
        release(delegate, &t.model, opt, idx, idx, inside, Qt::RightButton);
        QVERIFY(!t.row->on);
        // The press was on column 0 and only the release is on the box, so this is not a click on
        // the cell.
        release(delegate, &t.model, opt, t.model.index(0, 0), idx, inside, Qt::LeftButton);
        QVERIFY(!t.row->on);
        release(delegate, &t.model, opt, idx, idx, inside, Qt::LeftButton);
        QVERIFY(t.row->on);
        release(delegate, &t.model, opt, idx, idx, inside, Qt::LeftButton);
        QVERIFY(!t.row->on);

        // The row is off at this point, so a toggle that slipped through would turn it on and be
        // seen.
        t.on->editable = false;
        release(delegate, &t.model, opt, idx, idx, inside, Qt::LeftButton);
        QVERIFY(!t.row->on);
        t.on->editable = true;
        // The column is editable again, but the model as a whole is not; either one is enough to
        // block the click.
        t.model.readOnly = true;
        release(delegate, &t.model, opt, idx, idx, inside, Qt::LeftButton);
        QVERIFY(!t.row->on);

        // A partially checked cell becomes checked.
        QStandardItemModel partial(1, 1);
        // The option is reused from the table only for its geometry. A partial state must go to
        // checked and not be treated as on and cleared.
        partial.setData(partial.index(0, 0), Qt::PartiallyChecked, Qt::CheckStateRole);
        release(delegate, &partial, opt, partial.index(0, 0), partial.index(0, 0), inside, Qt::LeftButton);
        QCOMPARE(partial.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // In a 40-px boolean column a left click toggles exactly once when it lies in the drawn box, never beside it.
    void checkBoxClickInNarrowColumnTogglesOnce_data()
    {
        // Every point lies in the cell; only the three in the box may toggle it.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("toggles");
        QTest::newRow("box left edge") << "left" << 1;
        QTest::newRow("box centre") << "centre" << 1;
        QTest::newRow("box right edge") << "right" << 1;
        QTest::newRow("blank left of the box") << "blank" << 0;
        QTest::newRow("top of the cell") << "top" << 0;
    }

    void checkBoxClickInNarrowColumnTogglesOnce()
    {
        QFETCH(QString, where);
        QFETCH(int, toggles);
        NamedRowsModel model;
        auto *en = new EnParam;
        model.addParam(en);
        NamedRow *row = model.add(QStringLiteral("row"));
        TableParamsView view;
        view.setParamsModel(&model);
        view.setReadOnly(false);
        view.resize(400, 200);
        view.show();
        // The view has to be on screen and laid out before positions are taken from it.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setColumnWidth(2, 40);
        const QModelIndex idx = model.index(0, 2);
        // This is the delegate the boolean column itself set up in the view, so the real pairing
        // is tested.
        auto *delegate = qobject_cast<CheckBoxItemDelegate *>(view.itemDelegateForColumn(2));
        QVERIFY(delegate);
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        opt.rect = view.visualRect(idx);
        opt.widget = &view;
        const QRect box = delegate->checkRect(opt);
        // Makes sure there is blank space left of the box. With the cell starting at 0 and the box
        // at 12, the blank point is (0 + 12) / 2 = 6, which is outside the box.
        QVERIFY(box.left() > opt.rect.left() + 4);
        const int midY = box.center().y();
        // QRect::right() is the last column of pixels inside the rectangle, so the right-edge
        // point still belongs to the box.
        const QPoint at = where == QLatin1String("left")     ? QPoint(box.left(), midY)
                          : where == QLatin1String("centre") ? box.center()
                          : where == QLatin1String("right")  ? QPoint(box.right(), midY)
                          : where == QLatin1String("blank")  ? QPoint((opt.rect.left() + box.left()) / 2, midY)
                                                             : QPoint(box.center().x(), opt.rect.top() + 1);
        // Checks the test data against the drawn geometry before clicking, so a wrong expectation
        // is not mistaken for a delegate error.
        QCOMPARE(box.contains(at), toggles == 1);

        // The click goes through the viewport, so both view and delegate handle it. If each
        // toggled the cell, the value would look unchanged but the count would be 2.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(en->writes, toggles);
        QCOMPARE(row->on, toggles == 1);

        // Space on the current cell still toggles it.
        view.setCurrentIndex(idx);
        // The key adds one write to whatever the click did. After a click in the box that is 2
        // writes and the row is off again; after a click beside it, 1 write and the row is on.
        QTest::keyClick(view.viewport(), Qt::Key_Space);
        QCOMPARE(en->writes, toggles + 1);
        QCOMPARE(row->on, toggles == 0);
    }

    // A checkable cell of icons shows its box, in the place where a click toggles it, with the icons after it.
    void multiIconCellShowsItsCheckBox()
    {
        QStandardItemModel model(1, 1);
        const QModelIndex index = model.index(0, 0);
        model.setData(index, QStringLiteral("row"));
        model.setData(index, QVariant::fromValue(QList<QIcon>{QIcon(QStringLiteral(":/hlicons/error.png"))}),
                      Qt::DecorationRole);
        QWidget widget;
        MultiIconDelegate delegate(&widget);
        QStyleOptionViewItem opt;
        opt.initFrom(&widget);
        opt.rect = QRect(0, 0, 200, 22);
        opt.decorationSize = QSize(16, 16);
        opt.state |= QStyle::State_Enabled;
        // Sets the check state in the model and paints the cell onto a white image of the cell's
        // size. The state stays in the model afterwards, so the order of the calls matters to what
        // follows.
        auto render = [&](const QVariant &check) {
            model.setData(index, check, Qt::CheckStateRole);
            QImage image(opt.rect.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, opt, index);
            return image;
        };
        // An invalid check state means the cell is not checkable and gives the picture without a
        // box.
        const QImage none = render(QVariant());
        const QImage unchecked = render(int(Qt::Unchecked));
        const QImage checked = render(int(Qt::Checked));
        QVERIFY(unchecked != checked);
        QVERIFY(unchecked != none);

        // The first click on the box checks the cell.
        model.setData(index, int(Qt::Unchecked), Qt::CheckStateRole);
        // Items of a QStandardItemModel are not user-checkable by default, and the flag has to be
        // set for a click to count.
        model.item(0, 0)->setCheckable(true);
        int boxLeft = -1;
        // Finds the box without knowing the style: along the middle line, the first pixel that
        // differs between the checked and unchecked pictures must belong to it. The result stays
        // -1 if none differs.
        for (int x = 0; x < opt.rect.width() && boxLeft < 0; ++x) {
            if (unchecked.pixelColor(x, opt.rect.height() / 2) != checked.pixelColor(x, opt.rect.height() / 2))
                boxLeft = x;
        }
        QVERIFY(boxLeft >= 0);
        // Two pixels further right, to be inside the box and not on the edge of the difference.
        release(delegate, &model, opt, index, index, QPoint(boxLeft + 2, opt.rect.height() / 2), Qt::LeftButton);
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // The choices are one, two and three, so "zero" is a value the list does not have. Closing the
    // editor must keep it, while choosing the first entry must replace it, although that entry is
    // already shown.
    void comboBoxWritesOnlyAChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choose"); // -1: close without choosing
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("result");
        QTest::newRow("unknown value, just closed") << "zero" << -1 << 0 << "zero";
        QTest::newRow("unknown value, first chosen") << "zero" << 0 << 1 << "one";
        QTest::newRow("known value, same chosen") << "two" << 1 << 0 << "two";
        QTest::newRow("known value, other chosen") << "two" << 2 << 1 << "three";
    }
    void comboBoxWritesOnlyAChoice()
    {
        QFETCH(QString, stored);
        QFETCH(int, choose);
        QFETCH(int, writes);
        QFETCH(QString, result);
        DelegateTable t;
        t.row->value = stored;
        ComboBoxEditorDelegate delegate(&t.view);
        const QModelIndex idx = t.choiceIndex();
        // The editor is made without the view, so the test owns it and deletes it at the end.
        QWidget *editor = delegate.createEditor(t.view.viewport(), t.option(idx), idx);
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        delegate.setEditorData(editor, idx);
        // An unknown value shows entry 0 because a combo box has to show something; that alone is
        // no choice. The known "two" is entry 1.
        QCOMPARE(combo->currentIndex(), stored == QLatin1String("zero") ? 0 : 1);
        if (choose >= 0) {
            combo->setCurrentIndex(choose);
            // QComboBox emits activated() only for a user's choice and not for setCurrentIndex(),
            // so the signal is sent by hand. This is how the delegate can tell a choice from the
            // entry merely shown.
            emit combo->activated(choose);
        }
        delegate.setModelData(editor, &t.model, idx);
        delegate.setModelData(editor, &t.model, idx); // closing after the commit writes nothing more
        QCOMPARE(t.choice->writes, writes);
        QCOMPARE(t.row->value.toString(), result);
        delete editor;
    }

    void comboValsAndSpinEditors()
    {
        QStandardItemModel model(1, 1);
        const QModelIndex idx = model.index(0, 0);
        QList<ComboBoxValsEditorDelegate::Item> items{{QStringLiteral("Low"), 1}, {QStringLiteral("High"), 2}};
        model.setData(idx, QVariant::fromValue(items), Qt::UserRole + 1);
        // The entry to show is found by its number: 2 belongs to "High", and the stored item does
        // not repeat that text.
        model.setData(idx, QVariant::fromValue(ComboBoxValsEditorDelegate::Item{QString(), 2}), Qt::EditRole);
        QWidget parent;
        ComboBoxValsEditorDelegate vals(&parent);
        QStyleOptionViewItem opt;
        QWidget *editor = vals.createEditor(&parent, opt, idx);
        auto *combo = qobject_cast<QComboBox *>(editor);
        vals.setEditorData(editor, idx);
        QCOMPARE(combo->currentText(), QStringLiteral("High"));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        vals.setModelData(editor, &model, idx);
        const auto written = idx.data(Qt::EditRole).value<ComboBoxValsEditorDelegate::Item>();
        // The whole item is written back, text and number together, and not just the number.
        QCOMPARE(written.text, QStringLiteral("Low"));
        QCOMPARE(written.value.toInt(), 1);
        delete editor;

        DoubleSpinBoxDelegate dbl(&parent);
        // For this delegate the same role holds the number of decimals: 3 gives a step of 0.001,
        // and 0 further down gives a step of 1.
        model.setData(idx, 3, Qt::UserRole + 1);
        model.setData(idx, 1.25, Qt::EditRole);
        auto *spin = qobject_cast<QDoubleSpinBox *>(dbl.createEditor(&parent, opt, idx));
        QCOMPARE(spin->singleStep(), 0.001);
        QCOMPARE(spin->maximum(), 9999.0);
        dbl.setEditorData(spin, idx);
        spin->setValue(2.5);
        dbl.setModelData(spin, &model, idx);
        QCOMPARE(idx.data(Qt::EditRole).toDouble(), 2.5);
        delete spin;
        model.setData(idx, 0, Qt::UserRole + 1);
        // The decimals are read when an editor is created, so a new one is needed to see the
        // change.
        spin = qobject_cast<QDoubleSpinBox *>(dbl.createEditor(&parent, opt, idx));
        QCOMPARE(spin->singleStep(), 1.0);
        delete spin;
    }

    // A read-only table opens no dialog; an accepted one writes the colour, a rejected one nothing.
    void colourDialogRespectsEditability()
    {
        DelegateTable t;
        t.row->value = QStringLiteral("#102030");
        TestColorDelegate delegate(&t.view);
        // The choice column is used because it stores any text in the row, here a colour name.
        const QModelIndex idx = t.choiceIndex();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);

        // The double click is sent to the delegate directly, so the delegate itself has to find
        // out that the cell is read-only.
        t.model.readOnly = true;
        delegate.editorEvent(&dbl, &t.model, t.option(idx), idx);
        QVERIFY(!delegate.openDialog());
        t.model.readOnly = false;

        delegate.editorEvent(&dbl, &t.model, t.option(idx), idx);
        auto *dialog = qobject_cast<QColorDialog *>(delegate.openDialog());
        QVERIFY(dialog);
        QCOMPARE(dialog->currentColor(), QColor(0x10, 0x20, 0x30));
        // The colour is changed before rejecting, so an unwanted write would alter the cell and be
        // noticed.
        dialog->setCurrentColor(QColor(0xab, 0xcd, 0xef));
        dialog->reject();
        QCOMPARE(t.row->value.toString(), QStringLiteral("#102030"));
        // After closing, the delegate must no longer report a dialog, or the next double click
        // could not be told from the first.
        QVERIFY(!delegate.openDialog());

        delegate.editorEvent(&dbl, &t.model, t.option(idx), idx);
        dialog = qobject_cast<QColorDialog *>(delegate.openDialog());
        dialog->setCurrentColor(QColor(0xab, 0xcd, 0xef));
        dialog->accept();
        QCOMPARE(t.row->value.toString(), QStringLiteral("#abcdef"));
        // Carries out pending deferred deletions now, while the delegate and the table still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A value typed into the open interval editor reaches the model once, whichever way the edit ends.
    void timeIntervalTypedValueIsCommitted_data()
    {
        QTest::addColumn<bool>("typedOnCell");
        QTest::addColumn<QString>("end");
        // Two ways to start the edit times four ways to end it give eight rows, each named after
        // its combination.
        for (const bool typed : {false, true}) {
            for (const char *end : {"Tab", "Return", "focus elsewhere", "unit box, then elsewhere"}) {
                const QByteArray name =
                    QByteArray(typed ? "typed on the cell, " : "double click, click in number, ") + end;
                QTest::newRow(name.constData()) << typed << QString::fromLatin1(end);
            }
        }
    }

    void timeIntervalTypedValueIsCommitted()
    {
        QFETCH(bool, typedOnCell);
        QFETCH(QString, end);
        QWidget top;
        auto *layout = new QVBoxLayout(&top);
        NamedRowsModel model;
        auto *interval = new IntervalParam;
        model.addParam(interval);
        NamedRow *row = model.add(QStringLiteral("row"));
        HLTableTimeIntervalDelegate::Data data;
        data.time = HLRelTime::fromMs(1000);
        data.unit = &Acq::Units::Time::ms();
        row->value = QVariant::fromValue(data);
        auto *view = new TableParamsView(&top);
        view->setParamsModel(&model);
        view->setReadOnly(false);
        // A second widget that can take the focus, used to end an edit by leaving the table.
        auto *elsewhere = new QLineEdit(&top);
        layout->addWidget(view);
        layout->addWidget(elsewhere);
        top.resize(500, 300);
        top.show();
        // Keyboard focus works only in an active window, so the test waits for activation before
        // it sends keys.
        QApplication::setActiveWindow(&top);
        QVERIFY(QTest::qWaitForWindowActive(&top));
        const QModelIndex idx = model.index(0, 2);
        view->setFocus();
        view->setCurrentIndex(idx);

        if (typedOnCell) {
            // This key opens the editor and must also arrive in it as the first digit; "50" typed
            // next then makes 250.
            typeAtFocus(QStringLiteral("2"));
        } else {
            const QPoint cell = view->visualRect(idx).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        }
        // The view gives the open editor as the cell's index widget; null here means that no
        // editor was opened.
        auto *edit = qobject_cast<HLMultiUnitValueEdit *>(view->indexWidget(idx));
        QVERIFY(edit);
        if (typedOnCell) {
            typeAtFocus(QStringLiteral("50"));
        } else {
            QTest::mouseClick(edit->valueBox(), Qt::LeftButton);
            // Selects the old number, so the typed digits replace it and are not added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            typeAtFocus(QStringLiteral("250"));
        }
        QCOMPARE(edit->valueBox()->text(), QStringLiteral("250"));

        if (end == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (end == QLatin1String("Return"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (end == QLatin1String("focus elsewhere"))
            elsewhere->setFocus(Qt::MouseFocusReason);
        if (end == QLatin1String("unit box, then elsewhere")) {
            // Moving within the edit ends nothing.
            edit->unitBox()->unitBox()->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget(), edit->unitBox()->unitBox());
            // Lets a delayed commit run, so the check for 0 writes is meaningful while the focus
            // is in the unit box.
            QCoreApplication::processEvents();
            QCOMPARE(interval->writes, 0);
            QCOMPARE(view->indexWidget(idx), edit);
            elsewhere->setFocus(Qt::MouseFocusReason);
        }
        // Commit and closing may come through queued events, so both are polled for up to 60000 ms
        // instead of being checked at once.
        QTRY_COMPARE_WITH_TIMEOUT(interval->writes, 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->indexWidget(idx), 60000);
        const auto back = row->value.value<HLTableTimeIntervalDelegate::Data>();
        // The typed 250 is taken in the cell's unit, milliseconds, and replaces the original 1000.
        QCOMPARE(back.time.toMs(), qint64(250));
        QCOMPARE(back.unit, &Acq::Units::Time::ms());
        // Processes what is still queued before counting again, so that a late second write is
        // caught.
        QCoreApplication::processEvents();
        QCOMPARE(interval->writes, 1);
    }

    void timeIntervalRoundTrip()
    {
        QStandardItemModel model(1, 1);
        const QModelIndex idx = model.index(0, 0);
        HLTableTimeIntervalDelegate delegate(&model);
        HLTableTimeIntervalDelegate::Data data;
        data.time = HLRelTime::fromMs(2500);
        data.unit = &Acq::Units::Time::ms();
        model.setData(idx, QVariant::fromValue(data), Qt::EditRole);
        model.setData(idx, QVariant::fromValue(QList<const Acq::Unit *>{&Acq::Units::Time::s(), &Acq::Units::Time::ms()}),
                      Qt::UserRole + 5);
        QWidget parent;
        auto *edit = qobject_cast<HLMultiUnitValueEdit *>(delegate.createEditor(&parent, QStyleOptionViewItem(), idx));
        QVERIFY(edit);
        delegate.setEditorData(edit, idx);
        // The edit's value is in seconds whatever unit it shows: 2500 ms reads as 2.5, and setting
        // 4 below writes back 4000 ms. The chosen unit stays milliseconds throughout.
        QCOMPARE(edit->value(), 2.5);
        QCOMPARE(edit->unit(), &Acq::Units::Time::ms());
        edit->setValue(4);
        delegate.setModelData(edit, &model, idx);
        const auto back = idx.data(Qt::EditRole).value<HLTableTimeIntervalDelegate::Data>();
        QCOMPARE(back.time.toMs(), qint64(4000));
        QCOMPARE(back.unit, &Acq::Units::Time::ms());
        QVERIFY(!back.config);

        // Without a unit list only seconds are offered.
        model.setData(idx, QVariant(), Qt::UserRole + 5);
        // The open editor is filled a second time from the changed model; the call only has to
        // cope with the list being absent.
        delegate.setEditorData(edit, idx);
        delete edit;
    }
};

AXW_TEST_CLASS(TestItemDelegates)
#include "tst_delegates.moc"
