/*
 * Tests the common base of list editors with a small list of plain objects: keeping the column
 * widths, enabling the actions and announcing the selected item. The test model owns its objects
 * and passes raw pointers to the base model, and the test list hands that model to the editor
 * either as a member or as a child. The difference matters at destruction, because a member is
 * gone before the base class destructor runs. Widths travel through a settings group that is
 * emptied before each test.
 */
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/tables/hllisteditor.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/common/axwtest.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {
// A column that shows the object's name and answers other roles with an invalid value.
class ObjectNameParam : public TableParameter<QObject *>
{
public:
    QString name() const override { return QStringLiteral("Name"); }
    // This is the width keepsTheHeader() expects while nothing has been stored.
    int defaultWidth() const override { return 60; }
    QVariant value(QObject *item, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(item->objectName()) : QVariant();
    }
};

// The base class keeps plain pointers in its items, and the objects themselves live in m_objects.
// Each change has to keep the two in step, so that the items never point to a deleted object.
class ObjectsModel : public TableParamsModel<QObject>
{
public:
    explicit ObjectsModel(QObject *parent = nullptr)
        : TableParamsModel<QObject>(parent)
    {
        // With two columns, column 0, whose width the tests change, is not the last one.
        addParam(new ObjectNameParam);
        addParam(new ObjectNameParam);
    }
    // The items are cleared here because m_objects is destroyed before the base class destructor
    // runs, which would leave the base with dangling pointers.
    ~ObjectsModel() override { clearItems(); }
    // Replaces the whole content with new objects named "o0", "o1" and so on; a count of 0 empties
    // the model.
    void setRows(int count)
    {
        std::vector<std::unique_ptr<QObject>> objects;
        QList<QObject *> list;
        for (int i = 0; i < count; ++i) {
            objects.push_back(std::make_unique<QObject>());
            objects.back()->setObjectName(QStringLiteral("o%1").arg(i));
            list << objects.back().get();
        }
        resetItems(list);
        // The swap comes after the reset: the old objects move into the local vector and die on
        // return, when the model no longer refers to them.
        m_objects.swap(objects);
    }
    // Returns null for a row outside the list, including the -1 of a missing selection, so
    // currentItem() can pass the selected row unchecked.
    QObject *at(int row) const { return row >= 0 && row < items.size() ? items.at(row) : nullptr; }

private:
    std::vector<std::unique_ptr<QObject>> m_objects;
};

// Used both by the list's form and by init(), which must clear the same group the list saves to.
QString group()
{
    return QStringLiteral("TstListEditor");
}

// A list of plain objects; its model is a member (it goes before the list editor) or a child.
class TstList final : public HLListEditor<QObject>
{
public:
    // The form is built by a lambda called on the spot, because the base class needs it before a
    // member of this class exists. The model is therefore handed over later, in the constructor
    // body.
    explicit TstList(bool memberModel, int keepAtLeast = 0)
        : HLListEditor(nullptr,
                       [keepAtLeast] {
                           Form form;
                           form.uiStateGroup = group();
                           form.viewKey = QStringLiteral("View");
                           form.viewName = QStringLiteral("view");
                           form.box = QStringLiteral("box");
                           // Adding and removing have shortcuts; moving and configuring are given
                           // none.
                           form.actions = {{Add, "add", QKeySequence(Qt::CTRL | Qt::Key_A)},
                                           {Remove, "remove", QKeySequence(Qt::Key_Delete)},
                                           {MoveUp, "up"},
                                           {MoveDown, "down"},
                                           {Configure, "cfg"}};
                           form.keepAtLeast = keepAtLeast;
                           return form;
                       }())
        , m_model(memberModel ? &m_member : new ObjectsModel(this))
        , m_memberModel(memberModel)
    {
        setListModel(m_model, m_model);
    }
    // A member model is destroyed before the base destructor runs, so the header has to be saved
    // here while its columns still exist. A child model lives until QObject deletes the children,
    // so nothing is done for it here.
    ~TstList() override
    {
        if (m_memberModel)
            saveViewState();
    }

    QObject *currentItem() const override { return m_model->at(selectedRow()); }
    ObjectsModel *model() const { return m_model; }
    using HLListEditorBase::setEditEnabled;

private:
    ObjectsModel m_member;
    ObjectsModel *m_model;
    bool m_memberModel;
};
} // namespace

