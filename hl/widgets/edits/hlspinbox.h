#ifndef HLSPINBOX_H
#define HLSPINBOX_H

#include <QSpinBox>

// An integer spin box that ignores the wheel, keeps Return from the dialog and follows the language.
class HLSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HLSpinBox(QWidget *parent = nullptr);

    // Called in the GUI thread on QEvent::LanguageChange.
    virtual void retranslateUi() {}

signals:
    // Every change of the value, by the user or the program.
    void currentNumberChanged(int val);

protected:
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#endif // HLSPINBOX_H
