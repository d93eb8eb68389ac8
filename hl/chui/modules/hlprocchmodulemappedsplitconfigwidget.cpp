/*
 * Builds the common frame of the per-channel module editors from two nested vertical splitters and
 * selects channels in the panes. The constructor places the input and parameter widgets it is
 * given, creates the results pane and binds only that one; the derived constructor binds the other
 * two afterwards. Splitter positions are read at the end of construction and written on
 * destruction, so editors built on this frame share them.
 */
#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"

#include "hl/chui/hlprocchmoduleoutputchswidget.h"
#include "hl/chui/modules/hlprocchmodulemappedchannelsconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The vertical stretch decides which pane of a splitter takes up a change in height.
QSizePolicy policy(QSizePolicy::Policy vertical, int stretch)
{
    QSizePolicy p(QSizePolicy::Preferred, vertical);
    p.setVerticalStretch(stretch);
    return p;
}
} // namespace

HLProcChModuleMappedSplitConfigWidget::HLProcChModuleMappedSplitConfigWidget(QWidget *parent,
                                                                             HLConfigProcChModule *module,
                                                                             bool editEnabled, const QString &name,
                                                                             const QSize &size, QWidget *input,
                                                                             QWidget *params)
    : HLProcessChannelModuleParamWidget(parent, module, editEnabled)
    , m_input(input)
    , m_params(params)
{
    setObjectName(name);
    resize(size);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_inChSplitter = new QSplitter(Qt::Vertical, this);
    m_inChSplitter->setObjectName(QStringLiteral("inChSplitter"));
    // No pane can be dragged down to zero height and so disappear.
    m_inChSplitter->setChildrenCollapsible(false);
    // Both input and params are used without a check, so the derived class must pass real widgets.
    m_input->setObjectName(QStringLiteral("input"));
    m_input->setSizePolicy(policy(QSizePolicy::Expanding, 2));
    m_inChSplitter->addWidget(m_input);

    auto *lower = new QWidget(m_inChSplitter);
    lower->setObjectName(QStringLiteral("widget"));
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setObjectName(QStringLiteral("verticalLayout"));
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_outChSplitter = new QSplitter(Qt::Vertical, lower);
    m_outChSplitter->setObjectName(QStringLiteral("outChSplitter"));
    m_outChSplitter->setChildrenCollapsible(false);
    params->setObjectName(QStringLiteral("calcParams"));
    // With stretch 0 here against 6 for the results, the parameters keep their height when the
    // splitter is resized and the results take the difference.
    params->setSizePolicy(policy(QSizePolicy::Preferred, 0));
    m_outputs = new HLProcChModuleOutputChsWidget(m_outChSplitter);
    m_outputs->setObjectName(QStringLiteral("outputs"));
    m_outputs->setSizePolicy(policy(QSizePolicy::Expanding, 6));
    // The results pane was created with this splitter as its parent and is therefore already in
    // it. Adding it again after the parameters moves it below them, so these two calls must keep
    // their order.
    m_outChSplitter->addWidget(params);
    m_outChSplitter->addWidget(m_outputs);
    lowerLayout->addWidget(m_outChSplitter);
    m_inChSplitter->addWidget(lower);
    layout->addWidget(m_inChSplitter);

    m_outputs->setModuleConfig(module, editEnabled);
    HLProcModuleConfigWidgetStateSettings settings;
    // Restored last, when both splitters hold their panes and there is something to apply the
    // sizes to.
    settings.restoreInChSplitter(m_inChSplitter);
    settings.restoreOutChSplitter(m_outChSplitter);
}

HLProcChModuleMappedSplitConfigWidget::~HLProcChModuleMappedSplitConfigWidget()
{
    // The splitters are child widgets and still exist here; QWidget deletes them only after this
    // body.
    HLProcModuleConfigWidgetStateSettings settings;
    settings.saveInChSplitter(m_inChSplitter);
    settings.saveOutChSplitter(m_outChSplitter);
}

void HLProcChModuleMappedSplitConfigWidget::selectOutputChannel(HLConfigChannel *channel)
{
    m_outputs->selectChannel(channel);
}

void HLProcChModuleMappedSplitConfigWidget::selectInputChannel(HLConfigChannel *channel)
{
    // An input widget without a settings table gives null here, and the request is ignored.
    if (auto *mapped = qobject_cast<HLProcChModuleMappedChannelsConfigWidget *>(m_input))
        mapped->selectChannel(channel);
}
