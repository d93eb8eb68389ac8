#include "hl/conv/dicts/hldictionaryparamswidget.h"

#include "hl/edit/hlconfigmodificationtracker.h"

HLDictionaryParamsWidget::HLDictionaryParamsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{}

bool HLDictionaryParamsWidget::editAllowed() const
{
    return modifyAllowed() && !m_editing;
}

bool HLDictionaryParamsWidget::execOp(HLConfigModificationOp *op)
{
    bool ok = false;
    {
        HLConfigWidgetUpdateGuard guard(m_editing);
        ok = HLConfigModificationTracker::instance()->execute(op);
    }
    // A refused edit leaves the controls on the item's values.
    if (!ok)
        uiUpdate();
    return ok;
}
