/*
 * Shows a numerical indicators panel in an editor with three tabs: the channel table, the general
 * settings and the appearance, which has three sub-tabs of its own. The channel table turns an
 * edited cell into an operation, and the channels page runs it through the modification tracker in
 * execute(). The other pages submit embedded edits, which pass through the edit hosts from the
 * inner editor to the page around it; a host adds a key prefix, finds the part of the
 * configuration concerned and can bring its page to the front. Child widgets are built in the
 * constructors, and init() then binds them to a configuration, possibly a null one. Tabs are
 * addressed by their enum values, so the order in which they are added matters.
 */
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigwidget.h"

#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/appear/hltextvalueindicatorappearconfigwidget.h"
#include "hl/dataview/appear/hltitleconfigwidget.h"
#include "hl/dataview/appear/hlvisgroupappearconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigop.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"
#include "hl/widgets/delegates/hltabletimeintervaldelegate.h"
#include "hl/widgets/delegates/spinboxdelegate.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The table columns are not QObjects and have no tr(), so they translate in the model's context.
// The QT_TRANSLATE_NOOP marks must name the same context.
QString modelText(const char *text)
{
    return QCoreApplication::translate("HLVisNumIndicatorsChannelsConfigModel", text);
}

// The interpolation column uses this one text as cell value, as choice and for the comparison when
// an edit comes back, so all three have to go through this function.
QString linearText()
{
    return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Linear"));
}

QString offText()
{
    return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Off"));
}

// A column of the indicators table: the row as the panel's indicator; an edit (edit role only) is the
// indicator's operation, run by the page.
class IndicatorParam : public HLChannelsMappedConfigModelParam
{
public:
    explicit IndicatorParam(HLVisNumIndicatorsChannelsConfigModel::Execute execute)
        : m_execute(std::move(execute))
    {}
    // An item that is not an indicator of this panel type gives an empty cell, so configValue() in
    // the subclasses gets a non-null config.
    QVariant value(HLConfigChannelMapped *item, int role) const final
    {
        auto *config = qobject_cast<HLVisNumIndicatorsChannelConfig *>(item);
        return config ? configValue(config, role) : QVariant();
    }
    // Does not write to the configuration itself. It has the subclass build an operation and runs
    // it through the page, so the change lands in the undo history. The result is false for
    // another role, for an indicator without a channel, for a value the subclass rejects and when
    // the page refuses the operation.
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) final
    {
        auto *config = qobject_cast<HLVisNumIndicatorsChannelConfig *>(item);
        if (role != Qt::EditRole || !config || !config->hasChannel())
            return false;
        HLConfigModificationOp *op = makeOp(config, val);
        // Ownership of the operation passes on with the call: the page's execute() takes it even
        // when it refuses to run it, so nothing is deleted here.
        return op && m_execute(op);
    }

protected:
    virtual QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const = 0;
    // The edit of val, or null for none.
    virtual HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const = 0;

private:
    // Leads back to the execute() of the page that owns the model, where the right to edit is
    // checked.
    HLVisNumIndicatorsChannelsConfigModel::Execute m_execute;
};

class ChannelNameParam final : public HLChannelsMappedConfigModelParamChannelName
{
public:
    int defaultWidth() const override { return 200; }
};

class CustomNameParam final : public IndicatorParam
{
public:
    using IndicatorParam::IndicatorParam;
    QString name() const override { return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Custom name")); }
    int defaultWidth() const override { return 150; }

protected:
    QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(config->customName()) : QVariant();
    }
    // Accepts any text, the empty one included. An unchanged name still makes an operation, whose
    // hasEffect() is then false.
    HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const override
    {
        return new HLVisNumIndicatorsConfigOpChangeChCustomName(config, val.toString());
    }
};

// "Row" or "Column": the cell counted from 1, a spin box of 1 to 100.
class CellParam final : public IndicatorParam
{
public:
    // One class serves both axes; row decides which coordinate is shown, which title is used and
    // which operation an edit makes.
    CellParam(HLVisNumIndicatorsChannelsConfigModel::Execute execute, bool row)
        : IndicatorParam(std::move(execute))
        , m_row(row)
    {}
    QString name() const override
    {
        return m_row ? modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Row"))
                     : modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Column"));
    }
    int defaultWidth() const override { return 60; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new SpinBoxDelegate(parent); }

protected:
    QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const override
    {
        const HLConfigCellPosition &cell = config->cellPosition();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The cell counts from 0 in the configuration, so row 0 is shown and edited as 1.
            // makeOp() takes the 1 off again.
            return (m_row ? cell.row() : cell.column()) + 1;
        // The spin box delegate gets its settings from the cell through these roles. The limits 1
        // and 100 are repeated in makeOp(), so they must be changed in both places.
        case Qt::UserRole + 1:
            return 1;
        case Qt::UserRole + 2:
            return 100;
        case Qt::UserRole + 3:
            return 1;
        default:
            return QVariant();
        }
    }
    HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const override
    {
        bool ok = false;
        // Checks the value independently of what the spin box allows: text that is no number, 0
        // and 101 give no operation, while 3 is stored as 2.
        const int v = val.toInt(&ok);
        if (!ok || v < 1 || v > 100)
            return nullptr;
        if (m_row)
            return new HLVisNumIndicatorsConfigOpSetChRow(config, v - 1);
        return new HLVisNumIndicatorsConfigOpSetChColumn(config, v - 1);
    }

