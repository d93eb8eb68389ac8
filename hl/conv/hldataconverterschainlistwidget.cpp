/*
 * Sets up a list editor over a model that the widget itself holds, and hands that model each chain
 * it is given, so the rows follow the chain's signals without further work here.
 */
#include "hl/conv/hldataconverterschainlistwidget.h"

#include "hl/edit/hluistatekeys.h"

HLDataConvertersChainListWidget::HLDataConvertersChainListWidget(QWidget *parent)
    : HLListEditor(parent, [] {
        Form form;
        form.uiStateGroup = QStringLiteral("HLDataConvertersChainListWidget");
        form.viewKey = HLUiStateKeys::tableView();
        form.viewName = QStringLiteral("convertersView");
        form.size = QSize(343, 298);
        form.header = false;
        form.cellEdit = false;
        form.viewMenu = false;
        form.focusOnView = true;
        return form;
    }())
{
    setListModel(&m_model, &m_model);
}

HLDataConvertersChainListWidget::~HLDataConvertersChainListWidget()
{
    // The model goes before the list editor.
    saveViewState();
}

void HLDataConvertersChainListWidget::setChain(HLConfigChannelDataConvertersChain *chain)
{
    m_chain = chain;
    m_model.setChain(chain);
    // Counted after the model has taken the new chain: three converters select row 2, while an
    // empty or null chain gives 0 and selects nothing.
    const int rows = m_model.rowCount();
    if (rows > 0)
        selectRow(rows - 1);
}
