#ifndef HLBGERRORSMODEL_H
#define HLBGERRORSMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

struct HLBgErrorRecord;
class HLBgErrorRecordsTracker;

// One column of the background errors table.
class HLBgErrorsModelParam
{
public:
    virtual ~HLBgErrorsModelParam();
    virtual QString headerName() const = 0;
    virtual int defaultWidth() const = 0;
    // The display, edit and tool-tip text.
    virtual QString text(const HLBgErrorRecord &record) const = 0;
    // Bold for new records; other roles give nothing.
    QVariant data(const HLBgErrorRecord &record, int role) const;
};

// The records of a background errors tracker: viewed ones first, then new ones, new records appended as they come.
class HLBgErrorsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit HLBgErrorsModel(QObject *parent = nullptr);
    ~HLBgErrorsModel() override;

    void setTracker(const QSharedPointer<HLBgErrorRecordsTracker> &tracker);
    QSharedPointer<HLBgErrorRecordsTracker> tracker() const { return m_tracker; }

    HLBgErrorRecord *record(int row) const { return m_rows.value(row); }
    int defaultColumnWidth(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void reset();
    void addRecord(HLBgErrorRecord *record);

private:
    QList<HLBgErrorsModelParam *> m_params;
    QSharedPointer<HLBgErrorRecordsTracker> m_tracker;
    QList<HLBgErrorRecord *> m_rows;
};

#endif // HLBGERRORSMODEL_H
