/*
 * Puts a slot table, driven by a parameter model, into the module form for manual adding. The
 * constructor just passes its arguments on; the deriving form calls addMezzaninesTable() with its
 * own model, and until then the view pointer is null.
 */
#include "hl/devui/mbxmezz/mbxmezzmanualaddwidget.h"

#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/tables/tableheightupdater.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

// The caption is looked up in the context of the base form, where tr() would search that of this
// class.
MBXMezzManualAddWidget::MBXMezzManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types,
                                               HLConfigDevice *changeDev)
    : MBXModuleManualAddWidget(parent, config, types, changeDev,
                               QCoreApplication::translate("MBXModuleManualAddWidget", "Module modifications"))
{}

void MBXMezzManualAddWidget::addMezzaninesTable(TableParamsModelIface *model, const QString &label)
{
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("mezzaninesView"));
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();
    // Set before the loop, because the header ignores widths for columns it does not have yet.
    m_view->setModel(model->model());
    for (int column = 0; column < model->model()->columnCount(); ++column) {
        if (QAbstractItemDelegate *delegate = model->columnDelegate(column, m_view))
            m_view->setItemDelegateForColumn(column, delegate);
        if (model->columnDefaultWidth(column) > 0)
            m_view->setColumnWidth(column, model->columnDefaultWidth(column));
    }
    insertExtraWidget(new QLabel(label, this), 0);
    insertExtraWidget(m_view, 20);
    new TableHeightUpdater(m_view, TableHeightUpdater::FixMinimumHeight);
}
