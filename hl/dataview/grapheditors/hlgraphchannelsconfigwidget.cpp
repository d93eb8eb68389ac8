/*
 * Joins an editor of a graph's input reference with the table of the graph's channels. A change
 * from the reference editor arrives in execRefChange, is wrapped by the derived class's inputRefOp
 * and runs through the modification tracker. HLGraphConfigOpChangeInputRef applies such a change
 * forwards or backwards, finding the input through a plain function pointer and so without needing
 * the widget. The table's state is restored on construction and saved on destruction.
 */
#include "hl/dataview/grapheditors/hlgraphchannelsconfigwidget.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigmodel.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {
QString channelsViewKey()
{
    return QStringLiteral("ChannelsView");
}
} // namespace

// HLGraphConfigOpChangeInputRef

HLGraphConfigOpChangeInputRef::HLGraphConfigOpChangeInputRef(const HLConfigDataviewVisualElement *config,
                                                             HLChannelsRefChangeJson *change, InputOf inputOf,
                                                             const char *context, const char *text)
    : HLDataviewElementConfigOp(HLGraphChannelConfigOpBgFinishTracker(config))
    , m_change(change)
    , m_inputOf(inputOf)
    , m_context(context)
    , m_text(text)
{}

HLGraphConfigOpChangeInputRef::~HLGraphConfigOpChangeInputRef() = default;

QString HLGraphConfigOpChangeInputRef::description() const
{
    // Translated at each call, so the text follows the current language. The context and text are
    // kept as bare pointers and must outlive the operation, as string literals do.
    return QCoreApplication::translate(m_context, m_text).arg(finishTracker().elementName());
}

void HLGraphConfigOpChangeInputRef::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    apply(config, true, err);
}

void HLGraphConfigOpChangeInputRef::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    apply(config, false, err);
}

// after picks the side of the stored change: true applies the new form, false puts the old one
// back.
void HLGraphConfigOpChangeInputRef::apply(HLConfigDataviewVisualElement *config, bool after, AcqError &err)
{
    // Null here means an element of another kind or one without an input.
    HLConfigInput *input = m_inputOf(config);
    if (!input || !m_change) {
        err.keepFirst(HLErrors::visualElementNotFound());
        return;
    }
    // As the reference editor marks a change it makes itself: the script has changed.
    if (m_change->applyTo(input, after, err))
        input->setModified();
}

// HLGraphChannelsConfigWidget

HLGraphChannelsConfigWidget::HLGraphChannelsConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config,
                                                         HLGraphConfigOpChangeInputRef::InputOf inputOf,
                                                         HLGraphChannelConfigModel *model, const QString &name,
                                                         bool editEnabled)
    : HLBaseConfigWidget(parent, true)
    , m_inputOf(inputOf)
    , m_model(model)
{
    // The name must be set before the settings are opened below, since it also names their group.
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_inputRef = new HLInputChannelRefConfigWidget(this);
    m_inputRef->setObjectName(QStringLiteral("inputRefCfg"));
    layout->addWidget(m_inputRef);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setTableLook();
    layout->addWidget(m_view);

    // Must come before input(), which reads the configuration stored here.
    setConfig(config, editEnabled, false);
    m_inputRef->setInputConfig(input(), this, editEnabled);
    m_view->setParamsModel(m_model.get());
    m_view->addCopyAction();
    m_view->setReadOnly(!editEnabled);
    m_model->setReadOnly(!editEnabled);
    HLUiStateWidgetSettings settings(objectName());
    // Restored after the model is set, so that the view already has its columns.
    m_view->restoreState(settings.settings(), channelsViewKey());
    m_view->enableRowChangeSelect();
}

// The view can still be used here, because Qt deletes child widgets only in the base class
// destructor.
HLGraphChannelsConfigWidget::~HLGraphChannelsConfigWidget()
{
    HLUiStateWidgetSettings settings(objectName());
    m_view->saveState(settings.settings(), channelsViewKey());
}

HLConfigInput *HLGraphChannelsConfigWidget::input() const
{
    return m_inputOf(static_cast<HLConfigDataviewVisualElement *>(config()));
}

bool HLGraphChannelsConfigWidget::execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change)
{
    // Ownership is taken before the checks, so a refused change is freed too.
    std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    // A change for an input other than the graph's present one is refused.
    if (!config() || !isEditEnabled() || !owned || input != this->input())
        return false;
    return HLConfigModificationTracker::instance()->execute(inputRefOp(owned.release()));
}

void HLGraphChannelsConfigWidget::selectChannel(const QString &channelKey)
{
    // An empty key skips the lookup and shares the path of a key that is not found: row -1 clears
    // the selection and leaves the focus alone.
    const int row = channelKey.isEmpty() ? -1 : m_model->findChannelRow(HLConfigChannelMappedKey(channelKey, 0));
    if (row < 0) {
        m_view->clearSelection();
        return;
    }
    m_view->selectRow(row);
    m_view->setFocus(Qt::OtherFocusReason);
}

void HLGraphChannelsConfigWidget::editEnabledChanged(bool enabled)
{
    // View and model each keep their own read-only flag, so both are switched together, as in the
    // constructor.
    m_view->setReadOnly(!enabled);
    m_model->setReadOnly(!enabled);
}
