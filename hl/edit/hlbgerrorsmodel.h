#ifndef HLBGERRORSMODEL_H
#define HLBGERRORSMODEL_H

#include "hl/edit/tableparamsmodel.h"

#include <QSharedPointer>
#include <QString>
#include <QVariant>

struct HLBgErrorRecord;
class HLBgErrorRecordsTracker;

// One column of the background errors table: read-only text, bold for new records.
class HLBgErrorsModelParam : public TableParameter<HLBgErrorRecord *>
{
public:
    ~HLBgErrorsModelParam() override;
    // The display, edit and tool-tip text.
    virtual QString text(const HLBgErrorRecord &record) const = 0;
    QVariant value(HLBgErrorRecord *record, int role) const override;
    bool isReadOnly(HLBgErrorRecord *) const override { return true; }
    bool keepsReadOnlyBackground(HLBgErrorRecord *) const override { return true; }
};

// The records of a background errors tracker: viewed ones first, then new ones, new records appended as they come.
class HLBgErrorsModel : public TableParamsModel<HLBgErrorRecord>
{
    Q_OBJECT
public:
    explicit HLBgErrorsModel(QObject *parent = nullptr);
    ~HLBgErrorsModel() override;

    void setTracker(const QSharedPointer<HLBgErrorRecordsTracker> &tracker);
    QSharedPointer<HLBgErrorRecordsTracker> tracker() const { return m_tracker; }

    HLBgErrorRecord *record(int row) const { return items.value(row); }

public slots:
    void reset();
    void addRecord(HLBgErrorRecord *record);

private:
    QSharedPointer<HLBgErrorRecordsTracker> m_tracker;
};

#endif // HLBGERRORSMODEL_H
