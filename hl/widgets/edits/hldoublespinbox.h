#ifndef HLDOUBLESPINBOX_H
#define HLDOUBLESPINBOX_H

#include <QDoubleSpinBox>

// A spin box of doubles that ignores the wheel, keeps Return from the dialog and follows the language.
class HLDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit HLDoubleSpinBox(QWidget *parent = nullptr);

    // Called in the GUI thread on QEvent::LanguageChange.
    virtual void retranslateUi() {}

signals:
    // Every change of the value, by the user or the program.
    void currentNumberChanged(double val);

protected:
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#endif // HLDOUBLESPINBOX_H
