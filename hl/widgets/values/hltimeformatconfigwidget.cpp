/*
 * Lets the user choose the kind of a time format and edit that kind's parameters, and turns a new
 * choice into an operation that can be undone. Operations don't hold the format itself: exec, undo
 * and redo look it up through a cloned provider and pass it to the matching format step, which
 * parameter operations narrow to the parameters of one kind. In the widget, binding a format fills
 * the type box, and updateFromConfig then selects the kind and makes or refreshes its editor. A
 * choice in the box goes to onTypeChanged, which changes the configuration first and then updates
 * the controls from it.
 */
#include "hl/widgets/values/hltimeformatconfigwidget.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HLTimeFormatConfigOp::HLTimeFormatConfigOp(const HLTimeFormatConfigOpProvider &provider)
    : m_provider(provider.clone())
{
    // The tracker is taken from the clone, which lives as long as the operation; the provider
    // passed in need only outlive this constructor.
    if (const HLModificationOpBgFinishTracker *tracker = m_provider->bgFinishTracker())
        addFinishTracker(*tracker);
}

HLTimeFormatConfigOp::~HLTimeFormatConfigOp() = default;

HLConfigTimeFormat *HLTimeFormatConfigOp::findFormat(HLConfig *target, AcqError &err) const
{
    // Looked up on each run, because the format object may have been replaced, or target may be
    // another configuration, since the operation was built.
    HLConfigTimeFormat *format = m_provider->findObject(target);
    // The null return makes exec, undo and redo skip their step, so err is where the failure
    // shows.
    if (!format)
        err.keepFirst(HLErrors::objectNotFound(m_provider->objectDescription()));
    return format;
}

void HLTimeFormatConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigTimeFormat *format = findFormat(target, err))
        execFormat(target, *format, err);
}

void HLTimeFormatConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigTimeFormat *format = findFormat(target, err))
        undoFormat(target, *format, err);
}

void HLTimeFormatConfigOp::redo(HLConfig *target, AcqError &err)
{
    if (HLConfigTimeFormat *format = findFormat(target, err))
        redoFormat(target, *format, err);
}

void HLTimeFormatConfigOp::redoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err)
{
    execFormat(root, format, err);
}

HLTimeFormatConfigOpTypeChange::HLTimeFormatConfigOpTypeChange(const HLTimeFormatConfigOpProvider &provider,
                                                               HLConfigTimeFormat &format,
                                                               const HLTimeFormatPlugin &newType)
    : HLTimeFormatConfigOp(provider)
    , m_oldType(format.currentType())
    , m_newType(&newType)
{
    // Saved while the format still has its old kind, so the operation must be built before the
    // change is made. Built afterwards, undo would load the new state.
    format.save(m_oldJson);
}

QString HLTimeFormatConfigOpTypeChange::description() const
{
    // The old type may be null and then gives an empty name; the new type came in as a reference
    // and needs no check.
    return tr("%1: time format type changed from '%2' to '%3'")
        .arg(provider().objectDescription(), m_oldType ? m_oldType->displayName() : QString(),
             m_newType->displayName());
}

void HLTimeFormatConfigOpTypeChange::execFormat(HLConfig *, HLConfigTimeFormat &format, AcqError &)
{
    // Redo comes here too, since redoFormat is not overridden: it sets the type again instead of
    // loading a saved state.
    format.setFormatType(m_newType->typeId());
}

void HLTimeFormatConfigOpTypeChange::undoFormat(HLConfig *, HLConfigTimeFormat &format, AcqError &err)
{
    // Setting the old type alone would not bring back the old parameter values, so the saved JSON
    // is loaded. Pointers to the format's parameters taken before this should be fetched again.
    format.load(m_oldJson, err);
}

// Keeps only the kind of params, not their address: undoing a type change can give the format
// another parameters object.
HLTimeFormatConfigParamsOp::HLTimeFormatConfigParamsOp(const HLTimeFormatConfigOpProvider &provider,
                                                       const HLConfigTimeFormatParams &params)
    : HLTimeFormatConfigOp(provider)
    , m_plugin(params.plugin())
{}