class TestListEditor : public QObject
{
    Q_OBJECT
private slots:
    // Removing the empty key deletes the whole group in QSettings, so a width saved by one data
    // row cannot reach the next one.
    void init() { HLUiStateWidgetSettings(group()).settings()->remove(QString()); }

    // The header is kept in the list's group, also when the list's model goes before the list.
    void keepsTheHeader_data()
    {
        QTest::addColumn<bool>("memberModel");
        QTest::newRow("child model") << false;
        QTest::newRow("member model") << true;
    }
    void keepsTheHeader()
    {
        QFETCH(bool, memberModel);
        {
            // The inner block ends this list's life, and with it the width is saved, before the
            // second list is created.
            TstList list(memberModel);
            list.model()->setRows(2);
            // The default width shows that no earlier value is in the settings.
            QCOMPARE(list.view()->columnWidth(0), 60);
            list.view()->setColumnWidth(0, 123);
        }
        TstList again(memberModel);
        again.model()->setRows(2);
        // The new list has its own model and view, so the 123 can have come from the settings
        // alone.
        QCOMPARE(again.view()->columnWidth(0), 123);
    }

    // Which actions may act, from the rights, the rows and the selected row.
    void actionsFollowRightsAndSelection_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("keepAtLeast");
        // add, remove, up, down, change
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("read-only") << false << 3 << 1 << 0 << QList<bool>{false, false, false, false, false};
        QTest::newRow("middle row") << true << 3 << 1 << 0 << QList<bool>{true, true, true, true, true};
        QTest::newRow("first row") << true << 3 << 0 << 0 << QList<bool>{true, true, false, true, true};
        QTest::newRow("last row") << true << 3 << 2 << 0 << QList<bool>{true, true, true, false, true};
        QTest::newRow("nothing selected") << true << 3 << -1 << 0 << QList<bool>{true, false, false, false, false};
        // Removal needs more rows than are to be kept: 1 row with 1 kept is refused, while the
        // next case with 2 rows allows it. The single row is first and last at once, so it cannot
        // move either way.
        QTest::newRow("the last one kept") << true << 1 << 0 << 1 << QList<bool>{true, false, false, false, true};
        QTest::newRow("two, one kept") << true << 2 << 0 << 1 << QList<bool>{true, true, false, true, true};
    }
    void actionsFollowRightsAndSelection()
    {
        QFETCH(bool, edit);
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, keepAtLeast);
        QFETCH(QList<bool>, enabled);
        TstList list(false, keepAtLeast);
        list.model()->setRows(rows);
        list.setEditEnabled(edit);
        // The tool bar exists only with the right to edit; the actions can be asked for in both
        // cases.
        QCOMPARE(bool(list.toolBar()), edit);
        if (selected >= 0)
            list.selectRow(selected);
        else
            list.view()->selectionModel()->clearSelection();
        const QList<HLListEditorBase::Action> actions{HLListEditorBase::Add, HLListEditorBase::Remove,
                                                      HLListEditorBase::MoveUp, HLListEditorBase::MoveDown,
                                                      HLListEditorBase::Configure};
        // The order of this action list has to match the order of the expected flags in the data
        // rows.
        for (int i = 0; i < actions.size(); ++i)
            QCOMPARE(list.action(actions.at(i))->isEnabled(), enabled.at(i));
        // The keys act only while the focus is in this list.
        QCOMPARE(list.action(HLListEditorBase::Add)->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    }

    // A change of the selected item is announced, also when a reset clears the selection without a signal.
    void announcesTheSelectedItem()
    {
        TstList list(false);
        list.model()->setRows(3);
        // The spy is created after the rows are filled, so the count starts at zero for the first
        // selection.
        QSignalSpy changed(&list, &HLListEditorBase::currentItemChanged);
        list.selectRow(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.currentItem()->objectName(), QStringLiteral("o1"));
        // Row 7 does not exist among three rows: the selection stays at row 1 and nothing is
        // announced.
        list.selectRow(7);
        QCOMPARE(changed.count(), 1);
        list.model()->setRows(0);
        QVERIFY(!list.currentItem());
        // The reset has deleted the selected object, so listeners have to be told even though the
        // selection model is silent.
        QCOMPARE(changed.count(), 2);
    }
};

AXW_TEST_CLASS(TestListEditor)
#include "tst_listeditor.moc"
