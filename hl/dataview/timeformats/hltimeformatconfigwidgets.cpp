/*
 * Offers the one setting of each of three time formats in a combo box: a date and time format, a
 * time unit or a relative time format. The boxes hold pointers to predefined choices, and these
 * pointers serve as identity throughout. A selection goes to the widget's setter, which runs an
 * undoable operation through the modification tracker when there is an operation provider and
 * writes to the parameters directly when there is none. Either way uiUpdate then brings the box
 * back in line with the parameters. hlRegisterTimeFormatEditors attaches a factory for each widget
 * to its plugin.
 */
#include "hl/dataview/timeformats/hltimeformatconfigwidgets.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The undoable change of the date and time format. The old choice is read in the constructor, so
// the operation has to be created before the parameters change. Both choices are kept as plain
// pointers and must outlive the operation.
class AbsDateTimeOpSetDatetimeFormat final : public HLTimeFormatConfigParamsOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatAbsDateTimeConfigWidget)
public:
    AbsDateTimeOpSetDatetimeFormat(const HLTimeFormatConfigOpProvider &provider,
                                   const HLTimeFormatAbsDateTimeConfig &params, const HLConfigStdAbsDateTimeFormat *to)
        : HLTimeFormatConfigParamsOp(provider, params)
        , m_old(params.dateTimeFormat())
        , m_new(to)
    {}
    QString description() const override
    {
        // A null choice appears as an empty name. The three texts go into one arg call, so a
        // percent sign and digit inside a name isn't taken for another placeholder.
        return tr("%1: datetime format change from '%2' to '%3'")
            .arg(provider().objectDescription(), m_old ? m_old->displayName() : QString(),
                 m_new ? m_new->displayName() : QString());
    }
    void execParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, m_new); }
    void undoParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, m_old); }

private:
    // Works on the parameters passed to it, not on those seen in the constructor. Parameters of
    // another type are left as they are, without an error.
    static void set(HLConfigTimeFormatParams &params, const HLConfigStdAbsDateTimeFormat *fmt)
    {
        if (auto *p = qobject_cast<HLTimeFormatAbsDateTimeConfig *>(&params))
            p->setDateTimeFormat(fmt);
    }

    const HLConfigStdAbsDateTimeFormat *m_old;
    const HLConfigStdAbsDateTimeFormat *m_new;
};

// The same change for the time unit. The unit comes by reference and its address is stored, so the
// caller must pass a lasting unit, such as an entry of timeUnits(), and not a temporary.
class IntervalsCountOpSetUnits final : public HLTimeFormatConfigParamsOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatIntervalsCountConfigWidget)
public:
    IntervalsCountOpSetUnits(const HLTimeFormatConfigOpProvider &provider,
                             const HLTimeFormatIntervalsCountConfig &params, const Acq::Unit &to)
        : HLTimeFormatConfigParamsOp(provider, params)
        , m_old(&params.timeUnit())
        , m_new(&to)
    {}
    QString description() const override
    {
        // No null test is needed, as both pointers were taken from references.
        return tr("%1: time units change from '%2' to '%3'")
            .arg(provider().objectDescription(), m_old->name(), m_new->name());
    }
    void execParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, *m_new); }
    void undoParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, *m_old); }

private:
    static void set(HLConfigTimeFormatParams &params, const Acq::Unit &unit)
    {
        if (auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(&params))
            p->setTimeUnit(unit);
    }

    const Acq::Unit *m_old;
    const Acq::Unit *m_new;
};

// The same change for the relative time format. The old format may be null, and undoing then sets
// null again.
class RelativeTimeOpSetStdFormat final : public HLTimeFormatConfigParamsOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTimeFormatRelativeTimeConfigWidget)
public:
    RelativeTimeOpSetStdFormat(const HLTimeFormatConfigOpProvider &provider,
                               const HLTimeFormatRelativeTimeConfig &params, const HLTimeFormatRelativeTimePredefFmt *to)
        : HLTimeFormatConfigParamsOp(provider, params)
        , m_old(params.timeFormat())
        , m_new(to)
    {}
    QString description() const override
    {
        return tr("%1: time format change from '%2' to '%3'")
            .arg(provider().objectDescription(), m_old ? m_old->displayName() : QString(),
                 m_new ? m_new->displayName() : QString());
    }
    void execParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, m_new); }
    void undoParams(HLConfig *, HLConfigTimeFormatParams &params, AcqError &) override { set(params, m_old); }

