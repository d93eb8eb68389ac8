#ifndef HLDIALOG_H
#define HLDIALOG_H

#include <QDialog>

// A dialog that rebuilds its texts on a language switch and decides which keys and accepts it takes.
class HLDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HLDialog(QWidget *parent = nullptr);

    // Asked on Return and Enter in the GUI thread: may they accept the dialog.
    virtual bool acceptOnEnter() const { return true; }
    // Asked on Escape: may it reject the dialog.
    virtual bool rejectOnEscape() const { return true; }
    // Asked by every accepting path (accept()): may the dialog close as accepted now.
    virtual bool canAccept() { return true; }
    // Called on QEvent::LanguageChange; sets the dialog's texts again.
    virtual void retranslateUi() {}

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#endif // HLDIALOG_H
