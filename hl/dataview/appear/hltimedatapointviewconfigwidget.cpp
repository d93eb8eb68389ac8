/*
 * Turns changes in the controls of a point view into edit objects for the host. init() binds the
 * config and connects the controls, and updateFromConfig() copies the config into them. A slot
 * takes the old value from the config and the new one from its control, builds the edit and hands
 * it to submitEdit(). So the config must still hold the old value when a slot runs. An edit
 * carries its key, its description, the step that applies it and the step that puts the focus back
 * on its control.
 */
#include "hl/dataview/appear/hltimedatapointviewconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {
// The cast is unchecked: the show steps below get a plain QWidget, so these edits may only be
// shown by an HLTimeDataPointViewConfigWidget.
HLTimeDataPointViewConfigWidget &editor(QWidget &widget)
{
    return static_cast<HLTimeDataPointViewConfigWidget &>(widget);
}
} // namespace

// HLTimeDataViewModeBox

HLTimeDataViewModeBox::HLTimeDataViewModeBox(QWidget *parent)
    : HLComboBox(parent)
{
    // A function-local static registers the pointer type once, however many boxes are made.
    static const int registered = qRegisterMetaType<const HLTimeDataProviderPlugin *>();
    Q_UNUSED(registered)
    for (const HLTimeDataProviderPlugin *plugin : HLConfigTimeDataPointView::allowedPlugins())
        addItem(QIcon(), plugin->displayName(), QVariant::fromValue(plugin));
    // Must follow the loop, since the default mode is looked up among the items just added.
    setCurrentDataViewMode(HLTimeDataProviderPlugin::defaultPlugin());
}

const HLTimeDataProviderPlugin *HLTimeDataViewModeBox::currentDataViewMode() const
{
    // Without a current item currentData() is an invalid variant, which value() turns into a null
    // pointer; setDataViewMode() of the editor gives up on that.
    return currentData().value<const HLTimeDataProviderPlugin *>();
}

void HLTimeDataViewModeBox::setCurrentDataViewMode(const HLTimeDataProviderPlugin *plugin)
{
    // Items match by plugin pointer, not by name. A view without a provider passes null here,
    // finds -1 and so shows item 0.
    const int index = findData(QVariant::fromValue(plugin));
    setCurrentIndex(index < 0 ? 0 : index);
}

void HLTimeDataViewModeBox::retranslateUi()
{
    // Replaces the texts only; the plugin pointers and the current item stay as they are.
    for (int i = 0; i < count(); ++i) {
        if (const auto *plugin = itemData(i).value<const HLTimeDataProviderPlugin *>())
            setItemText(i, plugin->displayName());
    }
}

// The edits

