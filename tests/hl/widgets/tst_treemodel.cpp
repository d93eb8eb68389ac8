/*
 * Builds a small tree of checkable nodes and checks how it looks through the item model, how
 * descendants are collected by depth, and how check states spread. The nodes own their children
 * and the model adds two columns that read from them. Setting a node hands the state down to its
 * children, and parents work out theirs from the children below. Rows follow the order in which
 * nodes are created, so the expected indexes depend on the fixture's declaration order.
 */
#include "tests/common/axwtest.h"
#include "hl/widgets/delegates/checkboxitemdelegate.h"
#include "hl/widgets/tables/treeparamsselecteditem.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTreeView>

#include <memory>
#include <vector>

namespace {
class Node : public TreeParamsSelectedItem
{
public:
    // A node with a parent passes itself to the parent's list of unique pointers, so it must be
    // created with new and never deleted by hand. The root has no parent and can be a plain
    // member.
    Node(const QString &name, Node *parent, Qt::CheckState state = Qt::Unchecked, bool enabled = true)
        : TreeParamsSelectedItem(state, enabled)
        , name(name)
        , m_parent(parent)
    {
        if (parent)
            parent->children.emplace_back(this);
    }
    TreeParamsBaseItem *parentItem() const override { return m_parent; }
    int childCount() const override { return int(children.size()); }
    TreeParamsBaseItem *childItem(int i) const override
    {
        // The range is tested before the conversion to size_t, where a negative index would turn
        // into a huge one. Out of range gives null.
        return i >= 0 && i < childCount() ? children[size_t(i)].get() : nullptr;
    }

    QString name;
    std::vector<std::unique_ptr<Node>> children;

private:
    Node *m_parent;
};

class NameColumn : public TableParameter<TreeParamsBaseItem *>
{
public:
    QString name() const override { return QStringLiteral("Name"); }
    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        // Roles other than display get an invalid QVariant, which Qt treats as no data. The cast
        // relies on the tree holding nothing but Node objects.
        return role == Qt::DisplayRole ? QVariant(static_cast<Node *>(item)->name) : QVariant();
    }
    bool isCheckable(TreeParamsBaseItem *) const override { return true; }
    Qt::CheckState checkState(TreeParamsBaseItem *item) const override
    {
        return static_cast<Node *>(item)->checkState();
    }
    bool setCheckState(TreeParamsBaseItem *item, Qt::CheckState state) override
    {
        // Only Qt::Checked counts as checked; a partial state passed through the column would
        // uncheck the node.
        static_cast<Node *>(item)->setChecked(state == Qt::Checked);
        return true;
    }
    int defaultWidth() const override { return 140; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new CheckBoxItemDelegate(parent);
    }
};

// Shows the state as a number: 0 unchecked, 1 partial, 2 checked. It does not override the check
// functions, unlike the name column.
class StateColumn : public TableParameter<TreeParamsBaseItem *>
{
public:
    QString name() const override { return QStringLiteral("State"); }
    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(int(static_cast<Node *>(item)->checkState())) : QVariant();
    }
};

class NodeModel : public TreeParamsBaseModel
{
public:
    NodeModel()
        : root(QStringLiteral("root"), nullptr)
    {
        // The order of these calls sets the column numbers: Name is 0, State is 1.
        addParam(new NameColumn);
        addParam(new StateColumn);
    }
    // The override is const but has to return a modifiable item, hence the cast.
    TreeParamsBaseItem *rootItem() const override { return const_cast<Node *>(&root); }
    Node root;
};

// root - crate (a, b (b1, b2)), other
struct Tree
{
    // Members are initialised in declaration order, so the model comes first and each parent
    // precedes its children. The pointers do not own anything; the nodes are freed with the
    // model's root.
    NodeModel model;
    Node *crate = new Node(QStringLiteral("crate"), &model.root);
    Node *a = new Node(QStringLiteral("a"), crate);
    Node *b = new Node(QStringLiteral("b"), crate);
    Node *b1 = new Node(QStringLiteral("b1"), b);
    Node *b2 = new Node(QStringLiteral("b2"), b);
    Node *other = new Node(QStringLiteral("other"), &model.root);
};

QStringList names(const QList<TreeParamsBaseItem *> &items)
{
    QStringList out;
    for (TreeParamsBaseItem *item : items)
        out << static_cast<Node *>(item)->name;
    return out;
}
} // namespace

