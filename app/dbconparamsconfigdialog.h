#ifndef DBCONPARAMSCONFIGDIALOG_H
#define DBCONPARAMSCONFIGDIALOG_H

#include "db/dbconnectionparams.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

// Edits a copy of the script database connection parameters; the caller reads params() after an accepted exec.
class DbConParamsConfigDialog : public QDialog
{
    Q_OBJECT
public:
    DbConParamsConfigDialog(QWidget *parent, const DbConnectionParams &params);
    ~DbConParamsConfigDialog() override;

    const DbConnectionParams &params() const { return m_params; }

public slots:
    void updateParamsFromUi();
    void updateUi();

private:
    DbConnectionParams m_params;
    QLineEdit *m_host;
    QSpinBox *m_port;
    QLineEdit *m_user;
    QLineEdit *m_passwd;
    QLineEdit *m_dbName;
    QDialogButtonBox *m_buttonBox;
};

#endif // DBCONPARAMSCONFIGDIALOG_H
