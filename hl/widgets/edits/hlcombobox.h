#ifndef HLCOMBOBOX_H
#define HLCOMBOBOX_H

#include <QComboBox>

// A combo box that ignores the wheel, fits its contents and follows the language.
class HLComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit HLComboBox(QWidget *parent = nullptr);

    // Called in the GUI thread on QEvent::LanguageChange; derived choosers refill their texts.
    virtual void retranslateUi() {}

signals:
    // Every change of the current index, by the user or the program.
    void currentItemChanged(int idx);

protected:
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// Makes current the first item whose user-role data, read as a bool, equals value; item 0 when none does.
void setComboCurrentByBoolData(QComboBox *combo, bool value);

#endif // HLCOMBOBOX_H