HLTimeDataPointViewConfigOpSetDataViewMode::HLTimeDataPointViewConfigOpSetDataViewMode(
    const HLTimeDataProviderPlugin &oldMode, const HLTimeDataProviderPlugin &newMode)
{
    key = QStringLiteral("ptdataview_viewmode");
    // Both plugins are kept by address, so they must outlive the edit. The names are fetched when
    // the text is built, and the three-argument arg() fills all places at once, so a "%2" inside
    // name is left alone.
    describe = [from = &oldMode, to = &newMode](const QString &name, const std::any &) {
        return HLTimeDataPointViewConfigWidget::tr("Change %1 value view mode from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newMode](HLConfigTimeDataPointView &view, AcqError &) { view.setProviderPlugin(to); };
    // The mode is the state undo and redo restore: setting it again makes the mode's provider anew.
    record = [](HLConfigTimeDataPointView &view, AcqError &) {
        HLConfigTimeDataPointView *v = &view;
        // The first function saves the mode's type id, the second looks that id up among the
        // allowed plugins. An id that none of them has leaves the view unchanged. Both hold a
        // plain pointer to the view, which must outlive the part.
        return HLEmbeddedPart(
            [v](QJsonObject &state) {
                const HLTimeDataProviderPlugin *plugin = v->providerPlugin();
                state.insert(HLConfigKeys::typeKey(), plugin ? plugin->typeId() : QString());
            },
            [v](const QJsonObject &state, AcqError &) {
                const QString id = state.value(HLConfigKeys::typeKey()).toString();
                for (const HLTimeDataProviderPlugin *plugin : HLConfigTimeDataPointView::allowedPlugins()) {
                    if (plugin->typeId() == id)
                        v->setProviderPlugin(plugin);
                }
            });
    };
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        editor(w).modeBox()->setFocus(Qt::OtherFocusReason);
    };
    // Compares addresses: two modes are the same only if they are the same plugin object.
    changes = &oldMode != &newMode;
}

// Sets no record of its own, unlike the mode edit, so that member keeps what HLEmbeddedEdit gives
// it. In the description the enable text fills %2 and therefore comes before the name.
HLTimeDataPointViewConfigOpSetInterpolEnabled::HLTimeDataPointViewConfigOpSetInterpolEnabled(bool oldEnabled,
                                                                                             bool newEnabled)
{
    key = QStringLiteral("ptdataview_interpol");
    describe = [newEnabled](const QString &name, const std::any &) {
        return HLTimeDataPointViewConfigWidget::tr("%2 %1 data linear interpolation")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newEnabled));
    };
    apply = [newEnabled](HLConfigTimeDataPointView &view, AcqError &) { view.setInterpolationEnabled(newEnabled); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        editor(w).interpolBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldEnabled != newEnabled;
}

// Holds both units by address, so they must outlive the edit, and tells them apart by address as
// well. Applying it hands over the unit alone and passes no length.
HLTimeDataPointViewConfigOpSetRefreshIntervalUnit::HLTimeDataPointViewConfigOpSetRefreshIntervalUnit(
    const Acq::Unit &oldUnit, const Acq::Unit &newUnit)
{
    key = QStringLiteral("ptdataview_refrinterval_unit");
    describe = [from = &oldUnit, to = &newUnit](const QString &name, const std::any &) {
        return HLTimeDataPointViewConfigWidget::tr("Change %1 refresh interval units from '%2' to '%3'")
            .arg(name, from->pluralName(), to->pluralName());
    };
    apply = [to = &newUnit](HLConfigTimeDataPointView &view, AcqError &) {
        view.rtRefreshInterval()->setLenTimeUnit(*to);
    };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { editor(w).refreshEdit()->setFocusToUnit(); };
    changes = &oldUnit != &newUnit;
}

// The unit serves the description only; what gets applied is the new length as a count of
// fractions of a second, which doesn't depend on the unit.
HLTimeDataPointViewConfigOpSetRefreshIntervalValue::HLTimeDataPointViewConfigOpSetRefreshIntervalValue(
    HLRelTime oldLen, HLRelTime newLen, const Acq::Unit &unit)
{
    key = QStringLiteral("ptdataview_refrinterval_val");
    describe = [oldLen, newLen, u = &unit](const QString &name, const std::any &) {
        const auto text = [u](HLRelTime len) {
            // Fractions divided by fractions per second give seconds, and dividing by the
            // multiplier gives the unit. With a multiplier of 0.001, a length of 0.25 s reads 250.
            // The 'g' format keeps six significant digits.
            return QString::number(double(len.fractCnt()) / (u->multiplier() * double(HLRelTime::fractInSec)), 'g');
        };
        return HLTimeDataPointViewConfigWidget::tr("Change %1 data refresh interval from %2 to %3 %4")
            .arg(name, text(oldLen), text(newLen), u->symbol());
    };
    apply = [newLen](HLConfigTimeDataPointView &view, AcqError &) {
        view.rtRefreshInterval()->setLenValue(newLen.fractCnt());
    };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { editor(w).refreshEdit()->setFocusToValue(); };
    changes = oldLen != newLen;
}

// HLTimeDataPointViewConfigWidget

