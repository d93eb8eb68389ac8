#ifndef HLSIGNALPOINTSMODEL_H
#define HLSIGNALPOINTSMODEL_H

#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/delegates/spinboxdelegate.h"
#include "hl/widgets/tables/tableparametercombobox.h"
#include "hl/widgets/tables/tableparameterdouble.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

// Runs a change of a signal's parameters Config as the editor's edit under key (the editor's submitChange).
template <class Config> using HLSignalListSubmit = std::function<void(const QString &key, std::function<void(Config &)>)>;

// A duration or point time in milliseconds, shown and typed in the table's display unit (3 decimals, step 100,
// 0 to 8.64e8 in that unit). Item is the row type; time reads its milliseconds, write stores new ones for the
// row's index in the list (false when the item is no longer there). A positive column (durations) starts at the
// smallest shown step and refuses 0 ms or less, which a stored list would not keep.
template <class Item> class HLSignalTimeColumn : public TableParameterDouble<const Item *>
{
public:
    using Write = std::function<bool(const Item *item, double ms)>;

    HLSignalTimeColumn(const char *header, std::function<double(const Item *)> time, Write write, bool positive = false)
        : m_header(header)
        , m_time(std::move(time))
        , m_write(std::move(write))
        , m_positive(positive)
    {}
    void setUnit(const Acq::Unit &unit) { m_unit = &unit; }

    QString name() const override { return QCoreApplication::translate("HLSignalPointsModel", m_header); }
    int defaultWidth() const override { return 140; }
    double doubleValue(const Item *item) const override
    {
        return Acq::Unit::convert(m_time(item), Acq::Units::Time::ms(), *m_unit);
    }
    bool setDoubleValue(const Item *item, double value) override
    {
        const double ms = Acq::Unit::convert(value, *m_unit, Acq::Units::Time::ms());
        if (m_positive && !(ms > 0))
            return false;
        return m_write(item, ms);
    }
    int decimals(const Item *) const override { return 3; }
    double singleStep(const Item *) const override { return 100; }
    double maximum(const Item *) const override { return 8.64e8; }
    double minimum(const Item *) const override { return m_positive ? 0.001 : 0; }
    QString suffix(const Item *) const override { return QLatin1Char(' ') + m_unit->symbol(); }

private:
    const char *m_header;
    std::function<double(const Item *)> m_time;
    Write m_write;
    bool m_positive;
    const Acq::Unit *m_unit = &Acq::Units::Time::ms();
};

