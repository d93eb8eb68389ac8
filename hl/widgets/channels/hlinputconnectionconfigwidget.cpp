/*
 * Places an input's reference editor above a table of the channels it refers to. Binding goes to
 * the editor alone; its inputRefChanged signal, sent after binding and after later changes, makes
 * the model take over the current reference. The table layout is restored on construction and
 * saved on destruction.
 */
#include "hl/widgets/channels/hlinputconnectionconfigwidget.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Restoring and saving must use the same group name; with another name, layouts stored earlier are
// no longer found.
QString stateGroup()
{
    return QStringLiteral("HLInputConnectionConfigWidget");
}
} // namespace

HLInputConnectionConfigWidget::HLInputConnectionConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLChannelsDefaultDisplayModel(this))
    , m_group(new QGroupBox(this))
    , m_refCfg(new HLInputChannelRefConfigWidget(m_group))
    , m_label(new QLabel(m_group))
    , m_view(new TableParamsView(m_group))
{
    resize(384, 231);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(m_group);
    auto *inner = new QVBoxLayout(m_group);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    m_refCfg->setObjectName(QStringLiteral("inputRefCfg"));
    m_label->setObjectName(QStringLiteral("label"));
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTableLook();
    inner->addWidget(m_refCfg);
    inner->addWidget(m_label);
    inner->addWidget(m_view);
    retranslateUi();

    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(stateGroup());
    // The header gets its columns from the model, so the stored layout is applied only after the
    // model is set.
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    connect(m_refCfg, &HLInputChannelRefConfigWidget::inputRefChanged, this,
            &HLInputConnectionConfigWidget::onInputRefChanged);
}

HLInputConnectionConfigWidget::~HLInputConnectionConfigWidget()
{
    // The view is a child widget and still exists here, as children are deleted later, in the
    // QWidget destructor.
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

void HLInputConnectionConfigWidget::setInputConfig(HLConfigInput *input, HLInputConfigRefChangeOpExecutor *executor,
                                                   bool editEnabled)
{
    m_refCfg->setInputConfig(input, executor, editEnabled);
}

// The reference is null when no input is bound or the input is not connected, and the model is
// given that null too.
void HLInputConnectionConfigWidget::onInputRefChanged()
{
    m_model->setRef(m_refCfg->currentRef());
}

void HLInputConnectionConfigWidget::changeEvent(QEvent *event)
{
    // This class derives from plain QWidget, which does not call retranslateUi(), so the language
    // change is caught here.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLInputConnectionConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Input channels connection"));
    m_label->setText(tr("Connected channels"));
}
