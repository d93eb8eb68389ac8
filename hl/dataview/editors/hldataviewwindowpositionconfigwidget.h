#ifndef HLDATAVIEWWINDOWPOSITIONCONFIGWIDGET_H
#define HLDATAVIEWWINDOWPOSITIONCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

class HLComboBox;
class HLConfigDataviewWindow;
class HLDoubleSpinBox;
class HLSpinBox;
class QGroupBox;
class QLabel;

// Where the current window opens: screen number (shown from 1), mode, and for a normal window its offsets and size
// in percent of the screen. Every change of a control records one operation carrying all six values; the four
// percentages commit when their editing ends. Disabled without a window; with editing disabled the controls are
// read-only and make no operation. GUI thread only.
class HLDataviewWindowPositionConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewWindowPositionConfigWidget(QWidget *parent = nullptr);

    HLConfigDataviewWindow *window() const { return m_window; }
    void setEditEnabled(bool enabled);
    bool isEditEnabled() const { return m_editEnabled; }

    QGroupBox *groupBox() const { return m_groupBox; }
    HLSpinBox *screenNumEdit() const { return m_screenNum; }
    HLComboBox *modeBox() const { return m_winMode; }
    HLDoubleSpinBox *xEdit() const { return m_x; }
    HLDoubleSpinBox *yEdit() const { return m_y; }
    HLDoubleSpinBox *widthEdit() const { return m_width; }
    HLDoubleSpinBox *heightEdit() const { return m_height; }

    void retranslateUi() override;

public slots:
    // Not owned; null shows nothing.
    void setWindow(HLConfigDataviewWindow *window);
    void setPosition();
    void updatePosition();
    void updateUiState();
    void updateTitle();

private:
    HLConfigDataviewWindow *m_window = nullptr;
    bool m_updating = false;
    bool m_editEnabled = true;
    QGroupBox *m_groupBox;
    QLabel *m_labels[6];
    HLSpinBox *m_screenNum;
    HLComboBox *m_winMode;
    HLDoubleSpinBox *m_x;
    HLDoubleSpinBox *m_y;
    HLDoubleSpinBox *m_width;
    HLDoubleSpinBox *m_height;
};

#endif // HLDATAVIEWWINDOWPOSITIONCONFIGWIDGET_H
