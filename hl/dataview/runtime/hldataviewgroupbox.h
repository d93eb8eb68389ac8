#ifndef HLDATAVIEWGROUPBOX_H
#define HLDATAVIEWGROUPBOX_H

#include <QGroupBox>

class HLConfigTextValue;
class HLConfigVisGroupAppear;

// The framed box with a styled title of the group elements; its whole look is a style sheet.
class HLDataviewGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit HLDataviewGroupBox(QWidget *parent = nullptr);
    ~HLDataviewGroupBox() override;

    // The title (when visible) and the style sheet from the group look: title colour and placement by the
    // border's visibility and the title's alignment and overlay, then the box's font, spacing, border and
    // background.
    void applyTitleAppear(const HLConfigTextValue &title, const HLConfigVisGroupAppear &appear);
};

#endif // HLDATAVIEWGROUPBOX_H
