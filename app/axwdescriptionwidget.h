#ifndef AXWDESCRIPTIONWIDGET_H
#define AXWDESCRIPTIONWIDGET_H

#include "hl/widgets/hlbasewidget.h"

class HLTextEdit;
class QGroupBox;

// A titled, read-only plain-text description: the base of the script and experiment information views.
class AXWDescriptionWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit AXWDescriptionWidget(QWidget *parent = nullptr);

    QString text() const;

protected:
    void setText(const QString &text);
    QGroupBox *groupBox() const { return m_group; }

private:
    QGroupBox *m_group;
    HLTextEdit *m_description;
};

#endif // AXWDESCRIPTIONWIDGET_H