HLConfigTimeFormatParams *HLTimeFormatConfigParamsOp::paramsOf(HLConfigTimeFormat &format, AcqError &err) const
{
    HLConfigTimeFormatParams *params = format.params();
    // Plugins are compared by address. An operation built for kind A gets null here once the
    // format has kind B, so execParams and undoParams may cast the parameters to the kind they
    // were written for.
    if (!params || params->plugin() != m_plugin) {
        err.keepFirst(HLErrors::invalidTimeFormatType());
        return nullptr;
    }
    return params;
}

void HLTimeFormatConfigParamsOp::execFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err)
{
    if (HLConfigTimeFormatParams *params = paramsOf(format, err))
        execParams(root, *params, err);
}

void HLTimeFormatConfigParamsOp::undoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err)
{
    if (HLConfigTimeFormatParams *params = paramsOf(format, err))
        undoParams(root, *params, err);
}

void HLTimeFormatConfigParamsOp::redoFormat(HLConfig *root, HLConfigTimeFormat &format, AcqError &err)
{
    if (HLConfigTimeFormatParams *params = paramsOf(format, err))
        redoParams(root, *params, err);
}

void HLTimeFormatConfigParamsOp::redoParams(HLConfig *root, HLConfigTimeFormatParams &params, AcqError &err)
{
    execParams(root, params, err);
}

HLTimeFormatParamsWidget::HLTimeFormatParamsWidget(QWidget *parent, HLConfigTimeFormatParams *params,
                                                   const HLTimeFormatConfigOpProvider *provider, bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_provider(provider ? provider->clone() : nullptr)
{
    // Virtual calls made from here reach this class and not the derived editor, whose controls can
    // be filled only after its own constructor has made them.
    setConfig(params, false);
}

HLTimeFormatParamsWidget::~HLTimeFormatParamsWidget() = default;

HLTimeFormatConfigWidget::HLTimeFormatConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    // The static runs the registration once, when the first widget is built.
    static const int registered = qRegisterMetaType<const HLTimeFormatPlugin *>();
    Q_UNUSED(registered)

    setObjectName(QStringLiteral("HLTimeFormatConfigWidget"));
    resize(303, 34);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_type = new HLComboBox(this);
    m_type->setObjectName(QStringLiteral("formatType"));
    form->addRow(m_label, m_type);
    layout->addLayout(form);
    // Stays in place while parameter editors come and go; it is the parent given to the factory.
    m_paramsArea = new QWidget(this);
    m_paramsArea->setObjectName(QStringLiteral("formatParams"));
    m_paramsLayout = new QVBoxLayout(m_paramsArea);
    m_paramsLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_paramsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_paramsArea);
    retranslateUi();
}

HLTimeFormatConfigWidget::~HLTimeFormatConfigWidget() = default;

void HLTimeFormatConfigWidget::setConfig(HLConfig *root, const HLTimeFormatConfigOpProvider &provider)
{
    // Must be set before bindFormat, which can build a parameter editor that is handed this
    // provider.
    m_provider.reset(provider.clone());
    bindFormat(m_provider->findObject(root));
}

void HLTimeFormatConfigWidget::setConfig(HLConfigTimeFormat *format)
{
    // A null provider is what makes onTypeChanged set the type directly.
    m_provider.reset();
    bindFormat(format);
}

