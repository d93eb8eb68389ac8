#ifndef FILESELECTIONWIDGET_H
#define FILESELECTIONWIDGET_H

#include "hl/widgets/hlbasewidget.h"

class QLineEdit;
class QToolButton;

// A file or directory name typed in a line edit or chosen with the "..." button from a dialog that derived
// kinds supply.
class FileSelectionWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    // parent also becomes the parent of the selection dialog.
    explicit FileSelectionWidget(QWidget *parent);

    QString fileName() const;
    // Cursor at the start.
    void setFileName(const QString &name);
    QLineEdit *fileNameEdit() const { return m_edit; }
    QToolButton *selectionButton() const { return m_button; }

    void retranslateUi() override;

signals:
    // Every change of the text.
    void fileNameChanged(const QString &name);

public slots:
    void configureFilename();

protected:
    // Called by configureFilename in the GUI thread: asks the user, returns the chosen name or empty on cancel.
    virtual QString selectFileName(QWidget *dialogParent, const QString &currentName) = 0;

private:
    QWidget *m_dialogParent;
    QLineEdit *m_edit;
    QToolButton *m_button;
};

#endif // FILESELECTIONWIDGET_H
