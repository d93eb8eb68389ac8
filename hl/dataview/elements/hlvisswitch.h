#ifndef HLVISSWITCH_H
#define HLVISSWITCH_H

#include "hl/dataview/elements/hlvisoperatorcontrol.h"

#include <QPointer>

class HLVisSwitchConfig;
class QSwitchButton;
class QTimer;

// The switch at run time. In a live run its position is its event's level: every acquisition start reports the
// position at execution time 0, every change at the execution time of the change in whole milliseconds. With a
// maximum active time it turns itself off that long after it was turned on; its force-deactivation input turns it
// off and locks it while the input's channel is on. Outside a run (and in the data viewer, for good) it is a
// disabled picture of its position and raises nothing. GUI thread.
class HLVisSwitch : public HLVisOperatorControl
{
    Q_OBJECT
public:
    HLVisSwitch(const HLVisSwitchConfig &config, const HLExecMode &mode);
    ~HLVisSwitch() override;

    QSwitchButton *button() const;
    // Live with the maximum active time on; null otherwise.
    QTimer *maxActiveTimer() const;

    void acqStart(const HLExecSessionInfo *session) override;
    // Also stops the maximum active time: nothing is raised after the run.
    void acqStop() override;
    QWidget *widget() override;

public slots:
    void onSwitchStateChanged(Qt::CheckState state);
    void onForceDeactivateChanged(bool state);
    // Turns the switch off during a run; outside one it changes nothing.
    void deactivate();

protected:
    QWidget *control() const override;

private:
    // Started (again) when on, stopped when off.
    void runMaxActiveTimer(bool on);

    QPointer<QSwitchButton> m_button;
    QPointer<QTimer> m_maxActiveTimer;
};

#endif // HLVISSWITCH_H
