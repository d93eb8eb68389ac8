#include "hl/edit/hlbgerrorsviewdialog.h"

#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsmodel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const char *const uiStateGroup = "HLUiState/HLBgErrorsViewDialog";
const char *const keyDialogSize = "DialogSize";
const char *const keyErrorsTable = "ErrorsTable";

// The header layout is kept per column count; the plain key holds the one saved last.
void saveHeader(QHeaderView *header, QSettings &settings, const QString &prefix)
{
    const int n = header->count();
    if (n == 0)
        return;
    const QByteArray state = header->saveState();
    settings.setValue(prefix + QStringLiteral("ColumnCnt"), n);
    settings.setValue(prefix + QStringLiteral("ColumnsState"), state);
    settings.setValue(prefix + QStringLiteral("ColumnsState") + QString::number(n), state);
}

void restoreHeader(QHeaderView *header, QSettings &settings, const QString &prefix)
{
    const int n = header->count();
    if (n == 0)
        return;
    const int stored = settings.value(prefix + QStringLiteral("ColumnCnt"), 0).toInt();
    const QByteArray state =
        stored == n ? settings.value(prefix + QStringLiteral("ColumnsState")).toByteArray()
                    : settings.value(prefix + QStringLiteral("ColumnsState") + QString::number(n)).toByteArray();
    if (!state.isEmpty())
        header->restoreState(state);
}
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
    m_errorsTable->setModel(m_model);
    for (int col = 0; col < m_model->columnCount(); ++col)
        m_errorsTable->horizontalHeader()->resizeSection(col, m_model->defaultColumnWidth(col));

    QSettings settings;
    settings.beginGroup(QLatin1String(uiStateGroup));
    resize(settings.value(QLatin1String(keyDialogSize), QSize(800, 600)).toSize());
    restoreHeader(m_errorsTable->horizontalHeader(), settings, QLatin1String(keyErrorsTable));
    settings.endGroup();
    m_errorsTable->resizeRowsToContents();
    connect(m_model, &QAbstractItemModel::rowsInserted, m_errorsTable, &QTableView::resizeRowsToContents);
}

HLBgErrorsViewDialog::~HLBgErrorsViewDialog()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(uiStateGroup));
    settings.setValue(QLatin1String(keyDialogSize), size());
    saveHeader(m_errorsTable->horizontalHeader(), settings, QLatin1String(keyErrorsTable));
    settings.endGroup();
    if (m_model->tracker())
        m_model->tracker()->setErrorsViewed();
}
