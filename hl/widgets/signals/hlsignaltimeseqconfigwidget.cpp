/*
 * Shows the steps of a time sequence as table rows and turns edits into submitted changes of the
 * configuration. A cell edit goes through its column's write function to the model's write(),
 * which looks up the step's index and submits a change for that index; adding and removing steps
 * submit directly from the widget. The rows are not touched by these calls: they follow the
 * signals of the configuration, which the model connects to in setStepsConfig(). Step signals are
 * cloned on the way to the dialog and on the way back, so a step never shares its signal object
 * with an editor.
 */
#include "hl/widgets/signals/hlsignaltimeseqconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/widgets/signals/hldacsyncsignaldelegate.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"

#include <QAction>
#include <QHash>

#include <memory>

namespace {

using Config = Acq::AnalogSignalTimeSeqConfig;
using Step = Config::Step;

// The step's signal shown as "<kind>: <summary>", edited in the signal dialog of the cell's delegate.
class HLSignalTimeSeqStepParamSignal final : public TableParameter<const Step *>
{
public:
    using Write = std::function<bool(const Step *step, const Acq::SignalConfig &signal)>;

    HLSignalTimeSeqStepParamSignal(HLConfig *root, const HLConfigChannel *channel,
                                   const HLConfigChannelDataDescr *valueDescr,
                                   const HLSignalPlugin::Family::List &plugins, Write write)
        : m_root(root)
        , m_channel(channel)
        , m_valueDescr(valueDescr)
        , m_plugins(plugins)
        , m_write(std::move(write))
    {}

    QString name() const override { return QCoreApplication::translate("HLSignalPointsModel", "Signal"); }
    int defaultWidth() const override { return 330; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new HLDacSyncSignalDelegate(parent, false);
    }
    QVariant value(const Step *step, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            // signalOf() allocates a new signal on each call and the caller owns it, so it is
            // freed here once the text is taken. A step without a matching plugin shows an empty
            // cell.
            const std::unique_ptr<HLConfigSignal> signal(signalOf(step));
            return signal ? QVariant(signal->displayText()) : QVariant();
        }
        if (role == Qt::EditRole) {
            HLDacSyncSignalDelegate::Params params;
            // The editor gets a copy, so a cancelled dialog leaves the step as it was. The pointer
            // may be null here.
            params.signal.reset(signalOf(step));
            params.channel = m_channel;
            params.dataDescr = m_valueDescr;
            params.plugins = m_plugins;
            return QVariant::fromValue(params);
        }
        return QVariant();
    }
    bool setValue(const Step *step, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || !v.canConvert<HLDacSyncSignalDelegate::Params>())
            return false;
        const HLDacSyncSignalDelegate::Params params = v.value<HLDacSyncSignalDelegate::Params>();
        // The order matters: both pointers are tested before the parameters are dereferenced. An
        // edit that brings no signal is refused and the step keeps its old one.
        return params.signal && params.signal->params() && m_write(step, *params.signal->params());
    }

private:
    // A new signal over a copy of the step's, or null when no kind serves it.
    HLConfigSignal *signalOf(const Step *step) const
    {
        // The lookup covers all of plugins(), not m_plugins, which is only handed to the delegate.
        // A step whose kind is not in m_plugins can therefore still be displayed.
        const HLSignalPlugin *plugin =
            step->signal ? HLSignalPlugin::pluginForType(HLSignalPlugin::plugins(), step->signal->type()) : nullptr;
        return plugin ? new HLConfigSignal(m_root, step->signal->clone(), plugin) : nullptr;
    }

    // The pointers are borrowed; the column deletes none of them, so they must stay valid as long
    // as it is in use.
    HLConfig *m_root;
    const HLConfigChannel *m_channel;
    const HLConfigChannelDataDescr *m_valueDescr;
    HLSignalPlugin::Family::List m_plugins;
    Write m_write;
};

} // namespace

HLSignalTimeSeqStepsModel::HLSignalTimeSeqStepsModel(HLSignalListSubmit<Config> submit, QObject *parent)
    : TableParamsModel(parent)
    , m_submit(std::move(submit))
{}

