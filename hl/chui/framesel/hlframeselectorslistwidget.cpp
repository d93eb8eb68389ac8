/*
 * Shows frame selectors in a configuration list and translates between table rows and selector
 * pointers. The model made here does the lookups in both directions, while the base class supplies
 * the view and the current row.
 */
#include "hl/chui/framesel/hlframeselectorslistwidget.h"

#include "hl/chui/framesel/hlframeselectorslistmodel.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/widgets/tables/tableparamsview.h"

HLFrameSelectorsListWidget::HLFrameSelectorsListWidget(QWidget *parent)
    : HLConfigListWidget(parent, QStringLiteral("HLFrameSelectorsListWidget"), QStringLiteral("listView"),
                         QStringLiteral("ListView"))
    , m_model(new HLFrameSelectorsListModel(this))
{
    setListModel(m_model, m_model);
}

HLFrameSelectorsListWidget::~HLFrameSelectorsListWidget() = default;

void HLFrameSelectorsListWidget::setSelectorList(HLConfigFrameSelectorsCtl *selectors, bool editEnabled)
{
    // Edit rights reach both the model and the view, as the inverse of editEnabled.
    m_model->setReadOnly(!editEnabled);
    view()->setReadOnly(!editEnabled);
    m_model->setSelectorList(selectors);
}

HLConfigFrameSelector *HLFrameSelectorsListWidget::currentSelector() const
{
    return m_model->selectorAt(currentRow());
}

void HLFrameSelectorsListWidget::selectSelector(HLConfigFrameSelector *selector)
{
    // Null and unlisted selectors both end as a negative row, which leaves the selection as it
    // was.
    const int row = selector ? m_model->itemRow(selector) : -1;
    if (row >= 0)
        selectRow(row);
}

QObject *HLFrameSelectorsListWidget::currentItem() const
{
    return currentSelector();
}
