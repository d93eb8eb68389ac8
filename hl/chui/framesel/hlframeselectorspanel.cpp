/*
 * Fills a generic list-and-editor panel with the parts for frame selectors: the list widget, the
 * texts and the typed access to what the base holds as plain objects. The base hands a list to
 * showItems, which passes it to the table and then listens for removals, so that the panel hears
 * of each selector that goes.
 */
#include "hl/chui/framesel/hlframeselectorspanel.h"

#include "hl/chui/framesel/hlframeselectorslistmodel.h"
#include "hl/chui/framesel/hlframeselectorslistwidget.h"

#include <QAction>
#include <QGroupBox>

HLFrameSelectorsPanel::HLFrameSelectorsPanel(QWidget *parent)
    : HLConfigListPanelOf(parent,
                          {QStringLiteral("HLFrameSelectorsPanel"), 423, true, "actionAddFs", "actionRemoveFs",
                           QStringLiteral("listBox"), QStringLiteral("list")},
                          [](QWidget *box) { return new HLFrameSelectorsListWidget(box); })
{
    // The base constructor cannot reach this class's override, so the texts are set here, once the
    // actions and boxes exist.
    retranslateUi();
}

HLFrameSelectorsPanel::~HLFrameSelectorsPanel() = default;

void HLFrameSelectorsPanel::retranslateUi()
{
    addItemAction()->setText(tr("Add New Frame Selector..."));
    removeItemAction()->setText(tr("Remove Frame Selector"));
    listBox()->setTitle(tr("Frame selectors"));
    paramsBox()->setTitle(tr("Parameters"));
}

HLConfigFrameSelectorsCtl *HLFrameSelectorsPanel::selectorList() const
{
    // The cast is unchecked: items() must be null or a frame selector list.
    return static_cast<HLConfigFrameSelectorsCtl *>(items());
}

HLFrameSelectorsListWidget *HLFrameSelectorsPanel::list() const
{
    // Holds because the constructor's factory makes this very type.
    return static_cast<HLFrameSelectorsListWidget *>(listWidget());
}

void HLFrameSelectorsPanel::selectSelector(const HLObjectInstanceRef &ref)
{
    const int row = list()->model()->rowByInstanceRef(ref);
    if (row >= 0)
        list()->selectRow(row);
}

HLFrameSelectorParamWidget *HLFrameSelectorsPanel::currentParamWidget() const
{
    return static_cast<HLFrameSelectorParamWidget *>(currentEditor());
}

void HLFrameSelectorsPanel::showItems(QObject *items, bool editEnabled)
{
    auto *selectors = static_cast<HLConfigFrameSelectorsCtl *>(items);
    list()->setSelectorList(selectors, editEnabled);
    if (selectors) {
        // This connection is made after the model's own, and Qt calls slots in connection order,
        // so by the time this handler runs the model has handled the removal.
        connect(selectors, &HLConfigFrameSelectorsCtl::removed, this,
                [this](HLConfigFrameSelector &selector) { itemRemoved(&selector); });
    }
}
