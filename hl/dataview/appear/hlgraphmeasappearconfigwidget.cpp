/*
 * Builds the editor of a measurement's look from two ready-made child editors, one for the
 * connection line and one for the values box, and has no value controls of its own. init() hands
 * each child its part of the configuration and a host. A child's edit then goes through that host,
 * which looks up the same part in the measurement's configuration, to the host of this editor. The
 * two hosts are members of the widget, so they have to be unhooked before they are destroyed.
 */
#include "hl/dataview/appear/hlgraphmeasappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace HLGraphAppearHelpers;

namespace {
using Meas = HLGraphMeasAppearConfigWidget;
} // namespace

// The hosts are constructed before the body creates the child editors, so they take getters such
// as lineEditor() instead of widget pointers, which are not set yet.
HLGraphMeasAppearConfigWidget::HLGraphMeasAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_lineHost(
          this, QStringLiteral("cline_"), [](const QString &name) { return HLGraphMeasAppearConfigWidget::tr("%1 connection line").arg(name); },
          [](HLConfigGraphMeasAppear &meas, AcqError &) { return meas.line(); }, focused(&Meas::lineEditor))
    , m_rectHost(
          this, QStringLiteral("values_rect_"), [](const QString &name) { return HLGraphMeasAppearConfigWidget::tr("%1 values rect").arg(name); },
          [](HLConfigGraphMeasAppear &meas, AcqError &) { return meas.valuesRect(); },
          focused(&Meas::valuesRectEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphMeasAppearConfigWidget"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto *panel = named(new QWidget(this), "widget");
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->setMaximumWidth(500);
    auto *form = new QFormLayout(panel);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_lineLabel = named(new QLabel(panel), "label");
    auto *lineRow = named(new QWidget(panel), "widget_2");
    auto *lineLayout = new QHBoxLayout(lineRow);
    lineLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lineLayout->setContentsMargins(0, 0, 0, 0);
    m_line = named(new HLGraphLineAppearConfigWidget(lineRow), "line");
    m_line->setMinimumWidth(50);
    lineLayout->addWidget(m_line);
    lineLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_lineLabel, lineRow);
    m_rectGroup = named(new QGroupBox(panel), "groupBox");
    auto *groupLayout = new QVBoxLayout(m_rectGroup);
    groupLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_rect = named(new HLGraphValuesRectAppearConfigWidget(m_rectGroup), "valuesRect");
    groupLayout->addWidget(m_rect);
    // addRow() above took row 0, so the group goes into row 1 and spans the label and field
    // columns.
    form->setWidget(1, QFormLayout::SpanningRole, m_rectGroup);
    grid->addWidget(panel, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();
}

// Members are destroyed before QWidget deletes its children, so without this the child editors
// would briefly outlive the hosts they point to.
HLGraphMeasAppearConfigWidget::~HLGraphMeasAppearConfigWidget()
{
    m_line->setEditHost(nullptr);
    m_rect->setEditHost(nullptr);
}

// A null meas gives both children null too. The refresh comes last, when the children already have
// their parts and hosts.
void HLGraphMeasAppearConfigWidget::init(HLConfigGraphMeasAppear *meas, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(meas, editEnabled, false);
    m_rect->init(meas ? meas->valuesRect() : nullptr, editEnabled);
    m_rect->setEditHost(&m_rectHost);
    m_line->init(meas ? meas->line() : nullptr, editEnabled);
    m_line->setEditHost(&m_lineHost);
    uiUpdate();
}

void HLGraphMeasAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    m_line->setPreviewBackground(background);
    m_rect->setPreviewBackground(background);
}

void HLGraphMeasAppearConfigWidget::retranslateUi()
{
    m_lineLabel->setText(tr("Line"));
    m_rectGroup->setTitle(tr("Values rect"));
}
