/*
 * Declares the dialog that lists a tracker's records. It holds the tracker through its model, so
 * the records' owner lives at least as long as the model does.
 */
#ifndef HLBGERRORSVIEWDIALOG_H
#define HLBGERRORSVIEWDIALOG_H

#include <QDialog>
#include <QSharedPointer>

class QDialogButtonBox;
class QTableView;
class HLBgErrorRecordsTracker;
class HLBgErrorsModel;

// Table of the background errors; closing it marks every record as seen.
class HLBgErrorsViewDialog : public QDialog
{
    Q_OBJECT
public:
    HLBgErrorsViewDialog(QWidget *parent, const QSharedPointer<HLBgErrorRecordsTracker> &tracker);
    ~HLBgErrorsViewDialog() override;

    QTableView *errorsTable() const { return m_errorsTable; }
    HLBgErrorsModel *model() const { return m_model; }

private:
    // The dialog is the parent of these objects and deletes them.
    QTableView *m_errorsTable;
    QDialogButtonBox *m_buttonBox;
    HLBgErrorsModel *m_model;
};

#endif // HLBGERRORSVIEWDIALOG_H