// The points of a multi-point signal of Config (its Point type) as table rows, in the configuration's order: it
// follows every announcement of the list (added, removed, moved, rebuilt), so it never holds a stale point. Columns
// write through the editor's submit. GUI thread only.
template <class Config> class HLSignalPointsModel : public TableParamsModel<const typename Config::Point>
{
public:
    using Point = typename Config::Point;
    using Params = Config;
    using Base = TableParamsModel<const Point>;

    explicit HLSignalPointsModel(HLSignalListSubmit<Config> submit, QObject *parent = nullptr)
        : Base(parent)
        , m_submit(std::move(submit))
    {}

    Config *pointsConfig() const { return m_config; }
    const Acq::Unit &timeUnit() const { return *m_timeUnit; }

    void setPointsConfig(Config *config)
    {
        this->beginResetModel();
        if (m_config)
            QObject::disconnect(m_config, nullptr, this, nullptr);
        this->clearItems();
        qDeleteAll(this->params);
        this->params.clear();
        m_time = nullptr;
        m_config = config;
        if (config) {
            m_time = new HLSignalTimeColumn<Point>(
                QT_TRANSLATE_NOOP("HLSignalPointsModel", "Time"), [](const Point *p) { return p->time; },
                [this](const Point *p, double ms) {
                    return write(p, QStringLiteral("time"), [ms](Config &c, int i) { c.setPointTime(i, ms); });
                });
            m_time->setUnit(*m_timeUnit);
            this->addParam(m_time);
            addValueColumns();
            for (const Point *p : config->points())
                this->items.append(p);
            QObject::connect(config, &Config::pointAppend, this, [this](Point *p, int index) { onAppend(p, index); });
            QObject::connect(config, &Config::pointRemoved, this, [this](Point *p) { onRemoved(p); });
            QObject::connect(config, &Config::pointMoved, this, [this](Point *p) { onMoved(p); });
            QObject::connect(config, &Config::pointConfigChanged, this, [this](Point *p) {
                if (m_bulk)
                    return;
                const int row = this->itemRow(p);
                if (row >= 0)
                    this->rowChanged(row);
            });
            QObject::connect(config, &Config::pointListReconstructed, this, [this] { onReconstructed(); });
        }
        this->endResetModel();
    }

    void setTimeUnit(const Acq::Unit &unit)
    {
        m_timeUnit = &unit;
        if (m_time)
            m_time->setUnit(unit);
        allChanged();
    }

    // The row the next removal is expected at (the editor removes by row): found at once there.
    void expectRemoval(int row) { m_removalHint = row; }
    // Around many changes of the list at once: the rows are rebuilt once, at the end, not row by row.
    void beginBulkChange()
    {
        this->beginResetModel();
        m_bulk = true;
    }
    void endBulkChange()
    {
        m_bulk = false;
        this->clearItems();
        if (m_config) {
            for (const Point *p : m_config->points())
                this->items.append(p);
        }
        this->endResetModel();
    }

    // index: where the configuration says it put the point (checked; searched for when it is not there).
    void onAppend(const Point *point, int index = -1)
    {
        if (m_bulk)
            return;
        const bool atIndex = m_config && index >= 0 && index < m_config->points().size() &&
                             m_config->points().at(index) == point;
        const int row = atIndex ? index : (m_config ? m_config->pointIndex(point) : -1);
        if (row >= 0)
            this->insertItem(row, point);
    }
    void onRemoved(const Point *point)
    {
        if (m_bulk)
            return;
        const int hint = m_removalHint;
        m_removalHint = -1;
        const int row = hint >= 0 && hint < this->items.size() && this->items.at(hint) == point ? hint
                                                                                               : this->itemRow(point);
        this->removeItemAt(row);
    }
    void onMoved(const Point *point)
    {
        if (m_bulk)
            return;
        const int from = this->itemRow(point);
        const int to = m_config ? m_config->pointIndex(point) : -1;
        if (from >= 0 && to >= 0)
            this->moveItem(from, to);
    }
    void onReconstructed()
    {
        if (m_bulk)
            return;
        QList<const Point *> points;
        if (m_config) {
            for (const Point *p : m_config->points())
                points.append(p);
        }
        this->resetItems(points);
    }

protected:
    // The columns after the time.
    virtual void addValueColumns() = 0;

    // Submits change of the point's index; false when the configuration no longer holds the point.
    bool write(const Point *point, const QString &key, std::function<void(Config &, int)> change)
    {
        const int index = m_config ? m_config->pointIndex(point) : -1;
        if (index < 0 || !m_submit)
            return false;
        m_submit(key, [index, change](Config &c) { change(c, index); });
        return true;
    }
    void allChanged()
    {
        if (!this->items.isEmpty() && !this->params.isEmpty())
            this->rowsChanged(0, this->items.size() - 1);
    }

private:
    HLSignalListSubmit<Config> m_submit;
    QPointer<Config> m_config;
    HLSignalTimeColumn<Point> *m_time = nullptr;
    const Acq::Unit *m_timeUnit = &Acq::Units::Time::ms();
    int m_removalHint = -1;
    bool m_bulk = false;
};

using HLSignalMultiPointPointParamTime = HLSignalTimeColumn<Acq::AnalogSignalMultiPointConfig::Point>;
using HLSignalDigMultiPointPointParamTime = HLSignalTimeColumn<Acq::DiscreteSignalMultiPointConfig::Point>;

// The analog points: time, value within the channel's range ("Value", 3 decimals, step 1, the unit's symbol) and
// the connection to the point before ("Connection Type").
class HLSignalMultiPointPointsModel final : public HLSignalPointsModel<Acq::AnalogSignalMultiPointConfig>
{
public:
    using HLSignalPointsModel::HLSignalPointsModel;

    double valueMinimum() const { return m_min; }
    double valueMaximum() const { return m_max; }
    const Acq::Unit &valueUnit() const { return *m_unit; }
    void setValueRange(double minimum, double maximum, const Acq::Unit &unit);

protected:
    void addValueColumns() override;

private:
    double m_min = -10.0;
    double m_max = 10.0;
    const Acq::Unit *m_unit = &Acq::Units::Voltage::V();
};

// The discrete points: time and a 0/1 value.
class HLSignalDigMultiPointPointsModel final : public HLSignalPointsModel<Acq::DiscreteSignalMultiPointConfig>
{
public:
    using HLSignalPointsModel::HLSignalPointsModel;

protected:
    void addValueColumns() override;
};

#endif // HLSIGNALPOINTSMODEL_H