void HLTimeFormatConfigWidget::bindFormat(HLConfigTimeFormat *format)
{
    if (!format)
        return;
    m_format = format;
    HLBaseConfigWidget::setConfig(format, false);
    m_type->clear();
    for (const HLTimeFormatPlugin *plugin : format->availablePlugins())
        m_type->addItem(plugin->displayName(), QVariant::fromValue(plugin));
    // A Qt combo box selects the first item added to it. With -1 selectedType() is null, so
    // uiUpdate selects the format's kind and builds its editor even if that kind is first in the
    // list.
    m_type->setCurrentIndex(-1);
    uiUpdate();
    // Connected last, so that filling the box doesn't call onTypeChanged; the unique connection
    // keeps a second binding from calling it twice.
    connect(m_type, &HLComboBox::currentItemChanged, this, &HLTimeFormatConfigWidget::onTypeChanged,
            Qt::UniqueConnection);
}

const HLTimeFormatPlugin *HLTimeFormatConfigWidget::selectedType() const
{
    return m_type->currentData().value<const HLTimeFormatPlugin *>();
}

void HLTimeFormatConfigWidget::updateFromConfig()
{
    if (!m_format)
        return;
    const HLTimeFormatPlugin *current = m_format->currentType();
    if (current != selectedType()) {
        // With kinds A, B, C and C current, the loop ends with idx 2. Without a match idx stays 0.
        int idx = 0;
        for (int i = 0; i < m_type->count(); ++i) {
            if (m_type->itemData(i).value<const HLTimeFormatPlugin *>() == current) {
                idx = i;
                break;
            }
        }
        m_type->setCurrentIndex(idx);
        rebuildParamsWidget();
    } else if (m_paramsWidgetFor != m_format->params()) {
        // The same kind with new parameters (a load): the editor must not keep the old ones.
        rebuildParamsWidget();
    } else if (m_paramsWidget) {
        // Same kind and same parameters object: only values can differ, so the editor is refreshed
        // in place and keeps its state.
        m_paramsWidget->uiUpdate();
    }
}

void HLTimeFormatConfigWidget::rebuildParamsWidget()
{
    // Deleting the widget also takes it out of the layout. The pointer is cleared before the
    // returns below, so paramsWidget() can't give a deleted editor.
    delete m_paramsWidget;
    m_paramsWidget = nullptr;
    m_paramsWidgetFor = nullptr;
    if (!m_format)
        return;
    HLConfigTimeFormatParams *params = m_format->params();
    // Noted even when the kind has no editor; otherwise updateFromConfig would come back here on
    // each update.
    m_paramsWidgetFor = params;
    const auto make = HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatEditorHook>(params->plugin());
    if (!make)
        return;
    m_paramsWidget = make(params, m_provider.get(), isEditEnabled(), m_paramsArea);
    if (m_paramsWidget)
        m_paramsLayout->addWidget(m_paramsWidget);
}

void HLTimeFormatConfigWidget::onTypeChanged()
{
    if (!m_format || isUpdating() || !isEditEnabled())
        return;
    const HLTimeFormatPlugin *selected = selectedType();
    // Choosing the present kind again makes no operation, so no empty step is recorded.
    if (!selected || selected == m_format->currentType())
        return;
    if (m_provider)
        HLConfigModificationTracker::instance()->execute(
            new HLTimeFormatConfigOpTypeChange(*m_provider, *m_format, *selected));
    else
        m_format->setFormatType(selected->typeId());
    // Shows the new kind's parameters, or the old kind again when the change failed.
    uiUpdate();
}

void HLTimeFormatConfigWidget::editEnabledChanged(bool enabled)
{
    // Covers only the present editor; one made later gets isEditEnabled() from
    // rebuildParamsWidget.
    m_type->setEnabled(enabled);
    if (m_paramsWidget)
        m_paramsWidget->setEditEnabled(enabled);
}

void HLTimeFormatConfigWidget::retranslateUi()
{
    m_label->setText(tr("Format Type"));
    // Renames the items in place through their stored plugin, which keeps the selection. The box
    // is still empty when the constructor calls this.
    for (int i = 0; i < m_type->count(); ++i) {
        if (const HLTimeFormatPlugin *plugin = m_type->itemData(i).value<const HLTimeFormatPlugin *>())
            m_type->setItemText(i, plugin->displayName());
    }
}
