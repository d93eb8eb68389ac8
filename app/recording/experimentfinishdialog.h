#ifndef EXPERIMENTFINISHDIALOG_H
#define EXPERIMENTFINISHDIALOG_H

#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/widgets/hldialog.h"

class ExperimentStorageDirConfigWidget;
class HLLineEdit;
class QCheckBox;
class QDialogButtonBox;
class QTextEdit;

// "Save experiment results": the experiment's name, data directory (base and subdirectory), completed flag and
// description, edited on a copy of the session information. GUI thread only.
class ExperimentFinishDialog : public HLDialog
{
    Q_OBJECT
public:
    ExperimentFinishDialog(QWidget *parent, const HLExecSessionInfo &session);
    ~ExperimentFinishDialog() override;

    // The edited copy differs from the session in name, data directory, completed flag or description.
    bool isModified() const;
    const HLExecSessionInfo &editedSession() const { return m_edited; }

    HLLineEdit *nameEdit() const { return m_name; }
    ExperimentStorageDirConfigWidget *baseDirEdit() const { return m_baseDir; }
    HLLineEdit *dirNameEdit() const { return m_dirName; }
    QCheckBox *completedBox() const { return m_completed; }
    QTextEdit *descriptionEdit() const { return m_description; }

public slots:
    void setDescription();
    void setCompleted();
    void setStorageDir();

private:
    HLExecSessionInfo m_original;
    HLExecSessionInfo m_edited;
    HLLineEdit *m_name;
    ExperimentStorageDirConfigWidget *m_baseDir;
    HLLineEdit *m_dirName;
    QCheckBox *m_completed;
    QTextEdit *m_description;
    QDialogButtonBox *m_buttons;
};

#endif // EXPERIMENTFINISHDIALOG_H
