/*
 * Edits analog and discrete signals made of points in time. Each editor gives its table model a
 * callback into submitChange, loads the points into the model and then lets the base class's
 * setModel connect the view. Adding a point runs a modal dialog and submits the values entered;
 * removing one comes from the base class as a removeRow call for a row number. The two dialogs
 * share a base with the time row and the buttons, and keep their last entries in the UI settings,
 * from which the next dialog starts.
 */
#include "hl/widgets/signals/hlsignalmultipointconfigwidget.h"

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/hldialog.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

// Lets the connection box carry connector pointers in QVariant item data. It has to stand at
// global scope and ahead of the first fromValue or value call for this type, which must match
// exactly, const included.
Q_DECLARE_METATYPE(const Acq::AnalogSignalMultiPointConnector *)

namespace {

using AConfig = Acq::AnalogSignalMultiPointConfig;
using DConfig = Acq::DiscreteSignalMultiPointConfig;

// The keys are shared by both dialogs without clashing, because each dialog opens the settings
// group of its own name.
QString timeKey()
{
    return QStringLiteral("TimeMS");
}
QString valueKey()
{
    return QStringLiteral("Value");
}
QString connectorKey()
{
    return QStringLiteral("ConnectionType");
}

// The form both add-point dialogs share: "Point Parameters" with the time row; the value rows follow.
class HLSignalAddPointDialogBase : public HLDialog
{
public:
    // Builds only the time row. A subclass then calls addValueRow, finish and its retranslateUi,
    // in that order, and restores the stored values last.
    HLSignalAddPointDialogBase(QWidget *parent, const QString &name, HLConfig *root, const Acq::Unit &timeUnit)
        : HLDialog(parent)
        , m_name(name)
    {
        setObjectName(name);
        auto *layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        m_group = new QGroupBox(this);
        m_group->setObjectName(QStringLiteral("groupBox"));
        m_form = new QFormLayout(m_group);
        m_form->setObjectName(QStringLiteral("formLayout"));
        m_timeLabel = new QLabel(m_group);
        m_timeLabel->setObjectName(QStringLiteral("label"));
        m_time = new HLMultiUnitValueEdit(m_group);
        m_time->setObjectName(QStringLiteral("time"));
        m_form->addRow(m_timeLabel, m_time);
        layout->addWidget(m_group);
        m_time->setUnits(root, &Acq::Units::Time::ms(), {&Acq::Units::Time::ms(), &Acq::Units::Time::s()},
                         &Acq::Units::Time::ms());
        // Opens in the unit passed by the editor, which is the one its table shows; the unit list
        // has to be in place first.
        m_time->setUnit(timeUnit);
    }

