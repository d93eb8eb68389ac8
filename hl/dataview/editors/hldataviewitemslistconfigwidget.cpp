/*
 * Fills the base editor's form from a kind's names and gives it the kind's model; initList() later
 * passes the edit rights to the model, the view and the editor. The base's row change signal goes
 * on to the virtual announce(), where each kind emits its own signal.
 */
#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"

#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAbstractItemModel>

HLDataviewItemsListConfigWidget::HLDataviewItemsListConfigWidget(QWidget *parent, const Names &names,
                                                                 QAbstractItemModel *model,
                                                                 TableParamsModelIface *iface)
    : HLListEditor(parent, [&names] {
        Form form;
        form.uiStateGroup = names.uiStateGroup;
        form.viewKey = names.viewKey;
        form.viewName = names.viewName;
        form.size = QSize(names.width, 300);
        form.header = false;
        form.box = QStringLiteral("groupBox");
        form.boxMargins = 3;
        form.boxSpacing = 2;
        form.actions = {{Add, names.addAction, QKeySequence(Qt::CTRL | Qt::Key_A)},
                        {Remove, names.removeAction, QKeySequence(Qt::Key_Delete)},
                        {MoveUp, names.upAction},
                        {MoveDown, names.downAction}};
        form.toolBarSide = Qt::AlignBottom;
        form.keepAtLeast = 1;
        return form;
    }())
{
    model->setParent(this);
    setMinimumSize(0, 200);
    setListModel(iface, model);
    // Connected after setListModel(), so nothing emitted while the model is set reaches
    // announce(), which is still pure virtual while this constructor runs.
    connect(this, &HLListEditorBase::currentItemChanged, this, [this] { announce(currentItem()); });
}

void HLDataviewItemsListConfigWidget::initList(bool editEnabled)
{
    setModelReadOnly(!editEnabled);
    view()->setReadOnly(!editEnabled);
    setEditEnabled(editEnabled);
}