class TestTreeParamsModel : public QObject
{
    Q_OBJECT
private slots:
    void structure()
    {
        Tree t;
        // The tester checks the model's consistency when attached and again on the model's
        // signals, and reports problems as test failures.
        QAbstractItemModelTester tester(&t.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The root itself is not a row: the top level has its two children, crate and other.
        QCOMPARE(t.model.rowCount(), 2);
        const QModelIndex crate = t.model.index(0, 0);
        QCOMPARE(crate.data().toString(), QStringLiteral("crate"));
        QVERIFY(!t.model.parent(crate).isValid());
        QVERIFY(!t.model.index(2, 0).isValid());
        const QModelIndex b = t.model.index(1, 0, crate);
        QCOMPARE(b.data().toString(), QStringLiteral("b"));
        QCOMPARE(t.model.parent(b), crate);
        QCOMPARE(t.model.rowCount(t.model.index(0, 0, crate)), 0);
        // b2 is the second child of b, so its index in column 1 is row 1, column 1 under b. The
        // root has no index of its own.
        QCOMPARE(t.model.indexOfItem(t.b2, 1), t.model.index(1, 1, b));
        QVERIFY(!t.model.indexOfItem(&t.model.root, 0).isValid());
        QCOMPARE(t.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("State"));
        QVERIFY(!t.model.headerData(2, Qt::Horizontal).isValid());

        QTreeView view;
        // Attaching installs each column's delegate and default width, here the check box delegate
        // and the 140 from the name column.
        t.model.attachView(&view);
        QVERIFY(qobject_cast<CheckBoxItemDelegate *>(view.itemDelegateForColumn(0)));
        QCOMPARE(view.columnWidth(0), 140);
    }

    void descendants()
    {
        Tree t;
        QList<TreeParamsBaseItem *> list;
        // The numbers are the deepest and the shallowest level wanted, with the root's children at
        // level 1. So 2, 2 gives only a and b, and 3, 1 gives everything, each parent before its
        // children. Results are appended, hence the clear between calls.
        t.model.root.appendDescendants(list, 1, 1);
        QCOMPARE(names(list), (QStringList{"crate", "other"}));
        list.clear();
        t.model.root.appendDescendants(list, 2, 2);
        QCOMPARE(names(list), (QStringList{"a", "b"}));
        list.clear();
        t.model.root.appendDescendants(list, 3, 1);
        QCOMPARE(names(list), (QStringList{"crate", "a", "b", "b1", "b2", "other"}));
    }

    void tristateDerivesUpward()
    {
        Tree t;
        QSignalSpy crateChanged(t.crate, &TreeParamsSelectedItem::checkStateChanged);
        t.crate->setChecked(true);
        for (Node *n : {t.crate, t.a, t.b, t.b1, t.b2})
            QCOMPARE(n->checkState(), Qt::Checked);

        t.b1->setChecked(false);
        // Of b's children b1 is now unchecked and b2 checked, so b is partial, and a partial child
        // makes crate partial too.
        QCOMPARE(t.b->checkState(), Qt::PartiallyChecked);
        QCOMPARE(t.crate->checkState(), Qt::PartiallyChecked);

        // A disabled child does not count.
        t.b1->setEnabled(false);
        // Only b2 is left to count under b and it is checked, so b and then crate return to
        // checked.
        QCOMPARE(t.b->checkState(), Qt::Checked);
        QCOMPARE(t.crate->checkState(), Qt::Checked);

        // Partially checked is not handed down.
        t.b->setCheckState(Qt::PartiallyChecked, true, true);
        QCOMPARE(t.b2->checkState(), Qt::Checked);
        // Crate went from unchecked to checked, to partial and back to checked, which makes at
        // least three signals.
        QVERIFY(crateChanged.size() >= 3);

        // Through the model's check role.
        QModelIndex crate = t.model.index(0, 0);
        // Row 0 under crate is a. The call goes through the name column to the node, and the
        // change must still work its way up to crate.
        QVERIFY(t.model.setData(t.model.index(0, 0, crate), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(t.a->checkState(), Qt::Unchecked);
        QCOMPARE(t.crate->checkState(), Qt::PartiallyChecked);
        QCOMPARE(t.model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    }
};

AXW_TEST_CLASS(TestTreeParamsModel)
#include "tst_treemodel.moc"
