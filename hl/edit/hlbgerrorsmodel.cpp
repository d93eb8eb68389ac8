/*
 * Shows a tracker's records as a table with a time column and a text column. Each column is a
 * parameter object that turns a record into text, and the common value() derives the cell roles
 * from that text. Rows are pointers to records the tracker owns, so the model has to follow the
 * tracker's signals to stay valid.
 */
#include "hl/edit/hlbgerrorsmodel.h"

#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlmessagebox.h"

#include <QCoreApplication>
#include <QFont>

namespace {
class HLBgErrorsModelParamTimestamp final : public HLBgErrorsModelParam
{
public:
    QString name() const override;
    int defaultWidth() const override { return 170; }
    QString text(const HLBgErrorRecord &record) const override;
};

class HLBgErrorsModelParamFullText final : public HLBgErrorsModelParam
{
public:
    QString name() const override;
    int defaultWidth() const override { return 600; }
    QString text(const HLBgErrorRecord &record) const override;
};
} // namespace

HLBgErrorsModelParam::~HLBgErrorsModelParam() = default;

QVariant HLBgErrorsModelParam::value(HLBgErrorRecord *record, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(*record);
    case Qt::ToolTipRole:
        return HLMessageBox::toolTip(text(*record));
    case Qt::FontRole:
        // Read on each request, so a record marked as viewed gets the normal font the next time
        // its cell is asked for.
        if (record->isNew) {
            QFont font;
            font.setWeight(75);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QString HLBgErrorsModelParamTimestamp::name() const
{
    return QCoreApplication::translate("HLBgErrorsModel", "Occurence time");
}

QString HLBgErrorsModelParamTimestamp::text(const HLBgErrorRecord &record) const
{
    return record.time.toString(HLConfigStdAbsDateTimeFormats::fullDateTime().dateTimeFormat());
}

QString HLBgErrorsModelParamFullText::name() const
{
    return QCoreApplication::translate("HLBgErrorsModel", "Error description");
}

QString HLBgErrorsModelParamFullText::text(const HLBgErrorRecord &record) const
{
    return record.description ? record.description->fullText() : QString();
}

HLBgErrorsModel::HLBgErrorsModel(QObject *parent)
    : TableParamsModel<HLBgErrorRecord>(parent)
{
    addParam(new HLBgErrorsModelParamTimestamp);
    addParam(new HLBgErrorsModelParamFullText);
}

HLBgErrorsModel::~HLBgErrorsModel()
{
    // The tracker may die with this model's reference; it must not call back into a model being destroyed.
    if (m_tracker)
        m_tracker->disconnect(this);
    m_tracker.reset();
}

void HLBgErrorsModel::setTracker(const QSharedPointer<HLBgErrorRecordsTracker> &tracker)
{
    // Other holders may keep the old tracker alive, and without this its new records would still
    // be added to the table.
    if (m_tracker)
        m_tracker->disconnect(this);
    m_tracker = tracker;
    if (m_tracker) {
        // When this signal arrives the tracker's lists are already empty, so reset drops the rows
        // before their records are deleted.
        connect(m_tracker.data(), &HLBgErrorRecordsTracker::errorsCleared, this, &HLBgErrorsModel::reset);
        connect(m_tracker.data(), &HLBgErrorRecordsTracker::newErrorOccured, this, &HLBgErrorsModel::addRecord);
    }
    // Also runs for a null tracker, which empties the table.
    reset();
}

void HLBgErrorsModel::reset()
{
    QList<HLBgErrorRecord *> records;
    // This order is the order of arrival, since records become viewed together and whatever is
    // still new came later. With two viewed records and one new one, the new one is in row 2, and
    // the next to arrive is appended after it.
    if (m_tracker)
        records << m_tracker->viewedRecords() << m_tracker->newRecords();
    resetItems(records);
}

void HLBgErrorsModel::addRecord(HLBgErrorRecord *record)
{
    appendItem(record);
}
