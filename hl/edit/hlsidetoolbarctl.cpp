/*
 * Rebuilds a widget's layout so that a tool bar runs along one edge and the earlier content fills
 * a container next to it. The constructor does this once; addAction then feeds both the bar and
 * the optional target, while setVisible touches the bar alone.
 */
#include "hl/edit/hlsidetoolbarctl.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>
#include <QWidget>

HLSideToolBarCtl::HLSideToolBarCtl(QWidget *widget, QWidget *actionsTarget, Qt::Alignment side)
    : QObject(widget)
    , m_toolBar(new QToolBar(widget))
    , m_actionsTarget(actionsTarget)
{
    QLayout *oldLayout = widget->layout();
    // Read before the old layout's margins are zeroed: they move to the new outer layout, so the
    // spacing is not counted twice.
    const QMargins margins = oldLayout ? oldLayout->contentsMargins() : widget->contentsMargins();

    auto *container = new QWidget(widget);
    if (oldLayout) {
        // Takes the layout, and the widgets it manages, off the widget.
        container->setLayout(oldLayout);
        oldLayout->setContentsMargins(0, 0, 0, 0);
    }

    const bool horizontalBar = side & (Qt::AlignTop | Qt::AlignBottom);
    // A widget holds one layout, so this works only after the old one went to the container.
    QBoxLayout *layout = horizontalBar ? static_cast<QBoxLayout *>(new QVBoxLayout(widget))
                                       : static_cast<QBoxLayout *>(new QHBoxLayout(widget));
    m_toolBar->setOrientation(horizontalBar ? Qt::Horizontal : Qt::Vertical);
    const bool barFirst = side & (Qt::AlignTop | Qt::AlignLeft);
    if (barFirst)
        layout->addWidget(m_toolBar);
    layout->addWidget(container);
    if (!barFirst)
        layout->addWidget(m_toolBar);
    layout->setContentsMargins(margins);
}

void HLSideToolBarCtl::addAction(QAction *action, int position)
{
    const QList<QAction *> actions = m_toolBar->actions();
    // With three actions, 3 or -1 appends and 2 inserts before the last.
    if (position < 0 || position >= actions.size()) {
        m_toolBar->addAction(action);
        if (m_actionsTarget)
            m_actionsTarget->addAction(action);
        return;
    }
    QAction *before = actions.at(position);
    m_toolBar->insertAction(before, action);
    if (m_actionsTarget)
        m_actionsTarget->insertAction(before, action);
}

void HLSideToolBarCtl::setVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}
