#include "hl/edit/hlbgerrorsmodel.h"

#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"

#include <QCoreApplication>
#include <QFont>

namespace {
class HLBgErrorsModelParamTimestamp final : public HLBgErrorsModelParam
{
public:
    QString headerName() const override;
    int defaultWidth() const override { return 170; }
    QString text(const HLBgErrorRecord &record) const override;
};

class HLBgErrorsModelParamFullText final : public HLBgErrorsModelParam
{
public:
    QString headerName() const override;
    int defaultWidth() const override { return 600; }
    QString text(const HLBgErrorRecord &record) const override;
};
} // namespace

HLBgErrorsModelParam::~HLBgErrorsModelParam() = default;

QVariant HLBgErrorsModelParam::data(const HLBgErrorRecord &record, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return text(record);
    case Qt::FontRole:
        if (record.isNew) {
            QFont font;
            font.setWeight(75);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QString HLBgErrorsModelParamTimestamp::headerName() const
{
    return QCoreApplication::translate("HLBgErrorsModel", "Occurence time");
}

QString HLBgErrorsModelParamTimestamp::text(const HLBgErrorRecord &record) const
{
    return record.time.toString(HLConfigStdAbsDateTimeFormats::fullDateTime().dateTimeFormat());
}

QString HLBgErrorsModelParamFullText::headerName() const
{
    return QCoreApplication::translate("HLBgErrorsModel", "Error description");
}

QString HLBgErrorsModelParamFullText::text(const HLBgErrorRecord &record) const
{
    return record.description ? record.description->fullText() : QString();
}

HLBgErrorsModel::HLBgErrorsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_params << new HLBgErrorsModelParamTimestamp << new HLBgErrorsModelParamFullText;
}

HLBgErrorsModel::~HLBgErrorsModel()
{
    // The tracker may die with this model's reference; it must not call back into a model being destroyed.
    if (m_tracker)
        m_tracker->disconnect(this);
    m_tracker.reset();
    qDeleteAll(m_params);
}

void HLBgErrorsModel::setTracker(const QSharedPointer<HLBgErrorRecordsTracker> &tracker)
{
    if (m_tracker)
        m_tracker->disconnect(this);
    m_tracker = tracker;
    if (m_tracker) {
        connect(m_tracker.data(), &HLBgErrorRecordsTracker::errorsCleared, this, &HLBgErrorsModel::reset);
        connect(m_tracker.data(), &HLBgErrorRecordsTracker::newErrorOccured, this, &HLBgErrorsModel::addRecord);
    }
    reset();
}

int HLBgErrorsModel::defaultColumnWidth(int column) const
{
    return column >= 0 && column < m_params.size() ? m_params.at(column)->defaultWidth() : 0;
}

int HLBgErrorsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int HLBgErrorsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_params.size();
}

QVariant HLBgErrorsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_params.size())
        return QVariant();
    return m_params.at(index.column())->data(*m_rows.at(index.row()), role);
}

QVariant HLBgErrorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_params.size())
        return m_params.at(section)->headerName();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void HLBgErrorsModel::reset()
{
    beginResetModel();
    m_rows.clear();
    if (m_tracker)
        m_rows << m_tracker->viewedRecords() << m_tracker->newRecords();
    endResetModel();
}

void HLBgErrorsModel::addRecord(HLBgErrorRecord *record)
{
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(record);
    endInsertRows();
}
