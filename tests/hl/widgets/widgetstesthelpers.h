/*
 * Provides a small table model for tests: each row is a heap-allocated record, one column edits
 * its name and a second shows the length of that name. The model creates the rows and keeps them
 * in a list of its own beside the base model's items, so their lifetime does not depend on whether
 * they are still shown.
 */
#ifndef WIDGETSTESTHELPERS_H
#define WIDGETSTESTHELPERS_H

#include "hl/edit/tableparamsmodel.h"
#include "tests/common/axwtestmodal.h"

#include <QString>
#include <QStringList>

// A list of named rows with a text column and a read-only number column, for the view and delegate tests.
struct NamedRow
{
    QString name;
    QVariant value;
    bool on = false;
};

class NamedRowNameParam : public TableParameter<NamedRow *>
{
public:
    QString name() const override { return QStringLiteral("Name"); }
    QVariant value(NamedRow *row, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row->name) : QVariant();
    }
    // Accepts any value and ignores the role; a QVariant that cannot be converted becomes an empty
    // name.
    bool setValue(NamedRow *row, const QVariant &v, int) override
    {
        row->name = v.toString();
        return true;
    }
    bool updateCellOnSet() const override { return true; }
};

class NamedRowIndexParam : public TableParameter<NamedRow *>
{
public:
    explicit NamedRowIndexParam(int width = 0)
        : m_width(width)
    {}
    QString name() const override { return QStringLiteral("Length"); }
    int defaultWidth() const override { return m_width; }
    bool isReadOnly(NamedRow *) const override { return true; }
    // Computed from the name on each call, so it follows a rename without being stored. "r10"
    // gives 3.
    QVariant value(NamedRow *row, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(row->name.size()) : QVariant();
    }

private:
    int m_width;
};

class NamedRowsModel : public TableParamsModel<NamedRow>
{
public:
    explicit NamedRowsModel(int rows = 0, QObject *parent = nullptr)
        : TableParamsModel<NamedRow>(parent)
    {
        addParam(new NamedRowNameParam);
        addParam(new NamedRowIndexParam(77));
        for (int i = 0; i < rows; ++i)
            add(QStringLiteral("r%1").arg(i));
    }
    ~NamedRowsModel() override
    {
        // The items are cleared before the rows are deleted, otherwise the base model would still
        // hold pointers to freed rows.
        resetItems({});
        qDeleteAll(m_owned);
    }
    NamedRow *add(const QString &name)
    {
        auto *row = new NamedRow{name, QVariant(), false};
        m_owned << row;
        appendItem(row);
        return row;
    }
    void insertAt(int at, const QString &name)
    {
        auto *row = new NamedRow{name, QVariant(), false};
        m_owned << row;
        insertItem(at, row);
    }
    using TableParamsModel<NamedRow>::moveItem;
    using TableParamsModel<NamedRow>::removeItemAt;
    using TableParamsModel<NamedRow>::resetItems;
    using TableParamsModel<NamedRow>::addParam;

private:
    // Owns the rows. One taken out with removeItemAt() stays here and remains valid until the
    // model is destroyed.
    QList<NamedRow *> m_owned;
};

#endif // WIDGETSTESTHELPERS_H
