#ifndef HLMATHWINDOWCONFIGWIDGET_H
#define HLMATHWINDOWCONFIGWIDGET_H

#include "hl/config/dsp/hlconfigmathwindow.h"

#include <QMetaType>
#include <QPointer>
#include <QWidget>

class HLComboBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigMathWindowType *)

// A window change from the editor: copies of the window before and with the change (the copies have no parent).
class HLMathWindowChange
{
public:
    HLMathWindowChange(const HLConfigMathWindow &before, const HLConfigMathWindow &after)
        : oldWindow(before)
        , newWindow(after)
    {}

    HLConfigMathWindow oldWindow;
    HLConfigMathWindow newWindow;
};

// The owner of a window editor: turns a change into an undoable operation and runs it.
class HLConfigWindowParamChangeOpExecutor
{
public:
    virtual ~HLConfigWindowParamChangeOpExecutor() = default;
    // Called in the GUI thread for each pick of another window; true when the operation ran. The change lives only
    // during the call.
    virtual bool exec(const HLMathWindowChange &change) = 0;
};

// "Window Type": a combo box of the window's allowed types. A pick goes to the executor, or, without one,
// straight into the window; the combo box follows every change of the window. Without edit rights the combo box
// is disabled. GUI thread only.
class HLMathWindowConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLMathWindowConfigWidget(QWidget *parent = nullptr);
    ~HLMathWindowConfigWidget() override;

    // Binds the window and the executor (neither owned; the executor may be null), once.
    void setConfig(HLConfigMathWindow *window, HLConfigWindowParamChangeOpExecutor *executor, bool editEnabled);
    HLConfigMathWindow *window() const { return m_window; }
    HLComboBox *typeBox() const { return m_type; }

public slots:
    void setType();
    void uiUpdate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_label;
    HLComboBox *m_type;
    QPointer<HLConfigMathWindow> m_window;
    HLConfigWindowParamChangeOpExecutor *m_executor = nullptr;
    bool m_updating = false;
};

#endif // HLMATHWINDOWCONFIGWIDGET_H
