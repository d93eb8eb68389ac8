#ifndef SCRIPTRENAMEDIALOG_H
#define SCRIPTRENAMEDIALOG_H

#include "hl/widgets/hldialog.h"

class QLabel;
class QLineEdit;
class QDialogButtonBox;

// Asks for a new name when a script would take a name that is taken.
class ScriptRenameDialog : public HLDialog
{
    Q_OBJECT
public:
    ScriptRenameDialog(QWidget *parent, const QString &currentName, const QString &message);
    ~ScriptRenameDialog() override;

    QString newName() const;
    QLineEdit *nameEdit() const { return m_name; }
    void retranslateUi() override;

private:
    QLabel *m_msg;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QDialogButtonBox *m_buttons;
};

#endif // SCRIPTRENAMEDIALOG_H
