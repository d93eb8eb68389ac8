/*
 * Runs the edits of an item's parameters and builds the common frame of their widgets. A derived
 * widget calls scrollFrame(), fills the returned layout and then calls scrollFrameDone(); its
 * edits go through execOp(), with m_editing marking the one under way.
 */
#include "hl/conv/dicts/hldictionaryparamswidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/hlvscrolltransparentarea.h"

#include <QGroupBox>
#include <QVBoxLayout>

HLDictionaryParamsWidget::HLDictionaryParamsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{}

bool HLDictionaryParamsWidget::editAllowed() const
{
    // execOp() does not test this itself, so its callers check first, as execSubOp() does before
    // it creates the operation.
    return modifyAllowed() && !m_editing;
}

bool HLDictionaryParamsWidget::execOp(HLConfigModificationOp *op)
{
    bool ok = false;
    {
        // The inner block ends the guard before uiUpdate() below, so that refresh is not held back
        // as part of the edit.
        HLConfigWidgetUpdateGuard guard(m_editing);
        ok = HLConfigModificationTracker::instance()->execute(op);
    }
    // A refused edit leaves the controls on the item's values.
    if (!ok)
        uiUpdate();
    return ok;
}

QVBoxLayout *HLDictionaryParamsWidget::scrollFrame()
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new HLVScrollTransparentArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Has no parent until scrollFrameDone() hands it to the area, so the two calls belong
    // together.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *layout = new QVBoxLayout(m_contents);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    return layout;
}

void HLDictionaryParamsWidget::scrollFrameDone()
{
    m_scrollArea->setWidget(m_contents);
    layout()->addWidget(m_scrollArea);
}

QGroupBox *HLDictionaryParamsWidget::box(QWidget *parent, const char *name)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QVBoxLayout *HLDictionaryParamsWidget::boxLayout(QGroupBox *box, const char *layoutName)
{
    // Constructing the layout with box installs it there, so call this once per box.
    auto *layout = new QVBoxLayout(box);
    if (layoutName)
        layout->setObjectName(QLatin1String(layoutName));
    return layout;
}
