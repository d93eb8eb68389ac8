#ifndef HLPOINTTIMECONFIGWIDGET_H
#define HLPOINTTIMECONFIGWIDGET_H

#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

#include <memory>

class HLComboBox;
class HLMultiUnitValueEdit;
class HLSpinBox;
class QStackedWidget;

// A change of a point-time parameter: complete copies of the parameter before the change and with it.
class HLConfigPointTimeParamChange
{
public:
    // Copies both (the copies have no parent).
    HLConfigPointTimeParamChange(const HLConfigPointTimeParam &before, const HLConfigPointTimeParam &after);
    ~HLConfigPointTimeParamChange();
    HLConfigPointTimeParamChange(const HLConfigPointTimeParamChange &) = delete;
    HLConfigPointTimeParamChange &operator=(const HLConfigPointTimeParamChange &) = delete;

    const HLConfigPointTimeParam &before() const { return *m_before; }
    const HLConfigPointTimeParam &after() const { return *m_after; }

private:
    std::unique_ptr<HLConfigPointTimeParam> m_before;
    std::unique_ptr<HLConfigPointTimeParam> m_after;
};

// The owner of a point-time editor: turns a change made there into an undoable operation of its own (assigning
// the after copy on exec, the before copy on undo).
class HLConfigPointTimeParamChangeOpExecutor
{
public:
    virtual ~HLConfigPointTimeParamChangeOpExecutor() = default;

    // Called in the GUI thread when the user changed one field; the record lives only during the call, so the
    // operation copies what it keeps.
    virtual void execChange(const HLConfigPointTimeParamChange &change) = 0;
};

// The one-line editor of a length given as points or as a time: "Time" or "Points", then either the point count
// (1 to 10000000) or the time (0 to 1000 s, shown in s, ms or us). Each change of a field goes to the executor,
// or, without one, straight into the parameter. Without edit rights every control is locked and nothing reaches
// the parameter. GUI thread only.
class HLPointTimeConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLPointTimeConfigWidget(QWidget *parent = nullptr);
    ~HLPointTimeConfigWidget() override;

    // Binds the parameter and the executor (neither owned; the executor may be null), once.
    void setParam(HLConfigPointTimeParam *param, HLConfigPointTimeParamChangeOpExecutor *executor, bool editEnabled);
    HLConfigPointTimeParam *param() const { return m_param; }

    HLComboBox *modeBox() const { return m_mode; }
    HLSpinBox *pointsBox() const { return m_points; }
    HLMultiUnitValueEdit *timeEdit() const { return m_time; }
    QStackedWidget *stackedWidget() const { return m_stack; }

    void retranslateUi() override;

public slots:
    void setMode();
    void setPoints();
    void setTime();
    void setTimeUnits();
    void uiUpdate();
    void modeUpdate();

private:
    template <class Apply> void change(Apply apply);

    QPointer<HLConfigPointTimeParam> m_param;
    HLConfigPointTimeParamChangeOpExecutor *m_executor = nullptr;
    bool m_updating = false;
    HLComboBox *m_mode;
    QStackedWidget *m_stack;
    QWidget *m_pointsPage;
    QWidget *m_timePage;
    HLSpinBox *m_points;
    HLMultiUnitValueEdit *m_time;
};

#endif // HLPOINTTIMECONFIGWIDGET_H