void HLSignalTimeSeqStepsModel::setStepsConfig(Config *config, const HLConfigChannel *channel,
                                               const HLConfigChannelDataDescr *valueDescr,
                                               const HLSignalPlugin::Family::List &plugins)
{
    beginResetModel();
    // Without this the former configuration would go on reporting its steps to a model that now
    // shows another one.
    if (m_config)
        disconnect(m_config, nullptr, this, nullptr);
    clearItems();
    qDeleteAll(params);
    params.clear();
    // The duration column was among the params just deleted; setTimeUnit() tests this pointer
    // before using it.
    m_duration = nullptr;
    m_config = config;
    if (config) {
        m_duration = new HLSignalTimeSeqStepParamDuration(
            QT_TRANSLATE_NOOP("HLSignalPointsModel", "Duration"), [](const Step *s) { return s->time; },
            [this](const Step *s, double ms) {
                return write(s, QStringLiteral("duration"), [ms](Config &c, int i) { c.setStepTime(i, ms); });
            },
            true);
        // A new column starts in milliseconds, so the unit chosen earlier has to be applied again
        // after each rebuild.
        m_duration->setUnit(*m_timeUnit);
        addParam(m_duration);
        HLConfig *root = channel ? channel->root() : nullptr;
        addParam(new HLSignalTimeSeqStepParamSignal(
            root, channel, valueDescr, plugins, [this](const Step *s, const Acq::SignalConfig &signal) {
                // The signal is only lent by the caller, so the change carries its own clone. The
                // pointer is shared because std::function needs a copyable closure, which a
                // captured unique_ptr would prevent.
                std::shared_ptr<const Acq::SignalConfig> copy(signal.clone());
                return write(s, QStringLiteral("signal"), [copy](Config &c, int i) { c.setStepSignal(i, copy.get()); });
            }));
        for (const Step *s : config->steps())
            items.append(s);
        connect(config, &Config::stepAppend, this, [this](Step *s, int) { onAppend(s); });
        connect(config, &Config::stepRemoved, this, [this](Step *s) { onRemoved(s); });
        // This signal names no step, so onMoved() compares the whole order instead of moving one
        // row.
        connect(config, &Config::stepsMoved, this, [this] { onMoved(); });
        connect(config, &Config::stepConfigChanged, this, [this](Step *s) {
            const int row = itemRow(s);
            if (row >= 0)
                rowChanged(row);
        });
        connect(config, &Config::stepListReconstructed, this, [this] { onReconstructed(); });
    }
    endResetModel();
}

void HLSignalTimeSeqStepsModel::setTimeUnit(const Acq::Unit &unit)
{
    m_timeUnit = &unit;
    if (m_duration)
        m_duration->setUnit(unit);
    // With no rows the last index would be -1, an invalid range to announce.
    if (!items.isEmpty() && !params.isEmpty())
        rowsChanged(0, items.size() - 1);
}

void HLSignalTimeSeqStepsModel::onAppend(const Step *step)
{
    // The row comes from the configuration, so a step inserted in the middle appears there too. A
    // step it no longer holds gives -1 and is ignored.
    const int row = m_config ? m_config->stepIndex(step) : -1;
    if (row >= 0)
        insertItem(row, step);
}

void HLSignalTimeSeqStepsModel::onRemoved(const Step *step)
{
    // The hint serves one removal and is cleared even when it proves wrong. It counts only if that
    // row really holds this step; otherwise the step is searched for.
    const int hint = m_removalHint;
    m_removalHint = -1;
    removeItemAt(hint >= 0 && hint < items.size() && items.at(hint) == step ? hint : itemRow(step));
}