HLTimeDataPointViewConfigWidget::HLTimeDataPointViewConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTimeDataPointViewConfigWidget"));
    resize(287, 127);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);

    m_modeLabel = new QLabel(this);
    m_modeLabel->setObjectName(QStringLiteral("label"));
    m_viewMode = new HLTimeDataViewModeBox(this);
    m_viewMode->setObjectName(QStringLiteral("viewMode"));
    form->addRow(m_modeLabel, m_viewMode);

    m_interpolLabel = new QLabel(this);
    m_interpolLabel->setObjectName(QStringLiteral("interpolLbl"));
    // The check box sits in a widget of its own so that init() can take the whole field out of the
    // form as one piece; the spacer keeps the box at the left.
    m_interpolRow = new QWidget(this);
    m_interpolRow->setObjectName(QStringLiteral("interpolBaseWidget"));
    auto *interpolLayout = new QHBoxLayout(m_interpolRow);
    interpolLayout->setObjectName(QStringLiteral("horizontalLayout"));
    interpolLayout->setContentsMargins(0, 0, 0, 0);
    m_interpol = new QCheckBox(m_interpolRow);
    m_interpol->setObjectName(QStringLiteral("interpol"));
    interpolLayout->addWidget(m_interpol);
    interpolLayout->addItem(new QSpacerItem(93, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_interpolLabel, m_interpolRow);

    m_refreshLabel = new QLabel(this);
    m_refreshLabel->setObjectName(QStringLiteral("label_2"));
    auto *refreshRow = new QWidget(this);
    refreshRow->setObjectName(QStringLiteral("widget"));
    auto *refreshLayout = new QHBoxLayout(refreshRow);
    refreshLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    refreshLayout->setContentsMargins(0, 0, 0, 0);
    m_refresh = new HLMultiUnitValueEdit(refreshRow);
    m_refresh->setObjectName(QStringLiteral("refreshInterval"));
    refreshLayout->addWidget(m_refresh);
    refreshLayout->addItem(new QSpacerItem(115, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_refreshLabel, refreshRow);
    // Has to come after the labels and the check box are made, because it writes to them.
    retranslateUi();
}

// May be called again for another config. The old connections are cut first, so that no slot runs
// twice for one change and none reacts while the controls are being set up.
void HLTimeDataPointViewConfigWidget::init(HLConfigTimeDataPointView *config, bool editEnabled)
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    editEnabledChanged(editEnabled);
    // The edit exchanges its value in seconds, as updateFromConfig() and
    // setRtRefreshIntervalValue() expect, while the user may pick milliseconds, seconds or
    // minutes. The units need the config's root, which is null without a config.
    m_refresh->setUnits(config ? config->root() : nullptr, &Acq::Units::Time::s(),
                        {&Acq::Units::Time::ms(), &Acq::Units::Time::s(), &Acq::Units::Time::minute()},
                        &Acq::Units::Time::ms());
    // isVisibleTo() also works before the editor is on screen, where isVisible() would be false.
    // Once the row is hidden it returns false, so a later init() doesn't take the row out twice.
    if (config && !config->interpolationAllowed() && m_interpolRow->isVisibleTo(this)) {
        auto *form = static_cast<QFormLayout *>(layout());
        m_interpolLabel->hide();
        m_interpolRow->hide();
        // removeRow() deletes the widgets still in a row. Taking these two out first keeps them
        // alive as hidden children, which updateFromConfig() and retranslateUi() go on using.
        form->removeWidget(m_interpolLabel);
        form->removeWidget(m_interpolRow);
        // The emptied row goes too.
        for (int row = 0; row < form->rowCount(); ++row) {
            // removeWidget() leaves an empty row behind, recognised by having neither label nor
            // field. The loop stops after removing it, as the row numbers have shifted.
            if (!form->itemAt(row, QFormLayout::LabelRole) && !form->itemAt(row, QFormLayout::FieldRole)) {
                form->removeRow(row);
                break;
            }
        }
    }
    // The handles are kept so that the next init() can cut exactly these connections.
    if (editEnabled)
        m_connections << connect(m_viewMode, &HLComboBox::currentItemChanged, this,
                                 &HLTimeDataPointViewConfigWidget::setDataViewMode)
                      << connect(m_interpol, &QCheckBox::stateChanged, this,
                                 &HLTimeDataPointViewConfigWidget::setInterpolMode)
                      << connect(m_refresh, &HLMultiUnitValueEdit::valueChangedFromUi, this,
                                 &HLTimeDataPointViewConfigWidget::setRtRefreshIntervalValue)
                      << connect(m_refresh, &HLMultiUnitValueEdit::unitChanged, this,
                                 &HLTimeDataPointViewConfigWidget::setRtRefreshIntervalUnit);
    uiUpdate();
}