private:
    bool m_row;
};

// Works with the providers' display names, since the combo box hands back a text; makeOp() finds
// the provider belonging to it.
class ViewModeParam final : public IndicatorParam
{
public:
    using IndicatorParam::IndicatorParam;
    QString name() const override
    {
        return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Value view mode"));
    }
    int defaultWidth() const override { return 170; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new ComboBoxEditorDelegate(parent); }

protected:
    QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // No provider shows as an empty text instead of being dereferenced.
            const HLTimeDataProviderPlugin *plugin = config->pointView()->providerPlugin();
            return plugin ? plugin->displayName() : QString();
        }
        // The choices for the combo box. They come from the same list that makeOp() searches, so a
        // name picked here is found there.
        if (role == Qt::UserRole) {
            QStringList names;
            for (const HLTimeDataProviderPlugin *plugin : HLConfigTimeDataPointView::allowedPlugins())
                names << plugin->displayName();
            return names;
        }
        return QVariant();
    }
    HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const override
    {
        // The first provider with the chosen name wins, so display names should differ within the
        // list. A text that matches none gives no operation, and the cell keeps its value.
        for (const HLTimeDataProviderPlugin *plugin : HLConfigTimeDataPointView::allowedPlugins())
            if (plugin->displayName() == val.toString())
                return new HLVisNumIndicatorsConfigOpSetDataViewMode(config, plugin);
        return nullptr;
    }
};

// Presents a yes/no setting as two texts in a combo box, and turns the chosen text back into a
// bool.
class InterpolationParam final : public IndicatorParam
{
public:
    using IndicatorParam::IndicatorParam;
    QString name() const override
    {
        return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Interpolation"));
    }
    int defaultWidth() const override { return 100; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new ComboBoxEditorDelegate(parent); }

protected:
    QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return config->pointView()->interpolationEnabled() ? linearText() : offText();
        if (role == Qt::UserRole)
            return QStringList{offText(), linearText()};
        return QVariant();
    }
    HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const override
    {
        // No text is refused here, unlike in the view mode column: the linear text switches
        // interpolation on and anything else switches it off.
        return new HLVisNumIndicatorsConfigOpSetInterpolationEnabled(config, val.toString() == linearText());
    }
};

// Shows the interval as text but edits it as a structure of time and unit, so a change of the unit
// alone also reaches the operation.
class RefreshParam final : public IndicatorParam
{
public:
    using IndicatorParam::IndicatorParam;
    QString name() const override
    {
        return modelText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigModel", "Refresh Interval"));
    }
    int defaultWidth() const override { return 130; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new HLTableTimeIntervalDelegate(parent);
    }

protected:
    QVariant configValue(HLVisNumIndicatorsChannelConfig *config, int role) const override
    {
        HLConfigTimeOptionalLen *len = config->pointView()->rtRefreshInterval();
        const Acq::Unit &unit = len->lenTimeUnit();
        switch (role) {
        case Qt::DisplayRole: {
            // 1e11 steps make a second. A count of 50000000000 in a unit with multiplier 0.001 is
            // shown as "500.000" and the unit's name. Three decimals can hide a short interval:
            // 0.01 s with multiplier 60 reads "0.000", while the stored count is unaffected.
            const double secs = double(len->lenValue().fractCnt()) / 1e11;
            // A zero multiplier counts as 1, so the number is then simply in seconds.
            const double perUnit = unit.multiplier() != 0.0 ? unit.multiplier() : 1.0;
            return QStringLiteral("%1 %2").arg(QString::number(secs / perUnit, 'f', 3), unit.name());
        }
        case Qt::EditRole: {
            // The delegate's editor works on this structure and makeOp() expects the same type
            // back. It carries the exact count, not the rounded text of the display role, so
            // opening the editor loses no precision. The unit goes by address and stays owned by
            // others.
            HLTableTimeIntervalDelegate::Data data;
            data.config = config->root();
            data.time = len->lenValue();
            data.unit = &unit;
            return QVariant::fromValue(data);
        }
        // 3600 and 0.01 are the limits in seconds that makeOp() checks as counts, so a change here
        // needs the same change there.
        case Qt::UserRole + 3:
            return 3600.0;
        case Qt::UserRole + 4:
            return 0.01;
        // The units offered are addresses of the library's own unit objects. An operation keeps
        // such an address in the undo history, so entries added here must live as long.
        case Qt::UserRole + 5:
            return QVariant::fromValue(QList<const Acq::Unit *>{&Acq::Units::Time::ms(), &Acq::Units::Time::s(),
                                                                &Acq::Units::Time::minute()});
        default:
            return QVariant();
        }
    }
    HLConfigModificationOp *makeOp(HLVisNumIndicatorsChannelConfig *config, const QVariant &val) const override
    {
        // A value of another type, such as a plain text, is refused rather than interpreted.
        if (!val.canConvert<HLTableTimeIntervalDelegate::Data>())
            return nullptr;
        const auto data = val.value<HLTableTimeIntervalDelegate::Data>();
        // The limits below are in steps of 1/100000000000 s: 0.01 s is 1000000000 and 3600 s is
        // 360000000000000. Both ends are allowed, and an invalid time is refused.
        const qint64 ticks = data.time.fractCnt();
        // 10 ms to 3600 s.
        if (!data.time.isValid() || ticks < 1000000000LL || ticks > 360000000000000LL)
            return nullptr;
        // Without a unit the interval is stored in seconds, because the operation needs a
        // reference to a real unit.
        return new HLVisNumIndicatorsConfigOpSetRtRefreshInterval(config, data.time,
                                                                  data.unit ? *data.unit : Acq::Units::Time::s());
    }
};