private:
    static void set(HLConfigTimeFormatParams &params, const HLTimeFormatRelativeTimePredefFmt *fmt)
    {
        if (auto *p = qobject_cast<HLTimeFormatRelativeTimeConfig *>(&params))
            p->setTimeFormat(fmt);
    }

    const HLTimeFormatRelativeTimePredefFmt *m_old;
    const HLTimeFormatRelativeTimePredefFmt *m_new;
};

// Selects the first item whose data is choice, else item 0.
template <class T> void selectChoice(HLComboBox *box, T choice)
{
    // Index 0 doubles as the fallback: a choice that isn't in the box, null for instance, shows
    // the first entry although the parameters hold something else.
    int index = 0;
    for (int i = 0; i < box->count(); ++i) {
        // Compares addresses, not contents: two choices with the same text are still different.
        if (box->itemData(i).value<T>() == choice) {
            index = i;
            break;
        }
    }
    box->setCurrentIndex(index);
}

// A label and the box in a form layout "formLayout" without margins.
QFormLayout *labelledBox(QLabel *label, HLComboBox *box)
{
    // Created without a parent; the widget it is installed on takes ownership of the form, and of
    // the label and the box with it.
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    label->setObjectName(QStringLiteral("label"));
    form->setWidget(0, QFormLayout::LabelRole, label);
    form->setWidget(0, QFormLayout::FieldRole, box);
    return form;
}

// A widget "widget" holding the form of label and box.
QWidget *formWidget(QWidget *parent, QLabel *label, HLComboBox *box)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("widget"));
    // Installing the layout makes the label and the box children of this inner widget, whatever
    // parent they were created with.
    widget->setLayout(labelledBox(label, box));
    return widget;
}

void registerChoiceTypes()
{
    // Runs once, on the first call. The widgets store these pointer types as item data and read
    // them back by type.
    static const bool registered = [] {
        qRegisterMetaType<const HLConfigStdAbsDateTimeFormat *>();
        qRegisterMetaType<const HLTimeFormatRelativeTimePredefFmt *>();
        qRegisterMetaType<const Acq::Unit *>();
        return true;
    }();
    Q_UNUSED(registered)
}
} // namespace

HLTimeFormatAbsDateTimeConfigWidget::HLTimeFormatAbsDateTimeConfigWidget(QWidget *parent,
                                                                         HLConfigTimeFormatParams *params,
                                                                         const HLTimeFormatConfigOpProvider *provider,
                                                                         bool editEnabled)
    : HLTimeFormatParamsWidget(parent, params, provider, editEnabled)
{
    // Comes before the first item is added, whose data is one of these pointer types.
    registerChoiceTypes();
    setObjectName(QStringLiteral("HLTimeFormatAbsDateTimeConfigWidget"));
    resize(152, 26);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_box = new HLComboBox(this);
    m_box->setObjectName(QStringLiteral("datetimeFmt"));
    layout->addWidget(formWidget(this, m_label, m_box));
    // The format pointer is the item's data; the setter and retranslateUi both work from it, so an
    // item without one would break them.
    for (const HLConfigStdAbsDateTimeFormat *fmt : HLTimeFormatAbsDateTimeConfig::dateTimeFormats())
        m_box->addItem(QIcon(), fmt->displayName(), QVariant::fromValue(fmt));
    retranslateUi();
    // Applied by hand, because a base class constructor can't reach this class's override.
    editEnabledChanged(isEditEnabled());
    uiUpdate();
    // Connected last: filling the box and selecting the current choice would otherwise call the
    // setter while the widget is being built.
    connect(m_box, &HLComboBox::currentItemChanged, this, &HLTimeFormatAbsDateTimeConfigWidget::setDateTimeFormat);
}

HLTimeFormatAbsDateTimeConfigWidget::~HLTimeFormatAbsDateTimeConfigWidget() = default;

void HLTimeFormatAbsDateTimeConfigWidget::updateFromConfig()
{
    // Parameters of another type, or null, leave the selection as it is.
    if (auto *p = qobject_cast<HLTimeFormatAbsDateTimeConfig *>(params()))
        selectChoice(m_box, p->dateTimeFormat());
}

void HLTimeFormatAbsDateTimeConfigWidget::editEnabledChanged(bool enabled)
{
    m_box->setEnabled(enabled);
}

// Replaces the texts in place, so the item data and the selection survive a change of language.
// The data is used without a null test, since the constructor gave each item a format.
void HLTimeFormatAbsDateTimeConfigWidget::retranslateUi()
{
    m_label->setText(tr("Format"));
    for (int i = 0; i < m_box->count(); ++i)
        m_box->setItemText(i, m_box->itemData(i).value<const HLConfigStdAbsDateTimeFormat *>()->displayName());
}

