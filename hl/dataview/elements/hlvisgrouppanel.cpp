/*
 * Builds the box of an elements group at run time and gives out the children made in it. The panel
 * widget nests a vertical layout, a horizontal one and the group box; the element's constructor
 * sets title and look, has the grid make the children from the child layout, then aligns the box.
 * The element holds the widget weakly, as a parent may delete it first.
 */
#include "hl/dataview/elements/hlvisgrouppanel.h"

#include "hl/dataview/elements/hlvisgrouppanelconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"

#include <QBoxLayout>

// HLVisGroupPanelWidget

HLVisGroupPanelWidget::HLVisGroupPanelWidget(QWidget *parent)
    : QWidget(parent)
    , m_vlout(new QVBoxLayout())
    , m_hlout(new QHBoxLayout())
    , m_group(new HLDataviewGroupBox(this))
    , m_grid(new HLDataviewLayout(m_group))
{
    setObjectName(QStringLiteral("HLVisGroupPanelWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_vlout->setObjectName(QStringLiteral("vlout"));
    m_hlout->setObjectName(QStringLiteral("hlout"));
    m_hlout->setContentsMargins(3, 3, 3, 3);
    m_group->setObjectName(QStringLiteral("group"));
    m_group->setFlat(false);
    m_group->setCheckable(false);
    // The box keeps its size hint, so spare room in the cell goes to the stretches of
    // setAlignment.
    m_group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    outer->addLayout(m_vlout);
    m_vlout->addLayout(m_hlout);
    m_hlout->addWidget(m_group);
}

HLVisGroupPanelWidget::~HLVisGroupPanelWidget() = default;

void HLVisGroupPanelWidget::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment v = alignment & Qt::AlignVertical_Mask;
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    // A stretch is left out only on the side the box should touch: top keeps just the one below,
    // bottom just the one above, and centre keeps both. Stretches are added and none removed, so
    // call this once per widget.
    if (v != Qt::AlignTop)
        m_vlout->insertStretch(0);
    if (v != Qt::AlignBottom)
        m_vlout->addStretch();
    if (h != Qt::AlignLeft)
        m_hlout->insertStretch(0);
    if (h != Qt::AlignRight)
        m_hlout->addStretch();
}

// HLVisGroupPanel

HLVisGroupPanel::HLVisGroupPanel(const HLVisGroupPanelConfig &config, HLDataviewExecStdUI *ui,
                                 const HLExecMode &mode)
    : m_widget(new HLVisGroupPanelWidget())
{
    m_widget->group()->applyTitleAppear(*config.title()->text(), *config.appearance()->groupAppear());
    m_widget->grid()->build(config.childLayout(), ui, mode);
    m_widget->setAlignment(config.appearance()->alignment()->qtAlignment());
}

HLVisGroupPanel::~HLVisGroupPanel()
{
    // A box never placed in a grid has no owner but this element; its grid deletes the children.
    if (m_widget && !m_widget->parent())
        delete m_widget.data();
}

HLVisGroupPanelWidget *HLVisGroupPanel::panel() const
{
    return m_widget;
}

QWidget *HLVisGroupPanel::widget()
{
    return m_widget;
}

QList<HLDataviewVisualElement *> HLVisGroupPanel::childElements() const
{
    // Empty once the widget is gone, since the grid goes with it.
    return m_widget ? m_widget->grid()->elements() : QList<HLDataviewVisualElement *>();
}