    // The same value() that saveTime stores, with no conversion in between.
    double timeMs() const { return m_time->value(); }

protected:
    void finish(int spacerHeight)
    {
        // The cast holds because the constructor installed a QVBoxLayout. The call needs this->
        // since the local variable of the same name hides the method in its own initialiser.
        auto *layout = static_cast<QVBoxLayout *>(this->layout());
        // The expanding spacer takes up extra height, so the buttons stay at the bottom when the
        // dialog grows. The layout owns the spacer.
        layout->addItem(new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
        m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
        m_buttons->setObjectName(QStringLiteral("buttonBox"));
        layout->addWidget(m_buttons);
        connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    void restoreTime(const HLUiStateWidgetSettings &settings)
    {
        m_time->setValue(settings.value(timeKey(), 0).toDouble());
    }
    void saveTime(HLUiStateWidgetSettings &settings) const { settings.setValue(timeKey(), m_time->value()); }
    // Takes ownership of the value widget, which both dialogs create without a parent. It also
    // creates the label that setTexts writes to, so it has to run before the first retranslateUi.
    void addValueRow(QWidget *value)
    {
        m_valueLabel = new QLabel(m_group);
        m_valueLabel->setObjectName(QStringLiteral("label_2"));
        value->setParent(m_group);
        m_form->addRow(m_valueLabel, value);
    }
    void setTexts(const QString &title, const QString &group, const QString &time, const QString &value)
    {
        setWindowTitle(title);
        m_group->setTitle(group);
        m_timeLabel->setText(time);
        m_valueLabel->setText(value);
    }

    QString m_name;
    QGroupBox *m_group;
    QFormLayout *m_form;
    QLabel *m_timeLabel;
    QLabel *m_valueLabel = nullptr;
    HLMultiUnitValueEdit *m_time;
    QDialogButtonBox *m_buttons = nullptr;
};

// A new analog point: time, value in the channel's range and connection; starts from the last one entered.
class HLSignalMultiPointAddPointDialog final : public HLSignalAddPointDialogBase
{
    Q_OBJECT
public:
    HLSignalMultiPointAddPointDialog(QWidget *parent, HLConfig *root, const Acq::Unit &timeUnit, double valueMin,
                                     double valueMax, const Acq::Unit &valueUnit)
        : HLSignalAddPointDialogBase(parent, QStringLiteral("HLSignalMultiPointAddPointDialog"), root, timeUnit)
    {
        resize(277, 194);
        m_value = new HLDoubleSpinBox;
        m_value->setObjectName(QStringLiteral("value"));
        m_value->setDecimals(3);
        // The range is set before the stored value is restored, as a spin box clamps to its range:
        // a stored 10 becomes 5 on a channel that ends at 5.
        m_value->setRange(valueMin, valueMax);
        // A unit without a symbol gets no suffix at all, rather than a lone space after the
        // number.
        if (!valueUnit.symbol().isEmpty())
            m_value->setSuffix(QLatin1Char(' ') + valueUnit.symbol());
        addValueRow(m_value);
        m_connectorLabel = new QLabel(m_group);
        m_connectorLabel->setObjectName(QStringLiteral("label_3"));
        m_connector = new HLComboBox(m_group);
        m_connector->setObjectName(QStringLiteral("connector"));
        m_form->addRow(m_connectorLabel, m_connector);
        // Each item carries its connector's pointer, so later lookups don't depend on the
        // displayed, translatable name.
        for (const Acq::AnalogSignalMultiPointConnector *c : Acq::AnalogSignalMultiPointConnectors::all())
            m_connector->addItem(c->displayName(), QVariant::fromValue(c));
        finish(11);
        retranslateUi();

        HLUiStateWidgetSettings settings(m_name);
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(280, 220));
        restoreTime(settings);
        m_value->setValue(settings.value(valueKey(), 0).toDouble());
        const QString id =
            settings.value(connectorKey(), Acq::AnalogSignalMultiPointConnectors::step().id()).toString();
        // The choice is stored by id and not by index, so it survives a reordered list. An id that
        // no item has leaves the first entry selected; with nothing stored, the id looked for is
        // that of step().
        int current = 0;
        for (int i = 0; i < m_connector->count(); ++i) {
            if (connectorAt(i)->id() == id) {
                current = i;
                break;
            }
        }
        m_connector->setCurrentIndex(current);
    }
    // Runs when the dialog goes out of scope in addNewPoint, after Cancel as well as after OK, so
    // the entries of a cancelled dialog are remembered too.
    ~HLSignalMultiPointAddPointDialog() override
    {
        HLUiStateWidgetSettings settings(m_name);
        HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
        saveTime(settings);
        settings.setValue(valueKey(), m_value->value());
        if (const Acq::AnalogSignalMultiPointConnector *c = connectorAt(m_connector->currentIndex()))
            settings.setValue(connectorKey(), c->id());
    }

    double value() const { return m_value->value(); }
    const Acq::AnalogSignalMultiPointConnector &connector() const
    {
        // With no current item the index is -1 and connectorAt gives null; step() then stands in,
        // so callers get a valid reference.
        const Acq::AnalogSignalMultiPointConnector *c = connectorAt(m_connector->currentIndex());
        return c ? *c : Acq::AnalogSignalMultiPointConnectors::step();
    }

    void retranslateUi() override
    {
        setTexts(QString(), tr("Point Parameters"), tr("Time"), tr("Value"));
        m_connectorLabel->setText(tr("Connection Type"));
    }

private:
    const Acq::AnalogSignalMultiPointConnector *connectorAt(int i) const
    {
        return i >= 0 ? m_connector->itemData(i).value<const Acq::AnalogSignalMultiPointConnector *>() : nullptr;
    }

    HLDoubleSpinBox *m_value;
    QLabel *m_connectorLabel;
    HLComboBox *m_connector;
};

// A new discrete point: time and a 0/1 value; starts from the last one entered.
class HLSignalDigMultiPointAddPointDialog final : public HLSignalAddPointDialogBase
{
    Q_OBJECT
public:
    HLSignalDigMultiPointAddPointDialog(QWidget *parent, HLConfig *root, const Acq::Unit &timeUnit)
        : HLSignalAddPointDialogBase(parent, QStringLiteral("HLSignalDigMultiPointAddPointDialog"), root, timeUnit)
    {
        resize(274, 173);
        m_value = new QSpinBox;
        m_value->setObjectName(QStringLiteral("value"));
        // QSpinBox starts at a minimum of 0, so this leaves just 0 and 1. A larger stored number
        // is clamped to 1 when restored.
        m_value->setMaximum(1);
        addValueRow(m_value);
        finish(40);
        retranslateUi();
        HLUiStateWidgetSettings settings(m_name);
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(280, 180));
        restoreTime(settings);
        m_value->setValue(settings.value(valueKey(), 0).toInt());
    }
    // Saves on Cancel too, like the analog dialog, but into its own settings group.
    ~HLSignalDigMultiPointAddPointDialog() override
    {
        HLUiStateWidgetSettings settings(m_name);
        HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
        saveTime(settings);
        settings.setValue(valueKey(), m_value->value());
    }