// Takes the user's choice from the box to the parameters. It stops when the parameters are of
// another type or may not be modified.
void HLTimeFormatAbsDateTimeConfigWidget::setDateTimeFormat()
{
    auto *p = qobject_cast<HLTimeFormatAbsDateTimeConfig *>(params());
    if (!p || !modifyAllowed())
        return;
    const auto *choice = m_box->currentData().value<const HLConfigStdAbsDateTimeFormat *>();
    // The equality test keeps a selection made by updateFromConfig from becoming an operation that
    // changes nothing, which would otherwise add an empty undo step.
    if (!choice || choice == p->dateTimeFormat())
        return;
    if (provider())
        HLConfigModificationTracker::instance()->execute(new AbsDateTimeOpSetDatetimeFormat(*provider(), *p, choice));
    else
        p->setDateTimeFormat(choice);
    // Shows the parameters again, the old choice when the operation failed.
    uiUpdate();
}

HLTimeFormatIntervalsCountConfigWidget::HLTimeFormatIntervalsCountConfigWidget(
    QWidget *parent, HLConfigTimeFormatParams *params, const HLTimeFormatConfigOpProvider *provider, bool editEnabled)
    : HLTimeFormatParamsWidget(parent, params, provider, editEnabled)
{
    registerChoiceTypes();
    setObjectName(QStringLiteral("HLTimeFormatIntervalsCountConfigWidget"));
    resize(138, 26);
    m_label = new QLabel(this);
    m_box = new HLComboBox(this);
    m_box->setObjectName(QStringLiteral("units"));
    // Here the form is the widget's own layout, without the inner widget that the other two
    // editors use.
    setLayout(labelledBox(m_label, m_box));
    // The items hold the addresses of the units in timeUnits(), the same addresses that
    // updateFromConfig looks for.
    for (const Acq::Unit *unit : HLTimeFormatIntervalsCountConfig::timeUnits())
        m_box->addItem(QIcon(), unit->name(), QVariant::fromValue(unit));
    retranslateUi();
    editEnabledChanged(isEditEnabled());
    // Needs the filled box: the current unit is searched among its items.
    uiUpdate();
    connect(m_box, &HLComboBox::currentItemChanged, this, &HLTimeFormatIntervalsCountConfigWidget::setTimeUnit);
}

HLTimeFormatIntervalsCountConfigWidget::~HLTimeFormatIntervalsCountConfigWidget() = default;

void HLTimeFormatIntervalsCountConfigWidget::updateFromConfig()
{
    // Matches the address of the unit, so an equal unit stored elsewhere would not be found and
    // the first entry would show.
    if (auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(params()))
        selectChoice(m_box, &p->timeUnit());
}

void HLTimeFormatIntervalsCountConfigWidget::editEnabledChanged(bool enabled)
{
    m_box->setEnabled(enabled);
}

// Names are read again from the units themselves; the order of the items, and with it the current
// index, stays.
void HLTimeFormatIntervalsCountConfigWidget::retranslateUi()
{
    m_label->setText(tr("Units"));
    for (int i = 0; i < m_box->count(); ++i)
        m_box->setItemText(i, m_box->itemData(i).value<const Acq::Unit *>()->name());
}

void HLTimeFormatIntervalsCountConfigWidget::setTimeUnit()
{
    auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(params());
    if (!p || !modifyAllowed())
        return;
    const auto *choice = m_box->currentData().value<const Acq::Unit *>();
    // Compares the chosen unit with the current one by address, as updateFromConfig does, so
    // picking the shown entry again has no effect.
    if (!choice || choice == &p->timeUnit())
        return;
    // With a provider the change goes through the tracker and can be undone; without one it is
    // written at once and leaves no operation behind.
    if (provider())
        HLConfigModificationTracker::instance()->execute(new IntervalsCountOpSetUnits(*provider(), *p, *choice));
    else
        p->setTimeUnit(*choice);
    // Reads the unit back from the parameters, so the box shows what was really stored even if the
    // operation did not take effect.
    uiUpdate();
}

