/*
 * Supplies the columns shown after the time in the tables of analog and discrete multi-point
 * signals. The columns read straight from the point of the row but never change it: an edit goes
 * to the write function given by addValueColumns(), which passes it to the model's write(). That
 * finds the point's current index and submits a keyed change of the configuration, and the row is
 * refreshed when the configuration announces the change.
 */
#include "hl/widgets/signals/hlsignalpointsmodel.h"

namespace {

using APoint = Acq::AnalogSignalMultiPointConfig::Point;
using DPoint = Acq::DiscreteSignalMultiPointConfig::Point;
// Takes the row's point and the new value; false means nothing was submitted, and the columns
// return it as the result of the edit.
template <class Point> using Write = std::function<bool(const Point *, const QVariant &)>;

class HLSignalMultiPointPointParamValue final : public TableParameterDouble<const APoint *>
{
public:
    HLSignalMultiPointPointParamValue(const HLSignalMultiPointPointsModel *model, Write<APoint> write)
        : m_model(model)
        , m_write(std::move(write))
    {}
    QString name() const override { return QCoreApplication::translate("HLSignalPointsModel", "Value"); }
    int defaultWidth() const override { return 80; }
    double doubleValue(const APoint *p) const override { return p->value; }
    bool setDoubleValue(const APoint *p, double value) override { return m_write(p, value); }
    int decimals(const APoint *) const override { return 3; }
    double singleStep(const APoint *) const override { return 1; }
    // Limits and unit are read from the model on each call, so setValueRange() takes effect
    // without rebuilding the columns.
    double maximum(const APoint *) const override { return m_model->valueMaximum(); }
    double minimum(const APoint *) const override { return m_model->valueMinimum(); }
    QString suffix(const APoint *) const override
    {
        // The blank belongs to the symbol: "V" gives " V", while a unit without a symbol leaves
        // the number bare.
        const QString symbol = m_model->valueUnit().symbol();
        return symbol.isEmpty() ? QString() : QLatin1Char(' ') + symbol;
    }

private:
    const HLSignalMultiPointPointsModel *m_model;
    Write<APoint> m_write;
};

class HLSignalMultiPointPointParamConnectionType final : public TableParameterComboBox<const APoint *>
{
public:
    explicit HLSignalMultiPointPointParamConnectionType(Write<APoint> write)
        : m_write(std::move(write))
    {}
    QString name() const override { return QCoreApplication::translate("HLSignalPointsModel", "Connection Type"); }
    int defaultWidth() const override { return 130; }
    QStringList valueTexts(const APoint *) const override
    {
        QStringList texts;
        for (const Acq::AnalogSignalMultiPointConnector *c : Acq::AnalogSignalMultiPointConnectors::all())
            texts << c->displayName();
        return texts;
    }
    QString currentText(const APoint *p) const override
    {
        return p->connector ? p->connector->displayName() : QString();
    }
    bool setValueText(const APoint *p, const QString &text) override
    {
        for (const Acq::AnalogSignalMultiPointConnector *c : Acq::AnalogSignalMultiPointConnectors::all()) {
            // The connector travels through the QVariant as an integer address. The lambda in
            // addValueColumns() casts it back to the same pointer type, so the two places must
            // change together. A text that matches no connector submits nothing.
            if (c->displayName() == text)
                return m_write(p, QVariant::fromValue(reinterpret_cast<quintptr>(c)));
        }
        return false;
    }

private:
    Write<APoint> m_write;
};

class HLSignalDigMultiPointPointParamValue final : public TableParameter<const DPoint *>
{
public:
    explicit HLSignalDigMultiPointPointParamValue(Write<DPoint> write)
        : m_write(std::move(write))
    {}
    QString name() const override { return QCoreApplication::translate("HLSignalPointsModel", "Value"); }
    int defaultWidth() const override { return 80; }
    QVariant value(const DPoint *p, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return p->value ? 1 : 0;
        // The next three roles are the step, maximum and minimum that SpinBoxDelegate asks for,
        // which limits the editor to 0 and 1.
        case Qt::UserRole + 1:
            return 1;
        case Qt::UserRole + 2:
            return 1;
        case Qt::UserRole + 3:
            return 0;
        default:
            return QVariant();
        }
    }
    bool setValue(const DPoint *p, const QVariant &v, int role) override
    {
        return role == Qt::EditRole && m_write(p, v.toInt() != 0);
    }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new SpinBoxDelegate(parent); }

private:
    Write<DPoint> m_write;
};

} // namespace

void HLSignalMultiPointPointsModel::setValueRange(double minimum, double maximum, const Acq::Unit &unit)
{
    m_min = minimum;
    m_max = maximum;
    // Only the address is kept, so the unit must outlive its use by this model.
    m_unit = &unit;
    allChanged();
}

void HLSignalMultiPointPointsModel::addValueColumns()
{
    // Runs inside the model reset of setPointsConfig(), after the time column is added. The order
    // of the addParam() calls is the order of the columns.
    addParam(new HLSignalMultiPointPointParamValue(this, [this](const APoint *p, const QVariant &v) {
        const double value = v.toDouble();
        return write(p, QStringLiteral("value"), [value](Params &c, int i) { c.setPointValue(i, value); });
    }));
    addParam(new HLSignalMultiPointPointParamConnectionType([this](const APoint *p, const QVariant &v) {
        const auto *connector = reinterpret_cast<const Acq::AnalogSignalMultiPointConnector *>(v.value<quintptr>());
        return write(p, QStringLiteral("connector"),
                     [connector](Params &c, int i) { c.setPointConnector(i, *connector); });
    }));
}

void HLSignalDigMultiPointPointsModel::addValueColumns()
{
    addParam(new HLSignalDigMultiPointPointParamValue([this](const DPoint *p, const QVariant &v) {
        const bool value = v.toBool();
        return write(p, QStringLiteral("value"), [value](Params &c, int i) { c.setPointValue(i, value); });
    }));
}