    bool value() const { return m_value->value() != 0; }

    void retranslateUi() override { setTexts(tr("Point Addition"), tr("Point Parameters"), tr("Time"), tr("Value")); }

private:
    QSpinBox *m_value;
};

// The first string is the object name, the settings group and the translation context at once.
// QT_TRANSLATE_NOOP only marks a text and the base class translates it later with that string as
// context, so the literal in the macros has to stay equal to it, or the texts remain untranslated.
HLSignalListConfigWidget::Names analogNames()
{
    return {QStringLiteral("HLSignalMultiPointConfigWidget"),
            QStringLiteral("actionAddPoint"),
            QStringLiteral("actionRemovePoint"),
            QStringLiteral("pointsGroup"),
            QStringLiteral("pointsView"),
            QT_TRANSLATE_NOOP("HLSignalMultiPointConfigWidget", "Add point"),
            QT_TRANSLATE_NOOP("HLSignalMultiPointConfigWidget", "Remove points"),
            QT_TRANSLATE_NOOP("HLSignalMultiPointConfigWidget", "Points")};
}

// The object names match the analog editor's, but the form name differs, which keeps the table
// state and translations of the two editors apart.
HLSignalListConfigWidget::Names discreteNames()
{
    return {QStringLiteral("HLSignalDigMultiPointConfigWidget"),
            QStringLiteral("actionAddPoint"),
            QStringLiteral("actionRemovePoint"),
            QStringLiteral("pointsGroup"),
            QStringLiteral("pointsView"),
            QT_TRANSLATE_NOOP("HLSignalDigMultiPointConfigWidget", "Add point"),
            QT_TRANSLATE_NOOP("HLSignalDigMultiPointConfigWidget", "Remove points"),
            QT_TRANSLATE_NOOP("HLSignalDigMultiPointConfigWidget", "Points")};
}

} // namespace

// The model is made in the initialiser list, once the base class exists, and is a child of this
// widget, so the captured this stays valid for as long as the editor itself.
HLSignalMultiPointConfigWidget::HLSignalMultiPointConfigWidget(QWidget *parent, HLConfigSignal *signal,
                                                               const HLConfigChannel *channel,
                                                               const HLConfigChannelDataDescr *valueDescr,
                                                               bool editEnabled)
    : HLSignalListConfigWidget(parent, signal, channel, editEnabled, analogNames())
    , m_model(new HLSignalMultiPointPointsModel(
          [this](const QString &key, std::function<void(AConfig &)> change) {
              submitChange<AConfig>(key, std::move(change));
          },
          this))
{
    // Without a value description the model keeps its own default range and unit, and addNewPoint
    // passes those on to the dialog.
    if (valueDescr)
        m_model->setValueRange(valueDescr->minValue(), valueDescr->maxValue(), valueDescr->valueUnit());
    m_model->readOnly = !editEnabled;
    // The points are loaded before setModel, which connects rowsInserted to the selection of new
    // rows.
    m_model->setPointsConfig(paramsAs<AConfig>());
    setModel(m_model);
    connect(addAction(), &QAction::triggered, this, &HLSignalMultiPointConfigWidget::addNewPoint);
    connect(removeAction(), &QAction::triggered, this, &HLSignalMultiPointConfigWidget::removePoints);
}