// Without a config the controls keep what they show. The interval goes in as seconds, whatever its
// unit, and the unit is set separately.
void HLTimeDataPointViewConfigWidget::updateFromConfig()
{
    HLConfigTimeDataPointView *view = viewConfig();
    if (!view)
        return;
    m_viewMode->setCurrentDataViewMode(view->providerPlugin());
    m_interpol->setChecked(view->interpolationEnabled());
    m_refresh->setValue(view->rtRefreshInterval()->lenValue().toSecs());
    m_refresh->setUnit(view->rtRefreshInterval()->lenTimeUnit());
}

// Changes the state of the controls only; connecting them is left to init(). The refresh edit has
// separate read-only flags for its value and its unit, so both are set.
void HLTimeDataPointViewConfigWidget::editEnabledChanged(bool editable)
{
    m_viewMode->setEnabled(editable);
    m_interpol->setEnabled(editable);
    m_refresh->setReadOnly(!editable);
    m_refresh->setUnitReadOnly(!editable);
}

void HLTimeDataPointViewConfigWidget::retranslateUi()
{
    m_modeLabel->setText(tr("Value view mode"));
    m_interpolLabel->setText(tr("Linear interpolation"));
    m_refreshLabel->setText(tr("Refresh Interval"));
    // The label in the form's left column already names the option.
    m_interpol->setText(QString());
}

void HLTimeDataPointViewConfigWidget::setDataViewMode()
{
    HLConfigTimeDataPointView *view = viewConfig();
    const HLTimeDataProviderPlugin *mode = m_viewMode->currentDataViewMode();
    // The order counts: the view is read only after modifyAllowed() has agreed. The edit takes
    // both modes by reference, so neither may be null.
    if (!modifyAllowed() || !mode || !view->providerPlugin())
        return;
    submitEdit(HLTimeDataPointViewConfigOpSetDataViewMode(*view->providerPlugin(), *mode));
    // Loads the controls from the config again, so they show what it holds after the edit.
    uiUpdate();
}

void HLTimeDataPointViewConfigWidget::setInterpolMode()
{
    if (!modifyAllowed())
        return;
    // The box has already changed when this slot runs, so the old state comes from the config.
    submitEdit(
        HLTimeDataPointViewConfigOpSetInterpolEnabled(viewConfig()->interpolationEnabled(), m_interpol->isChecked()));
    uiUpdate();
}

// The edit keeps the typed value: a refresh now would move the cursor while the user types.
void HLTimeDataPointViewConfigWidget::setRtRefreshIntervalValue()
{
    if (!modifyAllowed())
        return;
    HLConfigTimeOptionalLen *interval = viewConfig()->rtRefreshInterval();
    // Both lengths are described in the interval's present unit: going from 0.5 s to 0.25 s in a
    // unit with multiplier 0.001 reads "from 500 to 250".
    submitEdit(HLTimeDataPointViewConfigOpSetRefreshIntervalValue(
        interval->lenValue(), HLRelTime::fromSecs(m_refresh->value()), interval->lenTimeUnit()));
}

// A null unit means there is nothing to refer to, so no edit is made.
void HLTimeDataPointViewConfigWidget::setRtRefreshIntervalUnit()
{
    const Acq::Unit *unit = m_refresh->unit();
    if (!modifyAllowed() || !unit)
        return;
    submitEdit(
        HLTimeDataPointViewConfigOpSetRefreshIntervalUnit(viewConfig()->rtRefreshInterval()->lenTimeUnit(), *unit));
}
