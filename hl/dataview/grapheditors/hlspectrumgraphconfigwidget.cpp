/*
 * Builds the editor pages of a spectrum graph's configuration: channels, general, axes and
 * appearance. The channels table edits a channel's decibel zero value through an undoable
 * operation run by the modification tracker. The other pages are built empty and bound to their
 * part of the configuration by an init call, which on the general and axis pages also accepts
 * null. Their editors pass edits to hosts, and each host is given a name prefix, a function that
 * finds the edited part in its owner and one that brings up the editor for it. Tab order has to
 * match the page constants, which serve as tab indexes.
 */
#include "hl/dataview/grapheditors/hlspectrumgraphconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisedithelpers.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphtitleconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"
#include "hl/dataview/model/hlconfigappearvalues.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/delegates/doublespinboxdelegate.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Six significant digits in the default locale, for the texts of operations only: 0.12345678 reads
// as 0.123457, so two values that differ further down look alike in the description although the
// operation keeps them in full.
QString number(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// Null for a null channel as well as for one of another graph type, because qobject_cast passes
// null through; callers test the result once.
HLSpectrumGraphChannelConfig *spectrumChannel(HLConfigGraphChannel *channel)
{
    return qobject_cast<HLSpectrumGraphChannelConfig *>(channel);
}

// Narrows in two steps, mapped item to graph channel to spectrum channel; a failure at either step
// ends as null.
HLSpectrumGraphChannelConfig *spectrumChannel(HLConfigChannelMapped *item)
{
    return spectrumChannel(qobject_cast<HLConfigGraphChannel *>(item));
}

// The naming function for hosts whose part is described under its owner's name unchanged. The axes
// page passes functions that extend the name instead, such as "%1 value axis".
QString sameName(const QString &name)
{
    return name;
}

// A new editor of that object name in a group box of its own, added to into.
template <class Editor> Editor *grouped(QWidget *parent, const char *name, QVBoxLayout *into, QGroupBox *&group)
{
    // The group box is handed back through group without a title; the page's retranslateUi sets
    // that, so it must run after this call. Calls with the same layout stack the boxes in call
    // order.
    auto *editor = new Editor(parent);
    editor->setObjectName(QLatin1String(name));
    group = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(group);
    editor->setParent(group);
    layout->addWidget(editor);
    into->addWidget(group);
    return editor;
}

// The child editor of a page (Page), for the host's show; null on another page.
template <class Page, class Child> std::function<QWidget *(QWidget &)> childOf(Child *(Page::*child)() const)
{
    // Captures the getter, not the editor, and calls it when the host asks. That lets the pages
    // create their hosts in the initializer list, before the constructor body has created the
    // child editors.
    return [child](QWidget &page) -> QWidget * {
        auto *p = qobject_cast<Page *>(&page);
        return p ? (p->*child)() : nullptr;
    };
}

// The axis values format editor bound to format (null: none), its edits to host.
void bindFormat(HLDataDisplayFormatRealConfigWidget *editor, HLConfigDataDisplayFormatReal *format, bool editEnabled,
                HLEmbeddedEditHost<HLConfigDataDisplayFormatReal> *host)
{
    // The two branches keep a null format away from setConfig: rebinding a page to no axis clears
    // the editor. The host is set in either case.
    if (format)
        editor->setConfig(format, editEnabled);
    else
        editor->resetConfig();
    editor->setEditHost(host);
}

// "Decibel Scale Zero Value".
class ZeroDbValueParam final : public HLGraphChannelConfigModelParam
{
public:
    // Follows config down to its decibel scale at once and keeps only that pointer, so config and
    // its axes must not be null and the scale has to outlive this column.
    explicit ZeroDbValueParam(HLSpectrumGraphConfig *config)
        : m_dbScale(config->axes()->valueAxis()->dbScale())
    {
        // Leaves digit grouping out of the displayed text: with an English locale 12345.5 shows as
        // 12345.500000, not 12,345.500000.
        m_locale.setNumberOptions(m_locale.numberOptions() | QLocale::OmitGroupSeparator);
    }
    QString name() const override
    {
        // The translation context is written out, so the text is looked up under the model's name
        // rather than under this local class.
        return QCoreApplication::translate("HLSpectrumGraphChannelsConfigModel", "Decibel Scale Zero Value");
    }
    int defaultWidth() const override { return 160; }
    bool updateCellOnSet() const override { return true; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new DoubleSpinBoxDelegate(parent); }
    // The zero value plays no part while the scale is off or takes its zero from the signal
    // maximum. It depends on the graph's scale alone, hence the unused item: all rows switch
    // together.
    bool isInactive(HLConfigChannelMapped *) const override
    {
        return !m_dbScale->isEnabled() || m_dbScale->zeroType() == HLSpectrumGraphDbScaleZeroPointTypes::maxSignal();
    }
    // Never true together with isInactive. With the scale enabled, maxRange gives a read-only cell
    // and customValue an editable one; with the scale disabled the cell is inactive and this
    // returns false whatever the zero type.
    bool isReadOnly(HLConfigChannelMapped *item) const override
    {
        return !isInactive(item) && m_dbScale->zeroType() != HLSpectrumGraphDbScaleZeroPointTypes::customValue();
    }
    Qt::ItemFlags flags(HLConfigChannelMapped *item) const override
    {
        // Starts from the base flags and only takes editing away, so an inactive cell keeps
        // whatever else the base allows.
        Qt::ItemFlags f = HLGraphChannelConfigModelParam::flags(item);
        if (isInactive(item))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

protected:
    QVariant channelValue(HLConfigGraphChannel *channel, int role) const override
    {
        HLSpectrumGraphChannelConfig *ch = spectrumChannel(channel);
        if (!ch)
            return QVariant();
        // Null when no channel is attached. The roles below must allow for that: the limits then
        // come back as invalid variants and a range-based value as 0.
        const HLConfigChannelDataDescr *descr = ch->hasChannel() ? ch->channel()->dataDescr() : nullptr;
        switch (role) {
        case Qt::DisplayRole:
            // The display is rounded to six decimals while the edit role hands over the full
            // double: 0.12345678 shows as 0.123457, but editing starts from the unrounded value.
            return m_locale.toString(shown(ch, descr), 'f', 6);
        case Qt::EditRole:
            return shown(ch, descr);
        case Qt::UserRole + 1:
            return 6;
        case Qt::UserRole + 2:
            return 1.0;
        case Qt::UserRole + 3:
            // This role carries the upper limit and the next one the lower, both from the
            // channel's data description. They accompany the value for the cell's delegate;
            // setChannelValue does not check against them.
            return descr ? QVariant(descr->maxValue()) : QVariant();
        case Qt::UserRole + 4:
            return descr ? QVariant(descr->minValue()) : QVariant();
        default:
            return QVariant();
        }
    }
    bool setChannelValue(HLConfigGraphChannel *channel, const QVariant &val, int role) override
    {
        HLSpectrumGraphChannelConfig *ch = spectrumChannel(channel);
        bool ok = false;
        const double value = val.toDouble(&ok);
        // Checks the state again instead of relying on the flags, since a model can be written to
        // without an editor. The null test has to stand before the state tests, which receive ch.
        // Text that is no number, such as "abc", leaves ok false and changes nothing.
        if (role != Qt::EditRole || !ch || !ok || isInactive(ch) || isReadOnly(ch))
            return false;
        // The channel is not touched here: the operation writes the value, which makes the edit
        // undoable, and the tracker's result tells the view whether it went through.
        return HLConfigModificationTracker::instance()->execute(new HLSpectrumGraphConfigOpSetDbZeroValue(ch, value));
    }

private:
    double shown(const HLSpectrumGraphChannelConfig *ch, const HLConfigChannelDataDescr *descr) const
    {
        // In maxRange mode the reference is computed, not stored: a channel described as -10 to 10
        // shows 20. The stored value is left as it is and appears again once another zero type is
        // chosen.
        if (m_dbScale->zeroType() == HLSpectrumGraphDbScaleZeroPointTypes::maxRange())
            return descr ? descr->maxValue() - descr->minValue() : 0.0;
        return ch->dbZeroValue();
    }

    HLSpectrumGraphValueDbScaleConfig *m_dbScale;
    QLocale m_locale;
};
} // namespace

// HLSpectrumGraphConfigOpChangeInputRef

HLSpectrumGraphConfigOpChangeInputRef::HLSpectrumGraphConfigOpChangeInputRef(const HLSpectrumGraphConfig *config,
                                                                             HLChannelsRefChangeJson *change)
    : HLGraphConfigOpChangeInputRef(config, change, hlGraphInput<HLSpectrumGraphConfig>,
                                    "HLSpectrumGraphChannelsConfigWidget",
                                    QT_TRANSLATE_NOOP("HLSpectrumGraphChannelsConfigWidget",
                                                      "Change visual element '%1' channels reference config"))
{}

// HLSpectrumGraphChannelConfigOp

HLSpectrumGraphChannelConfigOp::HLSpectrumGraphChannelConfigOp(const HLSpectrumGraphChannelConfig *channel)
    : HLGraphChannelConfigOp(channel)
{}

// Narrows the channel for the derived operations, so they never see null. A channel that is
// missing or of another graph type is reported as an error instead of being passed over in
// silence.
void HLSpectrumGraphChannelConfigOp::execChannel(HLConfigDataviewVisualElement *, HLConfigGraphChannel *channel,
                                                 AcqError &err)
{
    if (HLSpectrumGraphChannelConfig *ch = spectrumChannel(channel))
        execSpectrumChannel(ch, err);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

// Mirrors execChannel, with the same error when the channel can no longer be resolved to a
// spectrum channel.
void HLSpectrumGraphChannelConfigOp::undoChannel(HLConfigDataviewVisualElement *, HLConfigGraphChannel *channel,
                                                 AcqError &err)
{
    if (HLSpectrumGraphChannelConfig *ch = spectrumChannel(channel))
        undoSpectrumChannel(ch, err);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

// HLSpectrumGraphConfigOpSetDbZeroValue

HLSpectrumGraphConfigOpSetDbZeroValue::HLSpectrumGraphConfigOpSetDbZeroValue(
    const HLSpectrumGraphChannelConfig *channel, double newValue)
    : HLSpectrumGraphChannelConfigOp(channel)
    , m_old(channel->dbZeroValue())
    , m_new(newValue)
{}

QString HLSpectrumGraphConfigOpSetDbZeroValue::description() const
{
    // The single arg call with four texts fills all places in one pass. Chained calls would search
    // the inserted names too, so an element called "Gain %2" would have part of its name replaced
    // by the channel's.
    return HLSpectrumGraphChannelsConfigWidget::tr(
               "Change visual element '%1' channel '%2' decibel zero level from %3 to %4")
        .arg(channelTracker().elementName(), channelName(), number(m_old), number(m_new));
}

bool HLSpectrumGraphConfigOpSetDbZeroValue::hasEffect() const
{
    // Uses the shared comparison for doubles rather than !=, so what counts as an unchanged value
    // is decided in one place.
    return !hlConfigAppearSameDouble(m_old, m_new);
}

void HLSpectrumGraphConfigOpSetDbZeroValue::execSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &)
{
    channel->setDbZeroValue(m_new);
}

// Writes back the value read from the channel in the constructor, so the operation has to be
// created before the channel is changed.
void HLSpectrumGraphConfigOpSetDbZeroValue::undoSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &)
{
    channel->setDbZeroValue(m_old);
}

// HLSpectrumGraphChannelsConfigModel

HLSpectrumGraphChannelsConfigModel::HLSpectrumGraphChannelsConfigModel(HLSpectrumGraphConfig *config)
{
    // Added before the configuration is set, so the column is there when rows arrive. Its position
    // has to agree with ColZeroDbValue, by which refreshZeroColumn addresses it.
    addParam(new ZeroDbValueParam(config));
    setConfig(config);
    // The decibel scale decides what the column shows and whether it edits.
    connect(config->axes()->valueAxis()->dbScale(), &HLStoredObject::modified, this,
            &HLSpectrumGraphChannelsConfigModel::refreshZeroColumn);
}

HLSpectrumGraphChannelsConfigModel::~HLSpectrumGraphChannelsConfigModel()
{
    // Done here and not left to a base destructor, where virtual calls would no longer reach the
    // overrides of this class.
    releaseRows();
}

// Watches each spectrum channel so that a change made elsewhere, an undo for instance, reaches the
// table. The unique connection keeps a channel that is added again from triggering the refresh
// twice.
void HLSpectrumGraphChannelsConfigModel::itemAdded(int row, HLConfigChannelMapped *item)
{
    HLGraphChannelConfigModel::itemAdded(row, item);
    if (HLSpectrumGraphChannelConfig *ch = spectrumChannel(item))
        connect(ch, &HLStoredObject::modified, this, &HLSpectrumGraphChannelsConfigModel::refreshZeroColumn,
                Qt::UniqueConnection);
}

void HLSpectrumGraphChannelsConfigModel::refreshZeroColumn()
{
    // Repaints the whole column, because a change of the scale concerns every row: with three rows
    // the range runs from row 0 to row 2. Without rows the last index would be row -1, hence the
    // test.
    if (rowCount() > 0)
        emit dataChanged(index(0, ColZeroDbValue), index(rowCount() - 1, ColZeroDbValue));
}

// HLSpectrumGraphChannelsConfigWidget

HLSpectrumGraphChannelsConfigWidget::HLSpectrumGraphChannelsConfigWidget(QWidget *parent,
                                                                         HLSpectrumGraphConfig *config,
                                                                         bool editEnabled)
    : HLGraphChannelsConfigWidget(parent, config, hlGraphInput<HLSpectrumGraphConfig>,
                                  new HLSpectrumGraphChannelsConfigModel(config),
                                  QStringLiteral("HLSpectrumGraphChannelsConfigWidget"), editEnabled)
{
    resize(379, 330);
}

HLConfigModificationOp *HLSpectrumGraphChannelsConfigWidget::inputRefOp(HLChannelsRefChangeJson *change) const
{
    // The cast relies on the constructor, which accepts nothing but a spectrum graph
    // configuration.
    return new HLSpectrumGraphConfigOpChangeInputRef(static_cast<HLSpectrumGraphConfig *>(config()), change);
}

// HLSpectrumGraphGenConfigWidget

HLSpectrumGraphGenConfigWidget::HLSpectrumGraphGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_titleHost(
          this, QStringLiteral("ve_spectrumgraph_title_"), sameName,
          [](HLSpectrumGraphConfig &c, AcqError &) { return c.title(); },
          childOf(&HLSpectrumGraphGenConfigWidget::titleEditor))
{
    setObjectName(QStringLiteral("HLSpectrumGraphGenConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_title = new HLGraphTitleConfigWidget(this);
    m_title->setObjectName(QStringLiteral("title"));
    form->addRow(m_titleLabel, m_title);
    layout->addLayout(form);
    // The expanding spacer takes up the spare height and keeps the title row at the top.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Comes last because it writes to the label created above.
    retranslateUi();
}

HLSpectrumGraphGenConfigWidget::~HLSpectrumGraphGenConfigWidget() = default;

// May be called with null, which empties the title editor. The host is attached to the editor
// here, so title edits have nowhere to go before the first init.
void HLSpectrumGraphGenConfigWidget::init(HLSpectrumGraphConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_title->init(config ? config->title() : nullptr, editEnabled);
    m_title->setSubOpExecutor(&m_titleHost);
}

void HLSpectrumGraphGenConfigWidget::retranslateUi()
{
    m_titleLabel->setText(tr("Title"));
}

// HLSpectrumGraphValueAxisConfigWidget

HLSpectrumGraphValueAxisConfigWidget::HLSpectrumGraphValueAxisConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_dbScaleHost(
          this, QStringLiteral("dbscale_"), sameName,
          [](HLSpectrumGraphValueAxisConfig &a, AcqError &) { return a.dbScale(); },
          childOf(&HLSpectrumGraphValueAxisConfigWidget::dbScaleEditor))
    , m_scaleHost(
          this, QStringLiteral("scale_"), sameName,
          [](HLSpectrumGraphValueAxisConfig &a, AcqError &) { return &a.scale(); },
          childOf(&HLSpectrumGraphValueAxisConfigWidget::scaleEditor))
    , m_formatHost(
          this, QStringLiteral("axis_vals_fmt_"), sameName,
          [](HLSpectrumGraphValueAxisConfig &a, AcqError &) { return a.axisValuesFormat(); },
          childOf(&HLSpectrumGraphValueAxisConfigWidget::axisValuesFormatEditor))
{
    setObjectName(QStringLiteral("HLSpectrumGraphValueAxisConfigWidget"));
    resize(514, 359);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // The three calls fix the order on the page from top to bottom, and each also fills the group
    // box member that retranslateUi needs.
    m_dbScale = grouped<HLSpectrumGraphValueDbScaleConfigWidget>(this, "dbScale", layout, m_dbScaleGroup);
    m_scale = grouped<HLGraphAxisScaleConfigWidget>(this, "scale", layout, m_scaleGroup);
    m_format = grouped<HLDataDisplayFormatRealConfigWidget>(this, "axisValsFmt", layout, m_formatGroup);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLSpectrumGraphValueAxisConfigWidget::~HLSpectrumGraphValueAxisConfigWidget() = default;

// Binds the page and then its three editors to parts of the same axis; each host finds its part
// again through the matching getter, so binding and host must name the same part. A null axis
// clears all three.
void HLSpectrumGraphValueAxisConfigWidget::init(HLSpectrumGraphValueAxisConfig *axis, bool editEnabled)
{
    setConfig(axis, editEnabled, false);
    m_dbScale->setConfig(axis ? axis->dbScale() : nullptr, editEnabled);
    m_dbScale->setEditHost(&m_dbScaleHost);
    // The scale is returned by reference, so its address may only be taken once the axis is known
    // not to be null.
    m_scale->init(axis ? &axis->scale() : nullptr, editEnabled);
    m_scale->setSubOpExecutor(&m_scaleHost);
    bindFormat(m_format, axis ? axis->axisValuesFormat() : nullptr, editEnabled, &m_formatHost);
}

void HLSpectrumGraphValueAxisConfigWidget::retranslateUi()
{
    m_dbScaleGroup->setTitle(tr("Decibel Scale"));
    m_scaleGroup->setTitle(tr("Scale"));
    m_formatGroup->setTitle(tr("Axis Values Format"));
}

// HLSpectrumGraphFreqAxisConfigWidget

HLSpectrumGraphFreqAxisConfigWidget::HLSpectrumGraphFreqAxisConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_scaleHost(
          this, QStringLiteral("scale_"), sameName,
          [](HLSpectrumGraphFreqAxisConfig &a, AcqError &) { return &a.scale(); },
          childOf(&HLSpectrumGraphFreqAxisConfigWidget::scaleEditor))
    , m_formatHost(
          this, QStringLiteral("axis_vals_fmt_"), sameName,
          [](HLSpectrumGraphFreqAxisConfig &a, AcqError &) { return a.axisValuesFormat(); },
          childOf(&HLSpectrumGraphFreqAxisConfigWidget::axisValuesFormatEditor))
{
    setObjectName(QStringLiteral("HLSpectrumGraphFreqAxisConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // Same scale and format editors as on the value axis page, with the same host prefixes, scale_
    // and axis_vals_fmt_. The two pages are told apart by the hosts of the axes page around them,
    // value_axis_ and freq_axis_.
    m_scale = grouped<HLGraphAxisScaleConfigWidget>(this, "scale", layout, m_scaleGroup);
    m_format = grouped<HLDataDisplayFormatRealConfigWidget>(this, "axisValsFmt", layout, m_formatGroup);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLSpectrumGraphFreqAxisConfigWidget::~HLSpectrumGraphFreqAxisConfigWidget() = default;

// Works as on the value axis page without the decibel part; null clears both editors.
void HLSpectrumGraphFreqAxisConfigWidget::init(HLSpectrumGraphFreqAxisConfig *axis, bool editEnabled)
{
    setConfig(axis, editEnabled, false);
    m_scale->init(axis ? &axis->scale() : nullptr, editEnabled);
    m_scale->setSubOpExecutor(&m_scaleHost);
    bindFormat(m_format, axis ? axis->axisValuesFormat() : nullptr, editEnabled, &m_formatHost);
}

void HLSpectrumGraphFreqAxisConfigWidget::retranslateUi()
{
    m_scaleGroup->setTitle(tr("Scale"));
    m_formatGroup->setTitle(tr("Axis Values Format"));
}

// HLSpectrumGraphAxesConfigWidget

HLSpectrumGraphAxesConfigWidget::HLSpectrumGraphAxesConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_tabs(new QTabWidget(this))
    , m_valueHost(
          this, QStringLiteral("value_axis_"),
          [](const QString &name) { return HLSpectrumGraphAxesConfigWidget::tr("%1 value axis").arg(name); },
          [](HLSpectrumGraphAxesConfig &a, AcqError &) { return a.valueAxis(); },
          [](QWidget &page) -> QWidget * {
              // Unlike childOf, this also has to bring the tab to the front, or the editor
              // returned would stay hidden behind the other axis. A page of another class gives
              // null and no tab is switched.
              auto *axes = qobject_cast<HLSpectrumGraphAxesConfigWidget *>(&page);
              if (!axes)
                  return nullptr;
              axes->tabs()->setCurrentIndex(ValueAxisPage);
              return axes->valueAxisPage();
          })
    , m_freqHost(
          this, QStringLiteral("freq_axis_"),
          [](const QString &name) { return HLSpectrumGraphAxesConfigWidget::tr("%1 frequency axis").arg(name); },
          [](HLSpectrumGraphAxesConfig &a, AcqError &) { return a.freqAxis(); },
          [](QWidget &page) -> QWidget * {
              // The same for the frequency axis. The page arrives as an argument and nothing is
              // captured, so the function holds no pointer to a particular widget.
              auto *axes = qobject_cast<HLSpectrumGraphAxesConfigWidget *>(&page);
              if (!axes)
                  return nullptr;
              axes->tabs()->setCurrentIndex(FreqAxisPage);
              return axes->freqAxisPage();
          })
{
    setObjectName(QStringLiteral("HLSpectrumGraphAxesConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
    m_value = new HLSpectrumGraphValueAxisConfigWidget(m_tabs);
    m_value->setObjectName(QStringLiteral("value"));
    // Tabs are added in the order of ValueAxisPage and FreqAxisPage, as those constants are used
    // as indexes both for the titles and for switching. The titles stay empty until retranslateUi.
    m_tabs->addTab(m_value, QString());
    m_freq = new HLSpectrumGraphFreqAxisConfigWidget(m_tabs);
    m_freq->setObjectName(QStringLiteral("freq"));
    m_tabs->addTab(m_freq, QString());
    retranslateUi();
}

HLSpectrumGraphAxesConfigWidget::~HLSpectrumGraphAxesConfigWidget() = default;

// Hands each axis to its page, or null to both when there are no axes. The inner pages attach
// their own editors' hosts; only the hosts of the two pages themselves are set here.
void HLSpectrumGraphAxesConfigWidget::init(HLSpectrumGraphAxesConfig *axes, bool editEnabled)
{
    setConfig(axes, editEnabled, false);
    m_value->init(axes ? axes->valueAxis() : nullptr, editEnabled);
    m_value->setEditHost(&m_valueHost);
    m_freq->init(axes ? axes->freqAxis() : nullptr, editEnabled);
    m_freq->setEditHost(&m_freqHost);
}

void HLSpectrumGraphAxesConfigWidget::saveUiState()
{
    // The key must stay equal to the one in restoreUiState, or the saved tab is not found again.
    HLVisEditHelpers::saveTab(m_tabs, QStringLiteral("HLSpectrumGraphAxesConfigWidget"));
}

void HLSpectrumGraphAxesConfigWidget::restoreUiState()
{
    HLVisEditHelpers::restoreTab(m_tabs, QStringLiteral("HLSpectrumGraphAxesConfigWidget"));
}

void HLSpectrumGraphAxesConfigWidget::retranslateUi()
{
    m_tabs->setTabText(ValueAxisPage, tr("Value Axis"));
    m_tabs->setTabText(FreqAxisPage, tr("Frequency Axis"));
}

// HLSpectrumGraphConfigWidget

HLSpectrumGraphConfigWidget::HLSpectrumGraphConfigWidget(QWidget *parent, HLSpectrumGraphConfig *config,
                                                         bool editEnabled)
    : HLGraphConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_genExecutor(
          this, QStringLiteral("ve_spectrumgraph_gen_"), [](HLSpectrumGraphConfig &c, AcqError &) { return &c; },
          [](HLSpectrumGraphConfigWidget &editor) { return editor.showPage(GeneralPage); })
    , m_axesExecutor(
          this, QStringLiteral("viselem_spgraph_axes_"),
          [](HLSpectrumGraphConfig &c, AcqError &) { return c.axes(); },
          [](HLSpectrumGraphConfigWidget &editor) { return editor.showPage(AxesPage); })
    , m_appearExecutor(
          this, QStringLiteral("viselem_spgraph_appear_"),
          [](HLSpectrumGraphConfig &c, AcqError &) { return c.appear(); },
          [](HLSpectrumGraphConfigWidget &editor) { return editor.showPage(AppearancePage); })
{
    setObjectName(QStringLiteral("HLSpectrumGraphConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
    // The channels page is the odd one out: it gets the configuration in its constructor and sends
    // its edits as operations of its own, so it has no executor. The other three pages start empty
    // and are filled by their executors below.
    m_channels = new HLSpectrumGraphChannelsConfigWidget(m_tabs, config, editEnabled);
    m_tabs->addTab(m_channels, QString());
    m_general = new HLSpectrumGraphGenConfigWidget(m_tabs);
    m_tabs->addTab(m_general, QString());
    m_axes = new HLSpectrumGraphAxesConfigWidget(m_tabs);
    m_tabs->addTab(m_axes, QString());
    m_appear = new HLGraphAppearConfigWidget(m_tabs);
    m_tabs->addTab(m_appear, QString());
    // Needs the pages created above. The general page edits the graph itself, so its executor's
    // target function returns the graph, while the other two return its axes and its appearance.
    m_genExecutor.init(m_general, editEnabled);
    m_axesExecutor.init(m_axes, editEnabled);
    m_appearExecutor.init(m_appear, editEnabled);
    retranslateUi();
}

HLSpectrumGraphConfigWidget::~HLSpectrumGraphConfigWidget()
{
    // The appearance editor goes with the tabs, after the host it points to.
    m_appear->setEditHost(nullptr);
}

// Brings the channels tab forward first, so the selected row is in view whichever page was open.
void HLSpectrumGraphConfigWidget::showChannel(const QString &channelKey)
{
    m_tabs->setCurrentIndex(ChannelsPage);
    m_channels->selectChannel(channelKey);
}

// Used by the executors to reveal the page an edit belongs to. Each page is added to the tabs
// directly, so the widget at that index is the page's editor itself and not a container around it.
QWidget *HLSpectrumGraphConfigWidget::showPage(Page page)
{
    m_tabs->setCurrentIndex(page);
    return m_tabs->widget(page);
}

// Saves the tab of this widget and passes the call on to the axes and appearance pages, which keep
// state of their own. Restoring has to cover the same pages and use the same key.
void HLSpectrumGraphConfigWidget::saveUiState()
{
    HLVisEditHelpers::saveTab(m_tabs, QStringLiteral("HLSpectrumGraphConfigWidget"));
    m_axes->saveUiState();
    m_appear->saveUiState();
}

void HLSpectrumGraphConfigWidget::restoreUiState()
{
    HLVisEditHelpers::restoreTab(m_tabs, QStringLiteral("HLSpectrumGraphConfigWidget"));
    m_axes->restoreUiState();
    m_appear->restoreUiState();
}

void HLSpectrumGraphConfigWidget::retranslateUi()
{
    // Titles are set by page constant, not by widget, so a tab inserted or moved in the
    // constructor needs the constants changed with it.
    m_tabs->setTabText(ChannelsPage, tr("Channels"));
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(AxesPage, tr("Axes"));
    m_tabs->setTabText(AppearancePage, tr("Appearance"));
}
