#ifndef HLTIMEFORMATRELATIVETIMECHANGEVALUEDIALOG_H
#define HLTIMEFORMATRELATIVETIMECHANGEVALUEDIALOG_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/hldialog.h"

#include <QList>

class HLSpinBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;

// A relative time part by part: one spin box per placeholder of a pattern, under its unit's name, with the
// pattern's text between them. GUI thread only.
class HLTimeFormatRelativeTimeChangeValueWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLTimeFormatRelativeTimeChangeValueWidget(QWidget *parent = nullptr);
    ~HLTimeFormatRelativeTimeChangeValueWidget() override;

    // Rebuilds the parts; the largest goes up to 9999 (or what the maximum time needs beyond), the others to their
    // count per larger unit.
    void setFormat(const HLTimeFormatRelativeTimeParsedFmt &format);
    // The largest time to be entered; the invalid time for none.
    void setMaxTime(HLRelTime time);
    void setValue(HLRelTime time);
    // The parts combined into a time; 0 without a format.
    HLRelTime value() const;
    // In part order.
    const QList<HLSpinBox *> &partBoxes() const { return m_boxes; }
    QGridLayout *partsGrid() const { return m_grid; }
    void retranslateUi() override;

private:
    void clearParts();
    void applyMaxTime();

    HLTimeFormatRelativeTimeParsedFmt m_format;
    HLRelTime m_maxTime = HLRelTime::invalid();
    QGridLayout *m_grid;
    QList<HLSpinBox *> m_boxes;
    QList<QLabel *> m_unitLabels;
    QList<QWidget *> m_partWidgets;
};

// "Change relative time value": the part-by-part editor with Ok and Cancel; its size is kept in the UI state.
class HLTimeFormatRelativeTimeChangeValueDialog : public HLDialog
{
    Q_OBJECT
public:
    // maxTime: the largest time to be entered, the invalid time for none.
    HLTimeFormatRelativeTimeChangeValueDialog(QWidget *parent, const HLTimeFormatRelativeTimeParsedFmt &format,
                                              HLRelTime time, HLRelTime maxTime = HLRelTime::invalid());
    ~HLTimeFormatRelativeTimeChangeValueDialog() override;

    HLRelTime value() const;
    HLTimeFormatRelativeTimeChangeValueWidget *valueWidget() const { return m_value; }
    void retranslateUi() override;

private:
    HLTimeFormatRelativeTimeChangeValueWidget *m_value;
    QDialogButtonBox *m_buttons;
};

#endif // HLTIMEFORMATRELATIVETIMECHANGEVALUEDIALOG_H