HLTimeFormatRelativeTimeConfigWidget::HLTimeFormatRelativeTimeConfigWidget(QWidget *parent,
                                                                           HLConfigTimeFormatParams *params,
                                                                           const HLTimeFormatConfigOpProvider *provider,
                                                                           bool editEnabled)
    : HLTimeFormatParamsWidget(parent, params, provider, editEnabled)
{
    registerChoiceTypes();
    setObjectName(QStringLiteral("HLTimeFormatRelativeTimeConfigWidget"));
    resize(152, 26);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_box = new HLComboBox(this);
    m_box->setObjectName(QStringLiteral("fmt"));
    layout->addWidget(formWidget(this, m_label, m_box));
    // Items are added before retranslateUi and uiUpdate, which both go through them, and before
    // the connection, so that adding them doesn't count as a choice.
    for (const HLTimeFormatRelativeTimePredefFmt *fmt : HLTimeFormatRelativeTimePredefFmts::all())
        m_box->addItem(QIcon(), fmt->displayName(), QVariant::fromValue(fmt));
    retranslateUi();
    editEnabledChanged(isEditEnabled());
    uiUpdate();
    connect(m_box, &HLComboBox::currentItemChanged, this, &HLTimeFormatRelativeTimeConfigWidget::setTimeFormat);
}

HLTimeFormatRelativeTimeConfigWidget::~HLTimeFormatRelativeTimeConfigWidget() = default;

void HLTimeFormatRelativeTimeConfigWidget::updateFromConfig()
{
    // A null or unlisted format shows as the first entry; the parameters are not changed by this.
    if (auto *p = qobject_cast<HLTimeFormatRelativeTimeConfig *>(params()))
        selectChoice(m_box, p->timeFormat());
}

void HLTimeFormatRelativeTimeConfigWidget::editEnabledChanged(bool enabled)
{
    m_box->setEnabled(enabled);
}

// Relies on each item holding a format pointer, so items added later need one too.
void HLTimeFormatRelativeTimeConfigWidget::retranslateUi()
{
    m_label->setText(tr("Format"));
    for (int i = 0; i < m_box->count(); ++i)
        m_box->setItemText(i, m_box->itemData(i).value<const HLTimeFormatRelativeTimePredefFmt *>()->displayName());
}

void HLTimeFormatRelativeTimeConfigWidget::setTimeFormat()
{
    auto *p = qobject_cast<HLTimeFormatRelativeTimeConfig *>(params());
    if (!p || !modifyAllowed())
        return;
    const auto *choice = m_box->currentData().value<const HLTimeFormatRelativeTimePredefFmt *>();
    // Stops for an item without a format and for the format already in use; just a real change
    // goes on to the parameters.
    if (!choice || choice == p->timeFormat())
        return;
    if (provider())
        HLConfigModificationTracker::instance()->execute(new RelativeTimeOpSetStdFormat(*provider(), *p, choice));
    else
        p->setTimeFormat(choice);
    // Runs after both branches, so the selection ends on the format the parameters now hold.
    uiUpdate();
}

// Ties each editor to its plugin id. The factories capture nothing and get the parameters, the
// provider and the parent on each call, so one registration serves any number of editors.
void hlRegisterTimeFormatEditors()
{
    auto &family = HLPluginFamily<HLTimeFormatPlugin>::instance();
    family.attach<HLTimeFormatEditorHook>(
        HLTimeFormatPlugin::absDateTimeId(),
        [](HLConfigTimeFormatParams *params, const HLTimeFormatConfigOpProvider *provider, bool editEnabled,
           QWidget *parent) -> HLTimeFormatParamsWidget * {
            // The hook passes the parent last, while the widget's constructor takes it first.
            return new HLTimeFormatAbsDateTimeConfigWidget(parent, params, provider, editEnabled);
        });
    family.attach<HLTimeFormatEditorHook>(
        HLTimeFormatPlugin::intervalsCountId(),
        [](HLConfigTimeFormatParams *params, const HLTimeFormatConfigOpProvider *provider, bool editEnabled,
           QWidget *parent) -> HLTimeFormatParamsWidget * {
            // The id and the widget must belong together: with parameters of another type the
            // widget's casts give null, and it would neither show nor change a unit.
            return new HLTimeFormatIntervalsCountConfigWidget(parent, params, provider, editEnabled);
        });
    family.attach<HLTimeFormatEditorHook>(
        HLTimeFormatPlugin::relativeTimeId(),
        [](HLConfigTimeFormatParams *params, const HLTimeFormatConfigOpProvider *provider, bool editEnabled,
           QWidget *parent) -> HLTimeFormatParamsWidget * {
            // The lambda names the base class as its return type, so the three factories share one
            // signature although each creates a different widget.
            return new HLTimeFormatRelativeTimeConfigWidget(parent, params, provider, editEnabled);
        });
}
