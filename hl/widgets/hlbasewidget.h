#ifndef HLBASEWIDGET_H
#define HLBASEWIDGET_H

#include <QWidget>

// A widget that rebuilds its texts on a language switch.
class HLBaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLBaseWidget(QWidget *parent = nullptr);

    // Called in the GUI thread on QEvent::LanguageChange; sets the widget's texts again.
    virtual void retranslateUi() {}

protected:
    void changeEvent(QEvent *event) override;
};

#endif // HLBASEWIDGET_H
