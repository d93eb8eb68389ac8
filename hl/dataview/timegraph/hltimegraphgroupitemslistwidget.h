#ifndef HLTIMEGRAPHGROUPITEMSLISTWIDGET_H
#define HLTIMEGRAPHGROUPITEMSLISTWIDGET_H

#include "hl/edit/tableparameter.h"
#include "hl/widgets/tables/tableparameterdouble.h"

#include <QCoreApplication>
#include <QWidget>

class HLTimeFormat;
class QAction;
class QGroupBox;
class TableParamsModelIface;
class TableParamsView;

// The "Name" column of a marker or measurement list: the name, its description as tool tip; edits the name.
template <typename Item> class HLTimeGraphGroupItemNameParam : public TableParameter<Item *>
{
public:
    explicit HLTimeGraphGroupItemNameParam(int width)
        : m_width(width)
    {}
    QString name() const override { return QCoreApplication::translate("HLTimeGraphGroupItemsListWidget", "Name"); }
    int defaultWidth() const override { return m_width; }
    bool updateRowOnSet() const override { return true; }
    QString toolTip(Item *item) const override { return item->state()->config()->description(); }
    QVariant value(Item *item, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(item->state()->config()->name())
                                                               : QVariant();
    }
    bool setValue(Item *item, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        item->state()->config()->setName(val.toString());
        return true;
    }

private:
    int m_width;
};

// A percentage column (0 to 100 %, 3 decimals, step 1) over a ratio of an item's state.
template <typename Item> class HLTimeGraphGroupItemPercentParam : public TableParameterDouble<Item *>
{
public:
    using Getter = double (*)(const Item *);
    using Setter = void (*)(Item *, double);
    HLTimeGraphGroupItemPercentParam(const char *header, int width, Getter get, Setter set)
        : m_header(header)
        , m_width(width)
        , m_get(get)
        , m_set(set)
    {}
    QString name() const override { return QCoreApplication::translate("HLTimeGraphGroupItemsListWidget", m_header); }
    int defaultWidth() const override { return m_width; }
    bool updateRowOnSet() const override { return true; }
    double doubleValue(Item *item) const override { return m_get(item) * 100.0; }
    bool setDoubleValue(Item *item, double value) override
    {
        m_set(item, value / 100.0);
        return true;
    }
    int decimals(Item *) const override { return 3; }
    double singleStep(Item *) const override { return 1.0; }
    double maximum(Item *) const override { return 100.0; }
    double minimum(Item *) const override { return 0.0; }
    QString suffix(Item *) const override { return QStringLiteral(" %"); }

private:
    const char *m_header;
    int m_width;
    Getter m_get;
    Setter m_set;
};

// A table of a trace group's markers or measurements: whole-row single selection, actions as context menu, a copy
// action; the view's state kept under the widget's class name, "ListView".
class HLTimeGraphGroupItemsListWidget : public QWidget
{
    Q_OBJECT
public:
    HLTimeGraphGroupItemsListWidget(QWidget *parent, const QString &className);
    ~HLTimeGraphGroupItemsListWidget() override;

    TableParamsView *view() const { return m_view; }
    // The selected row, or -1.
    int currentRow() const;
    void selectRow(int row);

signals:
    void currentItemChanged();
    void doubleClicked();

protected:
    // Called once by the derived constructor.
    void bindModel(TableParamsModelIface *model);

private:
    QString m_className;
    TableParamsView *m_view;
};

// A titled group holding a list of markers or measurements with Add, Remove and Configure; a side tool bar on
// the group when editable.
class HLTimeGraphGroupItemsViewWidget : public QWidget
{
    Q_OBJECT
public:
    HLTimeGraphGroupItemsViewWidget(QWidget *parent, const char *boxName);
    ~HLTimeGraphGroupItemsViewWidget() override;

    QGroupBox *box() const { return m_box; }
    QAction *actionAdd() const { return m_actionAdd; }
    QAction *actionRemove() const { return m_actionRemove; }
    QAction *actionConfigure() const { return m_actionConfigure; }

public slots:
    virtual void addNew() = 0;
    virtual void removeCurrent() = 0;
    virtual void configureCurrent() = 0;
    void updateActionsState();

protected:
    virtual bool hasCurrent() const = 0;
    // The tool bar (editable) or disabled Add and Remove; Configure in both cases.
    void setupActions(QWidget *list, bool editable);
    void changeEvent(QEvent *event) override;
    virtual void retranslateUi() = 0;

    const HLTimeFormat *m_format = nullptr;

private:
    QGroupBox *m_box;
    QAction *m_actionRemove;
    QAction *m_actionAdd;
    QAction *m_actionConfigure;
    bool m_editable = false;
    bool m_toolBarMade = false;
};

#endif // HLTIMEGRAPHGROUPITEMSLISTWIDGET_H