void HLSignalMultiPointConfigWidget::addNewPoint()
{
    // Without parameters of the analog kind there is no list to add to, so the dialog is not even
    // opened.
    if (!isEditEnabled() || !paramsAs<AConfig>())
        return;
    HLSignalMultiPointAddPointDialog dialog(this, signalConfig()->root(), m_model->timeUnit(), m_model->valueMinimum(),
                                            m_model->valueMaximum(), m_model->valueUnit());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double time = dialog.timeMs();
    const double value = dialog.value();
    // Points to the connector held in the item data, or to step(), not to storage of the dialog
    // itself. Time and value are copied as well, so the lambda refers to nothing inside the
    // dialog.
    const Acq::AnalogSignalMultiPointConnector *connector = &dialog.connector();
    submitChange<AConfig>(QStringLiteral("addPoint"),
                          [=](AConfig &c) { c.addPoint(time, value, *connector); });
}

void HLSignalMultiPointConfigWidget::removeRow(int row)
{
    // The model hears of the row before the list changes, while the number still means this point.
    // The table row is used directly as the point index, so the model's rows have to follow the
    // order of the configuration.
    m_model->expectRemoval(row);
    submitChange<AConfig>(QStringLiteral("removePoint"), [row](AConfig &c) { c.removePoint(row); });
}

HLSignalDigMultiPointConfigWidget::HLSignalDigMultiPointConfigWidget(QWidget *parent, HLConfigSignal *signal,
                                                                     const HLConfigChannel *channel,
                                                                     bool editEnabled)
    : HLSignalListConfigWidget(parent, signal, channel, editEnabled, discreteNames())
    , m_model(new HLSignalDigMultiPointPointsModel(
          [this](const QString &key, std::function<void(DConfig &)> change) {
              submitChange<DConfig>(key, std::move(change));
          },
          this))
{
    // Replaces the 400 by 300 size set by the base constructor.
    resize(341, 276);
    m_model->readOnly = !editEnabled;
    // Same order as in the analog editor: points first, then setModel. No value range is needed,
    // since a point is either 0 or 1.
    m_model->setPointsConfig(paramsAs<DConfig>());
    setModel(m_model);
    connect(addAction(), &QAction::triggered, this, &HLSignalDigMultiPointConfigWidget::addNewPoint);
    connect(removeAction(), &QAction::triggered, this, &HLSignalDigMultiPointConfigWidget::removePoints);
}

void HLSignalDigMultiPointConfigWidget::addNewPoint()
{
    if (!isEditEnabled() || !paramsAs<DConfig>())
        return;
    // Takes only the time unit from the model, as the dialog fixes the value range itself and a
    // discrete point has no connection type.
    HLSignalDigMultiPointAddPointDialog dialog(this, signalConfig()->root(), m_model->timeUnit());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double time = dialog.timeMs();
    const bool value = dialog.value();
    submitChange<DConfig>(QStringLiteral("addPoint"), [=](DConfig &c) { c.addPoint(time, value); });
}

void HLSignalDigMultiPointConfigWidget::removeRow(int row)
{
    // As for analog points, announced first and then removed by the same number; the base class
    // calls this from the highest selected row down, so earlier removals don't shift the rows
    // still to come.
    m_model->expectRemoval(row);
    submitChange<DConfig>(QStringLiteral("removePoint"), [row](DConfig &c) { c.removePoint(row); });
}

#include "hlsignalmultipointconfigwidget.moc"
