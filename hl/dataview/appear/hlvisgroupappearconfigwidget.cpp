/*
 * Puts the editors for a group's title, border and optional background into one widget. Each child
 * edits its own part of the config and reports to its own host, which finds that part in the group
 * and passes the edit on as one of the group. init() hands the parts and hosts to the children,
 * and the destructor takes the hosts away again.
 */
#include "hl/dataview/appear/hlvisgroupappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

// The prefixes keep the keys of the three children apart. For a group named "A" the title's edits
// speak of "A title" and the background's of "A background", while the border's get plain "A".
// focused() is given getters instead of editors, since the editors are only made in the body
// below.
HLVisGroupAppearConfigWidget::HLVisGroupAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_titleHost(
          this, QStringLiteral("title_"),
          [](const QString &name) { return HLVisGroupAppearConfigWidget::tr("%1 title").arg(name); },
          [](HLConfigVisGroupAppear &group, AcqError &) { return group.title(); },
          focused(&HLVisGroupAppearConfigWidget::titleEditor))
    , m_borderHost(
          this, QStringLiteral("border_"), [](const QString &name) { return name; },
          [](HLConfigVisGroupAppear &group, AcqError &) { return group.border(); },
          focused(&HLVisGroupAppearConfigWidget::borderEditor))
    , m_bgHost(
          this, QStringLiteral("optbg_"),
          [](const QString &name) { return HLVisGroupAppearConfigWidget::tr("%1 background").arg(name); },
          [](HLConfigVisGroupAppear &group, AcqError &) { return group.background(); },
          focused(&HLVisGroupAppearConfigWidget::backgroundEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLVisGroupAppearConfigWidget"));
    resize(305, 184);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    m_titleGroup = new QGroupBox(this);
    m_titleGroup->setObjectName(QStringLiteral("titleGroup"));
    auto *titleLayout = new QVBoxLayout(m_titleGroup);
    titleLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_title = new HLVisGroupTitleAppearConfigWidget(m_titleGroup);
    m_title->setObjectName(QStringLiteral("title"));
    titleLayout->addWidget(m_title);
    layout->addWidget(m_titleGroup);

    m_borderGroup = new QGroupBox(this);
    m_borderGroup->setObjectName(QStringLiteral("borderGroup"));
    auto *borderLayout = new QVBoxLayout(m_borderGroup);
    borderLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_border = new HLBorderConfigWidget(m_borderGroup);
    m_border->setObjectName(QStringLiteral("border"));
    borderLayout->addWidget(m_border);
    layout->addWidget(m_borderGroup);

    auto *bgWidget = new QWidget(this);
    bgWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(bgWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_bgGroup = new QGroupBox(bgWidget);
    m_bgGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *bgLayout = new QVBoxLayout(m_bgGroup);
    bgLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *bgRow = new QWidget(m_bgGroup);
    bgRow->setObjectName(QStringLiteral("widget_2"));
    auto *bgRowLayout = new QHBoxLayout(bgRow);
    bgRowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    bgRowLayout->setContentsMargins(0, 0, 0, 0);
    m_bg = new HLOptionalBackgroundConfigWidget(bgRow);
    m_bg->setObjectName(QStringLiteral("bg"));
    bgRowLayout->addWidget(m_bg);
    // Takes up the spare width, so the background editor stays at the left.
    bgRowLayout->addItem(new QSpacerItem(190, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bgLayout->addWidget(bgRow);
    form->setWidget(0, QFormLayout::SpanningRole, m_bgGroup);
    layout->addWidget(bgWidget);
    // Sets the captions, so the three group boxes must exist by now.
    retranslateUi();
}

HLVisGroupAppearConfigWidget::~HLVisGroupAppearConfigWidget()
{
    // The child editors go with this widget's children, after the hosts they point to.
    m_title->setEditHost(nullptr);
    m_border->setEditHost(nullptr);
    m_bg->setEditHost(nullptr);
}

// Can be called again for another group. With a null config each child is started with null parts
// and still gets its host and the edit flag.
void HLVisGroupAppearConfigWidget::init(HLConfigVisGroupAppear *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    // The title editor receives the border as well as the title, so it and the border editor are
    // given the same border object.
    m_title->init(config ? config->title() : nullptr, config ? config->border() : nullptr, editEnabled);
    m_title->setEditHost(&m_titleHost);
    m_border->init(config ? config->border() : nullptr, editEnabled);
    m_border->setEditHost(&m_borderHost);
    m_bg->init(config ? config->background() : nullptr, editEnabled);
    m_bg->setEditHost(&m_bgHost);
    uiUpdate();
}

// Sets just the captions of the group boxes; the child editors' own texts aren't touched here.
void HLVisGroupAppearConfigWidget::retranslateUi()
{
    m_titleGroup->setTitle(tr("Title"));
    m_borderGroup->setTitle(tr("Border"));
    m_bgGroup->setTitle(tr("Background"));
}