void HLSignalTimeSeqStepsModel::onMoved()
{
    if (!m_config)
        return;
    QList<const Step *> order;
    for (const Step *s : m_config->steps())
        order.append(s);
    if (order.size() != items.size()) {
        onReconstructed();
        return;
    }
    // The same steps in a new order: rows move with their steps, so selections and editors stay on them. Old items
    // are only compared, never read: a step the list no longer holds may be gone.
    QHash<const Step *, int> newRow;
    for (int i = 0; i < order.size(); ++i)
        newRow.insert(order.at(i), i);
    for (const Step *s : qAsConst(items)) {
        if (!newRow.contains(s)) {
            onReconstructed();
            return;
        }
    }
    // Views may store persistent indexes in response to this signal, so the list of them is read
    // only afterwards.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // Example: steps A, B, C become C, A, B. An index on row 0 held A, whose new row is 1, so it
    // moves to row 1 in the same column.
    for (const QModelIndex &old : before)
        after << index(newRow.value(items.at(old.row())), old.column());
    // Replaced only after the mapping, which needs the old order to tell which step each index
    // stood on.
    items = order;
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void HLSignalTimeSeqStepsModel::onReconstructed()
{
    QList<const Step *> steps;
    if (m_config) {
        for (const Step *s : m_config->steps())
            steps.append(s);
    }
    resetItems(steps);
}

bool HLSignalTimeSeqStepsModel::write(const Step *step, const QString &key, std::function<void(Config &, int)> change)
{
    // The index is looked up at the moment of the edit, since rows may have moved since the editor
    // was opened. True means only that the change was submitted.
    const int index = m_config ? m_config->stepIndex(step) : -1;
    if (index < 0 || !m_submit)
        return false;
    m_submit(key, [index, change](Config &c) { change(c, index); });
    return true;
}

HLSignalTimeSeqConfigWidget::HLSignalTimeSeqConfigWidget(QWidget *parent, HLConfigSignal *signal,
                                                         const HLConfigChannel *channel,
                                                         const HLConfigChannelDataDescr *valueDescr, bool editEnabled)
    : HLSignalListConfigWidget(parent, signal, channel, editEnabled,
                               {QStringLiteral("HLSignalTimeSeqConfigWidget"), QStringLiteral("actionAddStep"),
                                QStringLiteral("actionRemoveStep"), QStringLiteral("stepsGroup"),
                                QStringLiteral("stepsView"),
                                QT_TRANSLATE_NOOP("HLSignalTimeSeqConfigWidget", "Add step"),
                                QT_TRANSLATE_NOOP("HLSignalTimeSeqConfigWidget", "Remove steps"),
                                QT_TRANSLATE_NOOP("HLSignalTimeSeqConfigWidget", "Steps")})
    , m_channel(channel)
    , m_valueDescr(valueDescr)
    , m_model(new HLSignalTimeSeqStepsModel(
          [this](const QString &key, std::function<void(Config &)> change) {
              submitChange<Config>(key, std::move(change));
          },
          this))
{
    // Set before the model is filled and handed to the view, so the table never starts out
    // editable in a read-only editor.
    m_model->readOnly = !editEnabled;
    m_model->setStepsConfig(paramsAs<Config>(), channel, valueDescr, HLSignalPlugin::analogPlugins());
    setModel(m_model);
    connect(addAction(), &QAction::triggered, this, &HLSignalTimeSeqConfigWidget::addNewStep);
    connect(removeAction(), &QAction::triggered, this, &HLSignalTimeSeqConfigWidget::removeSteps);
}

void HLSignalTimeSeqConfigWidget::addNewStep()
{
    if (!isEditEnabled() || !paramsAs<Config>())
        return;
    HLSignalConfigDialog dialog(this, QSharedPointer<HLConfigSignal>(), m_channel, m_valueDescr,
                                HLSignalPlugin::analogPlugins(), false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Even an accepted dialog may yield no signal or one without parameters; no step is added
    // then.
    const QSharedPointer<HLConfigSignal> signal = dialog.currentSignal();
    if (!signal || !signal->params())
        return;
    // The change owns its copy and so does not depend on the dialog, which is destroyed when this
    // method returns.
    std::shared_ptr<const Acq::SignalConfig> copy(signal->params()->clone());
    submitChange<Config>(QStringLiteral("addStep"), [copy](Config &c) { c.addStep(copy.get(), 1000.0, -1); });
}

void HLSignalTimeSeqConfigWidget::removeRow(int row)
{
    // The hint must be in place before the change is submitted, because onRemoved() uses it when
    // the removal is announced. The row can serve as the step's index because the model keeps the
    // configuration's order.
    m_model->expectRemoval(row);
    submitChange<Config>(QStringLiteral("removeStep"), [row](Config &c) { c.removeStep(row); });
}
