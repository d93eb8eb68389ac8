#ifndef MBXFORMLABELS_H
#define MBXFORMLABELS_H

#include <QString>

class QWidget;

// The labels of the rows the crate system's forms add to the standard manual-add form.
namespace MBXFormLabels {
// Gives the text to the label of form's row that holds field (the label whose buddy it is).
void setLabelOf(QWidget *form, QWidget *field, const QString &text);
} // namespace MBXFormLabels

#endif // MBXFORMLABELS_H