// Group and key name the place where the table's state is kept between sessions. Saving and
// restoring both use them, and after a rename a state saved earlier is no longer found.
QString channelsGroup()
{
    return QStringLiteral("HLVisNumIndicatorsChannelsConfigWidget");
}

QString channelsViewKey()
{
    return QStringLiteral("ChannelsView");
}

// The sub-page of the appearance, shown.
std::function<QWidget *(QWidget &)> appearPage(HLVisNumIndicatorsAppearConfigWidget::Page page)
{
    // The cast is unchecked: the function may be given only to a host that belongs to an
    // HLVisNumIndicatorsAppearConfigWidget. The lambda holds the page by value and returns the
    // editor that showPage() has just brought up.
    return [page](QWidget &w) { return static_cast<HLVisNumIndicatorsAppearConfigWidget &>(w).showPage(page); };
}
} // namespace

// HLVisNumIndicatorsGenConfigWidget

HLVisNumIndicatorsGenConfigWidget::HLVisNumIndicatorsGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_titleHost(
          // The title editor names the title itself ("%1 title").
          this, QStringLiteral("title_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorsConfig &panel, AcqError &) { return panel.title(); },
          [](QWidget &w) -> QWidget * { return static_cast<HLVisNumIndicatorsGenConfigWidget &>(w).titleEditor(); })
{
    setObjectName(QStringLiteral("HLVisNumIndicatorsGenConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    // The title host is created before this editor. That works because its last function asks for
    // titleEditor() when it is called and not when it is built.
    m_title = new HLTitleConfigWidget(this);
    m_title->setObjectName(QStringLiteral("title"));
    form->addRow(m_titleLabel, m_title);
    // The label has been created without text, which is set here.
    retranslateUi();
}

HLVisNumIndicatorsGenConfigWidget::~HLVisNumIndicatorsGenConfigWidget() = default;

// May be called with a null config, which passes a null title on to the title editor. Edits of the
// title then go through m_titleHost, which resolves the title from the panel and puts "title_" in
// front of the key.
void HLVisNumIndicatorsGenConfigWidget::init(HLVisNumIndicatorsConfig *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_title->init(config ? config->title() : nullptr, editEnabled);
    m_title->setEditHost(&m_titleHost);
}

void HLVisNumIndicatorsGenConfigWidget::retranslateUi()
{
    m_titleLabel->setText(tr("Title"));
}

// HLVisNumIndicatorsPanelAppearConfigWidget

HLVisNumIndicatorsPanelAppearConfigWidget::HLVisNumIndicatorsPanelAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_alignHost(
          this, QStringLiteral("align_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorsPanelAppearConfig &panel, AcqError &) { return panel.alignment(); },
          [](QWidget &w) -> QWidget * {
              return static_cast<HLVisNumIndicatorsPanelAppearConfigWidget &>(w).alignmentEditor();
          })
    , m_groupHost(
          this, QStringLiteral("group_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorsPanelAppearConfig &panel, AcqError &) { return panel.groupAppear(); },
          [](QWidget &w) -> QWidget * {
              return static_cast<HLVisNumIndicatorsPanelAppearConfigWidget &>(w).groupEditor();
          })
{
    setObjectName(QStringLiteral("HLVisNumIndicatorsPanelAppearConfigWidget"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_group = new HLVisGroupAppearConfigWidget(this);
    m_group->setObjectName(QStringLiteral("visGroup"));
    m_group->setMaximumWidth(500);
    grid->addWidget(m_group, 0, 0);
    // The expanding spacers below and to the right take up the spare room, so the two boxes,
    // limited to a width of 500, stay in the top left corner.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    m_alignGroup = new QGroupBox(this);
    m_alignGroup->setObjectName(QStringLiteral("alignGroup"));
    m_alignGroup->setMaximumWidth(500);
    auto *alignLayout = new QVBoxLayout(m_alignGroup);
    alignLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_align = new HLAlignmentConfigWidget(m_alignGroup);
    m_align->setObjectName(QStringLiteral("align"));
    alignLayout->addWidget(m_align);
    grid->addWidget(m_alignGroup, 0, 1, Qt::AlignTop);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    retranslateUi();
}

HLVisNumIndicatorsPanelAppearConfigWidget::~HLVisNumIndicatorsPanelAppearConfigWidget() = default;

// Both inner editors are bound to their part of the panel appearance, or to null without one.
// Their hosts carry the prefixes "align_" and "group_", so equal keys from the two editors stay
// distinct.
void HLVisNumIndicatorsPanelAppearConfigWidget::init(HLVisNumIndicatorsPanelAppearConfig *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_align->init(config ? config->alignment() : nullptr, editEnabled);
    m_align->setEditHost(&m_alignHost);
    m_group->init(config ? config->groupAppear() : nullptr, editEnabled);
    m_group->setEditHost(&m_groupHost);
}

void HLVisNumIndicatorsPanelAppearConfigWidget::retranslateUi()
{
    m_alignGroup->setTitle(tr("Panel alignment"));
}

// HLVisNumIndicatorsLabelAppearConfigWidget

HLVisNumIndicatorsLabelAppearConfigWidget::HLVisNumIndicatorsLabelAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textStyleHost(
          this, QStringLiteral("textstyle_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorsLabelAppearConfig &labels, AcqError &) { return labels.textStyle(); },
          [](QWidget &w) -> QWidget * {
              return static_cast<HLVisNumIndicatorsLabelAppearConfigWidget &>(w).textStyleEditor();
          })
{
    setObjectName(QStringLiteral("HLVisNumIndicatorsLabelAppearConfigWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto *formWidget = new QWidget(this);
    formWidget->setObjectName(QStringLiteral("formWidget"));
    formWidget->setMaximumWidth(500);
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    // The captions are made empty and are known by index only: 0 is the position, 1 the alignment
    // and 2 the text style. The addRow() calls below and retranslateUi() must keep to this order.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(formWidget);
        label->setObjectName(QStringLiteral("label_%1").arg(i + 1));
        m_labels << label;
    }
    m_position = new HLConfigAdjacentPosBox(formWidget);
    m_position->setObjectName(QStringLiteral("position"));
    m_alignment = new HLHorizontalAlignmentBox(formWidget);
    m_alignment->setObjectName(QStringLiteral("hAlignment"));
    m_textStyle = new HLTextStyleConfigWidget(formWidget);
    m_textStyle->setObjectName(QStringLiteral("textStyle"));
    form->addRow(m_labels.at(0), m_position);
    form->addRow(m_labels.at(1), m_alignment);
    form->addRow(m_labels.at(2), m_textStyle);
    outer->addWidget(formWidget);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLVisNumIndicatorsLabelAppearConfigWidget::~HLVisNumIndicatorsLabelAppearConfigWidget() = default;

// Drops the old connections before the new configuration goes in and makes them again at the very
// end. In between, a box that changes its value reaches no slot, so filling the page does not
// submit edits, and repeated calls do not connect a slot twice.
void HLVisNumIndicatorsLabelAppearConfigWidget::init(HLVisNumIndicatorsLabelAppearConfig *config, bool editEnabled)
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    // The handles are of no use after the disconnect; without clearing, the list would grow with
    // each call.
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    m_textStyle->init(config ? config->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_textStyleHost);
    m_position->setEnabled(editEnabled);
    m_alignment->setEnabled(editEnabled);
    // Without the right to edit, the boxes are disabled and also stay unconnected.
    if (editEnabled)
        m_connections << connect(m_position, &HLComboBox::currentItemChanged, this,
                                 &HLVisNumIndicatorsLabelAppearConfigWidget::setPosition)
                      << connect(m_alignment, &HLComboBox::currentItemChanged, this,
                                 &HLVisNumIndicatorsLabelAppearConfigWidget::setHorizontalAlignment);
}

// Gives the boxes the addresses of the configuration's own values, the same identity by which the
// label edits decide whether anything changes. Without a configuration the boxes keep what they
// show.
void HLVisNumIndicatorsLabelAppearConfigWidget::updateFromConfig()
{
    if (HLVisNumIndicatorsLabelAppearConfig *labels = editedValue()) {
        m_position->setValue(&labels->adjacentPosition());
        m_alignment->setValue(&labels->horizontalAlignment());
    }
}

void HLVisNumIndicatorsLabelAppearConfigWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Position"));
    m_labels.at(1)->setText(tr("Horizontal Alignment"));
    m_labels.at(2)->setText(tr("Text Style"));
}

// Runs on a change in the box and is dropped if editing is not allowed or the box holds no value.
void HLVisNumIndicatorsLabelAppearConfigWidget::setPosition()
{
    if (!modifyAllowed() || !m_position->value())
        return;
    // Both values are passed by reference and the edit keeps their addresses, so they must be the
    // shared position objects and not copies made here.
    submitEdit(HLVisNumIndicatorsLabelsOpSetPos(editedValue()->adjacentPosition(), *m_position->value()));
    // Refreshes the page whether or not the edit was accepted, as the result of submitEdit() is
    // not looked at.
    uiUpdate();
}

// Follows the same steps as setPosition(), for the alignment.
void HLVisNumIndicatorsLabelAppearConfigWidget::setHorizontalAlignment()
{
    if (!modifyAllowed() || !m_alignment->value())
        return;
    submitEdit(HLVisNumIndicatorsLabelsOpSetHAlign(editedValue()->horizontalAlignment(), *m_alignment->value()));
    uiUpdate();
}

// HLVisNumIndicatorsAppearConfigWidget

HLVisNumIndicatorsAppearConfigWidget::HLVisNumIndicatorsAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_panelHost(
          this, QStringLiteral("panel_"),
          [](const QString &name) { return HLVisNumIndicatorsAppearConfigWidget::tr("%1 panel").arg(name); },
          [](HLVisNumIndicatorsAppearConfig &appear, AcqError &) { return appear.panel(); }, appearPage(PanelPage))
    , m_labelsHost(
          this, QStringLiteral("labels_"),
          [](const QString &name) { return HLVisNumIndicatorsAppearConfigWidget::tr("%1 labels").arg(name); },
          [](HLVisNumIndicatorsAppearConfig &appear, AcqError &) { return appear.labels(); }, appearPage(LabelsPage))
    , m_indicatorsHost(
          this, QStringLiteral("indicators_"),
          [](const QString &name) { return HLVisNumIndicatorsAppearConfigWidget::tr("%1 indicators").arg(name); },
          [](HLVisNumIndicatorsAppearConfig &appear, AcqError &) { return appear.indicators(); },
          appearPage(IndicatorsPage))
{
    setObjectName(QStringLiteral("HLVisNumIndicatorsAppearConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
    // Puts a page on a tab widget of its own. The tab gets its object name here but no title;
    // retranslateUi() sets that.
    auto addPage = [this](const char *name, QWidget *page) {
        auto *tab = new QWidget(m_tabs);
        tab->setObjectName(QLatin1String(name));
        auto *tabLayout = new QVBoxLayout(tab);
        // The pages are created without a parent, and from here on they belong to the tab.
        page->setParent(tab);
        tabLayout->addWidget(page);
        m_tabs->addTab(tab, QString());
    };
    // The order of the three addPage() calls must match the Page enum, whose values are used as
    // tab indexes in showPage() and retranslateUi(). Swapping two calls would give tabs the wrong
    // titles and bring up the wrong page after an undo.
    m_panel = new HLVisNumIndicatorsPanelAppearConfigWidget;
    m_panel->setObjectName(QStringLiteral("panel"));
    addPage("tabPanel", m_panel);
    m_labels = new HLVisNumIndicatorsLabelAppearConfigWidget;
    m_labels->setObjectName(QStringLiteral("labels"));
    addPage("tabLabels", m_labels);
    m_indicators = new HLTextValueIndicatorAppearConfigWidget;
    m_indicators->setObjectName(QStringLiteral("indicators"));
    addPage("tabIndicators", m_indicators);
    // Applies until showPage() or restoreUiState() picks another tab.
    m_tabs->setCurrentIndex(IndicatorsPage);
    retranslateUi();
}

HLVisNumIndicatorsAppearConfigWidget::~HLVisNumIndicatorsAppearConfigWidget() = default;

// Splits the appearance among the three sub-pages, each with the host for its part; a null config
// passes null on to all of them. The hosts extend key and text: an edit under "labels" gets the
// prefix "labels_" and a name of the form "%1 labels".
void HLVisNumIndicatorsAppearConfigWidget::init(HLVisNumIndicatorsAppearConfig *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_panel->init(config ? config->panel() : nullptr, editEnabled);
    m_panel->setEditHost(&m_panelHost);
    m_labels->init(config ? config->labels() : nullptr, editEnabled);
    m_labels->setEditHost(&m_labelsHost);
    m_indicators->init(config ? config->indicators() : nullptr, editEnabled);
    m_indicators->setEditHost(&m_indicatorsHost);
}

// Switches the tab and returns the editor on it, so that a host can go on to the control inside.
// The hosts call it through appearPage().
QWidget *HLVisNumIndicatorsAppearConfigWidget::showPage(Page page)
{
    m_tabs->setCurrentIndex(page);
    switch (page) {
    case PanelPage:
        return m_panel;
    case LabelsPage:
        return m_labels;
    case IndicatorsPage:
        // Leaves the switch for the common return below, which also gives the function a result
        // for a value outside the enum.
        break;
    }
    return m_indicators;
}

// Called by the saveUiState() of the panel editor, which stores its own tab separately under
// another group name.
void HLVisNumIndicatorsAppearConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisNumIndicatorsAppearConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
}

void HLVisNumIndicatorsAppearConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisNumIndicatorsAppearConfigWidget"));
    // The last argument is the first tab, the panel page, and not the indicators page that the
    // constructor selects.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), 0);
}

void HLVisNumIndicatorsAppearConfigWidget::retranslateUi()
{
    m_tabs->setTabText(PanelPage, tr("Panel"));
    m_tabs->setTabText(LabelsPage, tr("Labels"));
    m_tabs->setTabText(IndicatorsPage, tr("Indicators"));
}

// HLVisNumIndicatorsChannelsConfigModel

HLVisNumIndicatorsChannelsConfigModel::HLVisNumIndicatorsChannelsConfigModel(Execute execute)
    : HLChannelsMappedConfigModel(nullptr)
{
    // The order of these calls is the order of the columns. Each editable column gets its own copy
    // of the callback. The model has no parent because the page holds it in a smart pointer, and a
    // parent would delete it a second time.
    addParam(new ChannelNameParam);
    addParam(new CustomNameParam(execute));
    addParam(new CellParam(execute, true));
    addParam(new CellParam(execute, false));
    addParam(new ViewModeParam(execute));
    addParam(new InterpolationParam(execute));
    addParam(new RefreshParam(execute));
}

HLVisNumIndicatorsChannelsConfigModel::~HLVisNumIndicatorsChannelsConfigModel() = default;

// HLVisNumIndicatorsChannelsConfigWidget

HLVisNumIndicatorsChannelsConfigWidget::HLVisNumIndicatorsChannelsConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_model(new HLVisNumIndicatorsChannelsConfigModel([this](HLConfigModificationOp *op) { return execute(op); }))
{
    // The model created above calls back into this page, so it must not outlive it; the page owns
    // it through m_model.
    setObjectName(QStringLiteral("HLVisNumIndicatorsChannelsConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    m_inputRef = new HLInputChannelRefConfigWidget(this);
    m_inputRef->setObjectName(QStringLiteral("inputRefCfg"));
    layout->addWidget(m_inputRef);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setAlternatingRowColors(true);
    // Single selection of whole rows is what lets selectedConfig() take the row of the first
    // selected index as the answer.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->setVisible(false);
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);

    // The two actions are created in any case, but are placed in a tool bar and connected only by
    // an init() that allows editing.
    m_add = new QAction(QIcon(QStringLiteral(":/hlicons/add.png")), QString(), this);
    m_add->setObjectName(QStringLiteral("actionAdd"));
    m_add->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_remove = new QAction(QIcon(QStringLiteral(":/hlicons/remove.png")), QString(), this);
    m_remove->setObjectName(QStringLiteral("actionRemove"));
    m_remove->setShortcut(QKeySequence(QStringLiteral("Del")));
    // Only while the focus is in the table or its tool bar: "Del" in a text field of the editor deletes text.
    m_add->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    retranslateUi();
}

// Saves the table's state even if nobody called saveUiState() before. The view still exists at
// this point, since QWidget's destructor deletes the children only after this body has run.
HLVisNumIndicatorsChannelsConfigWidget::~HLVisNumIndicatorsChannelsConfigWidget()
{
    saveUiState();
}

// Binds the page to the channels of a panel. The view is set up on each call, while the tool bar
// and the connections are made once, on the first call that allows editing.
void HLVisNumIndicatorsChannelsConfigWidget::init(HLVisNumIndicatorsChannelsConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    // The page passes itself along: a change made in the reference editor comes back through
    // execRefChange() and is run there as an operation.
    m_inputRef->setInputConfig(config ? config->input() : nullptr, this, editEnabled);
    if (config)
        m_model->setMappedConfig(config);
    else
        m_model->clearMappedConfig();
    // Model and view are both told, so that neither accepts an edit in a read-only editor.
    m_model->setReadOnly(!editEnabled);
    m_view->setParamsModel(m_model.get());
    m_view->addCopyAction();
    m_view->setReadOnly(!editEnabled);
    m_view->enableRowChangeSelect();
    // Comes after the model has been set, because the saved state concerns columns the view gets
    // from the model.
    restoreUiState();
    // m_toolBar also serves as the sign that the connections below exist; making them again would
    // run each slot twice per signal.
    if (!editEnabled || m_toolBar)
        return;
    m_toolBar = new HLSideToolBarCtl(m_group, m_view, Qt::AlignBottom);
    m_toolBar->addAction(m_add);
    m_toolBar->addAction(m_remove);
    connect(m_add, &QAction::triggered, this, &HLVisNumIndicatorsChannelsConfigWidget::addParameter);
    connect(m_remove, &QAction::triggered, this, &HLVisNumIndicatorsChannelsConfigWidget::removeParameter);
    // Whether an indicator may be removed depends on how many its channel has, so the actions are
    // checked again when rows come or go and not only when the selection changes.
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this,
            &HLVisNumIndicatorsChannelsConfigWidget::updateActionsState);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this,
            &HLVisNumIndicatorsChannelsConfigWidget::updateActionsState);
    connect(m_model.get(), &QAbstractItemModel::rowsMoved, this,
            &HLVisNumIndicatorsChannelsConfigWidget::updateActionsState);
    // Has to follow setParamsModel(), as a Qt view has no selection model until it has a model.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLVisNumIndicatorsChannelsConfigWidget::updateActionsState);
    updateActionsState();
}

// Takes ownership of change in any case. It is deleted on a refusal and otherwise moves into the
// operation. The result is false if the page has no channels, the change is null, the input is not
// the one shown here, no panel is found or the operation is refused.
bool HLVisNumIndicatorsChannelsConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    HLVisNumIndicatorsChannelsConfig *channels = channelsConfig();
    if (!channels || !owned || input != channels->input())
        return false;
    // The panel is reached as the QObject parent of the channel list; with another kind of parent
    // the result is null and nothing is run.
    auto *panel = qobject_cast<HLVisNumIndicatorsConfig *>(channels->parent());
    // release() is evaluated only when there is a panel, so without one the change is still
    // deleted by its unique_ptr.
    return panel && execute(new HLVisNumIndicatorsConfigOpChangeInputRef(panel, owned.release()));
}

HLVisNumIndicatorsChannelConfig *HLVisNumIndicatorsChannelsConfigWidget::selectedConfig() const
{
    // The view has no selection model as long as no model is set, and that counts as nothing
    // selected.
    const QModelIndexList selected = m_view->selectionModel() ? m_view->selectionModel()->selectedIndexes()
                                                              : QModelIndexList();
    HLVisNumIndicatorsChannelsConfig *channels = channelsConfig();
    if (selected.isEmpty() || !channels)
        return nullptr;
    // The row is used as an index into configs(), so the model must show the indicators in the
    // order of that list. The range check covers a moment when the two differ in length, for
    // example during signals about removed rows.
    const int row = selected.first().row();
    const QList<HLConfigChannelMapped *> &configs = channels->configs();
    return row >= 0 && row < configs.size() ? qobject_cast<HLVisNumIndicatorsChannelConfig *>(configs.at(row))
                                            : nullptr;
}

// Used by the finish tracker after undo and redo, and after an addition. A key that is no longer
// in the table clears the selection, while an empty key leaves it alone; the table gets the focus
// in all cases.
void HLVisNumIndicatorsChannelsConfigWidget::selectConfig(const HLConfigChannelMappedKey &key)
{
    if (!key.key().isEmpty()) {
        const int row = m_model->findChannelRow(key);
        if (row < 0)
            m_view->clearSelection();
        else
            m_view->selectRow(row);
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

// The gate for the edits of this page, from the table, the tool bar and the reference editor. It
// owns op from the first line, so a refused operation is deleted here and callers may pass a fresh
// one without looking after it.
bool HLVisNumIndicatorsChannelsConfigWidget::execute(HLConfigModificationOp *op)
{
    std::unique_ptr<HLConfigModificationOp> owned(op);
    if (!owned || !modifyAllowed())
        return false;
    // From here on the tracker has the operation and its result is the answer.
    return HLConfigModificationTracker::instance()->execute(owned.release());
}

// Adds another indicator for the channel of the selected row. Nothing happens without a selection
// or if the selected indicator has no channel.
void HLVisNumIndicatorsChannelsConfigWidget::addParameter()
{
    HLVisNumIndicatorsChannelConfig *selected = selectedConfig();
    if (!selected || !selected->hasChannel())
        return;
    // Read before the edit runs, because the selection may be different once the table has a new
    // row.
    HLConfigChannel *channel = selected->channel();
    if (!execute(new HLVisNumIndicatorsConfigOpChangeAddParameter(selected->owner(), channel)))
        return;
    // The first run shows no finish tracker: the new indicator is the channel's last.
    const QList<HLVisNumIndicatorsChannelConfig *> own = channelsConfig()->channelConfigs(channel);
    // Selects the new row by key, the same way the finish tracker does it after a redo.
    if (!own.isEmpty())
        selectConfig(own.last()->mappedKey());
}

void HLVisNumIndicatorsChannelsConfigWidget::removeParameter()
{
    // The number of indicators is not checked here. The rule that a channel keeps its last one
    // lives in updateActionsState(), which disables the action; a disabled QAction is not
    // triggered by its shortcut either.
    if (HLVisNumIndicatorsChannelConfig *selected = selectedConfig())
        execute(new HLVisNumIndicatorsConfigOpChangeRemoveParameter(selected));
}

void HLVisNumIndicatorsChannelsConfigWidget::updateActionsState()
{
    HLVisNumIndicatorsChannelConfig *selected = selectedConfig();
    HLVisNumIndicatorsChannelsConfig *channels = channelsConfig();
    m_add->setEnabled(selected != nullptr);
    // Only a surplus indicator can be removed: with two for a channel the action is enabled, and
    // after one is removed the count is 1 and it is disabled. An indicator without a channel
    // cannot be removed here.
    m_remove->setEnabled(selected && channels && selected->hasChannel() &&
                         channels->channelConfigs(selected->channel()).size() > 1);
}

void HLVisNumIndicatorsChannelsConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(channelsGroup());
    m_view->saveState(settings.settings(), channelsViewKey());
}

// Reads the same group and key that saveUiState() writes.
void HLVisNumIndicatorsChannelsConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(channelsGroup());
    m_view->restoreState(settings.settings(), channelsViewKey());
}

void HLVisNumIndicatorsChannelsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Display parameters"));
    for (QAction *action : {m_add, m_remove}) {
        action->setText(action == m_add ? tr("Add additional channel parameter")
                                        : tr("Remove additional channel parameter"));
        action->setToolTip(action->text());
    }
}

// HLVisNumIndicatorsConfigWidget

HLVisNumIndicatorsConfigWidget::HLVisNumIndicatorsConfigWidget(QWidget *parent, HLVisNumIndicatorsConfig *config,
                                                               bool editEnabled)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_genHost(
          this, QStringLiteral("ve_numinds_gen_"), [](HLVisNumIndicatorsConfig &c, AcqError &) { return &c; },
          [](HLVisNumIndicatorsConfigWidget &editor) -> QWidget * { return editor.showGeneralPage(); })
    , m_appearHost(
          this, QStringLiteral("ve_numinds_appear_"),
          [](HLVisNumIndicatorsConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisNumIndicatorsConfigWidget &editor) -> QWidget * { return editor.showAppearancePage(); })
{
    // Of the two hosts made above, the general one resolves to the panel itself and the appearance
    // one to its appearance. Both bring their tab to the front before returning the page, so an
    // undo shows where the change happened. The channels page has no host, as it runs operations
    // of its own.
    setObjectName(QStringLiteral("HLVisNumIndicatorsConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);

    // The tabs must be added in the order of ChannelsPage, GeneralPage and AppearancePage, because
    // these values are used as tab indexes further down.
    auto *tabChannels = new QWidget(m_tabs);
    tabChannels->setObjectName(QStringLiteral("tabChannels"));
    auto *channelsLayout = new QVBoxLayout(tabChannels);
    channelsLayout->setContentsMargins(0, 0, 0, 0);
    m_channels = new HLVisNumIndicatorsChannelsConfigWidget(tabChannels);
    m_channels->setObjectName(QStringLiteral("channels"));
    channelsLayout->addWidget(m_channels);
    m_tabs->addTab(tabChannels, QString());

    auto *tabGeneral = new QWidget(m_tabs);
    tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    auto *generalLayout = new QVBoxLayout(tabGeneral);
    m_general = new HLVisNumIndicatorsGenConfigWidget(tabGeneral);
    m_general->setObjectName(QStringLiteral("gen"));
    generalLayout->addWidget(m_general);
    generalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_tabs->addTab(tabGeneral, QString());

    auto *tabAppear = new QWidget(m_tabs);
    tabAppear->setObjectName(QStringLiteral("tabAppear"));
    auto *appearLayout = new QVBoxLayout(tabAppear);
    appearLayout->setContentsMargins(0, 0, 0, 0);
    // The appearance is the one page in a scroll area; with a resizable widget it fills the width
    // it is given instead of keeping its size hint.
    auto *scroll = new HLVScrollTransparentArea(tabAppear);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    // Created without a parent, since setWidget() below makes the scroll area its owner.
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_appear = new HLVisNumIndicatorsAppearConfigWidget(contents);
    m_appear->setObjectName(QStringLiteral("appear"));
    contentsLayout->addWidget(m_appear);
    scroll->setWidget(contents);
    appearLayout->addWidget(scroll);
    m_tabs->addTab(tabAppear, QString());

    // Binding starts only when all three pages exist. The channels page gets its part of the panel
    // directly, or null without a panel; the other two are bound through their hosts, which find
    // their part themselves.
    m_channels->init(config ? config->channels() : nullptr, editEnabled);
    m_genHost.init(m_general, editEnabled);
    m_appearHost.init(m_appear, editEnabled);
    // The tab shown if restoreUiState() is not called afterwards.
    m_tabs->setCurrentIndex(GeneralPage);
    retranslateUi();
}

HLVisNumIndicatorsConfigWidget::~HLVisNumIndicatorsConfigWidget() = default;

// The finish tracker of the channel edits calls this and then focuses the reference editor or a
// row on the page returned.
HLVisNumIndicatorsChannelsConfigWidget *HLVisNumIndicatorsConfigWidget::showChannelsPage()
{
    m_tabs->setCurrentIndex(ChannelsPage);
    return m_channels;
}

// Called by the general host, which needs the tab in front before it looks for the title editor
// inside the page.
HLVisNumIndicatorsGenConfigWidget *HLVisNumIndicatorsConfigWidget::showGeneralPage()
{
    m_tabs->setCurrentIndex(GeneralPage);
    return m_general;
}

// Called by the appearance host. It chooses the outer tab only; the sub-tab is chosen by the
// appearance page's own hosts.
HLVisNumIndicatorsAppearConfigWidget *HLVisNumIndicatorsConfigWidget::showAppearancePage()
{
    m_tabs->setCurrentIndex(AppearancePage);
    return m_appear;
}

// Also has the appearance and channels pages save their state, each under a group of its own. The
// general page has none to save.
void HLVisNumIndicatorsConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisNumIndicatorsConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
    m_appear->saveUiState();
    m_channels->saveUiState();
}

void HLVisNumIndicatorsConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisNumIndicatorsConfigWidget"));
    // The last argument is the first tab, the channels page, whereas the constructor opens the
    // general one.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), 0);
    m_appear->restoreUiState();
    m_channels->restoreUiState();
}

// The tabs were added without titles, so the constructor has to call this at its end.
void HLVisNumIndicatorsConfigWidget::retranslateUi()
{
    m_tabs->setTabText(ChannelsPage, tr("Channels"));
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(AppearancePage, tr("Appearance"));
}
