/*
 * Builds the errors table with its OK button, attaches it to the tracker through a model and keeps
 * the dialog size and the header state between openings. The constructor applies the default
 * widths before the saved state, so that saved values win. The destructor stores the state and
 * marks the records as viewed, which means they stay new for as long as the dialog exists.
 */
#include "hl/edit/hlbgerrorsviewdialog.h"

#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsmodel.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableviewsettings.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The constructor and the destructor must use the same group, or the stored layout is not found
// again.
QString uiStateGroup() { return QStringLiteral("HLBgErrorsViewDialog"); }
const char *const keyErrorsTable = "ErrorsTable";
} // namespace

HLBgErrorsViewDialog::HLBgErrorsViewDialog(QWidget *parent, const QSharedPointer<HLBgErrorRecordsTracker> &tracker)
    : QDialog(parent)
    , m_errorsTable(new QTableView(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this))
    , m_model(new HLBgErrorsModel(this))
{
    setObjectName(QStringLiteral("HLBgErrorsViewDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_errorsTable->setObjectName(QStringLiteral("errorsTable"));
    m_errorsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_errorsTable->setAlternatingRowColors(true);
    m_errorsTable->horizontalHeader()->setStretchLastSection(true);
    m_errorsTable->verticalHeader()->setVisible(false);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_errorsTable);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("Errors View"));

    m_model->setTracker(tracker);
    // The header has no sections until the model is set, so the widths can only be given after
    // this.
    m_errorsTable->setModel(m_model);
    for (int col = 0; col < m_model->columnCount(); ++col)
        m_errorsTable->horizontalHeader()->resizeSection(col, m_model->columnDefaultWidth(col));

    HLUiStateWidgetSettings settings(uiStateGroup());
    // The dialog is 800 by 600 as long as no size has been stored.
    resize(settings.value(HLUiStateKeys::dialogSize(), QSize(800, 600)).toSize());
    TableViewSettings::restoreHeaderState(m_errorsTable->horizontalHeader(), settings.settings(),
                                          QLatin1String(keyErrorsTable));
    // Comes after the column widths are settled, because wrapped text needs more height in a
    // narrower column.
    m_errorsTable->resizeRowsToContents();
    // Only the new rows: an error reported on every block must not measure the whole list each time.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_errorsTable,
            [this](const QModelIndex &, int first, int last) {
                // With 500 rows shown and one record appended, first and last are both 500, so a
                // single row is measured.
                for (int row = first; row <= last; ++row)
                    m_errorsTable->resizeRowToContents(row);
            });
}

HLBgErrorsViewDialog::~HLBgErrorsViewDialog()
{
    // The table and the model are children of the dialog and still exist here; the base class
    // destructor deletes them after this body.
    HLUiStateWidgetSettings settings(uiStateGroup());
    settings.setValue(HLUiStateKeys::dialogSize(), size());
    TableViewSettings::saveHeaderState(m_errorsTable->horizontalHeader(), settings.settings(),
                                       QLatin1String(keyErrorsTable));
    if (m_model->tracker())
        m_model->tracker()->setErrorsViewed();
}
