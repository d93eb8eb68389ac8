#ifndef HLCONFIGPROCCHMODULEWINDOWED_H
#define HLCONFIGPROCCHMODULEWINDOWED_H

#include "hl/config/proc/hlconfigprocchmodule.h"

class HLConfigMathWindow;

// A frame module with a window function: one run-time instance per framed analog input, the frames windowed
// by the module's window. Stored beside the per-channel base's members as "SpecParams": {"Window": {"Type":
// id}}; a missing "SpecParams", "Window" or "Type" loads the default window.
class HLConfigProcChModuleWindowed : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLConfigProcChModuleWindowed(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLConfigProcChModuleWindowed() override;

    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    // A child of the module; a change of it marks the module modified.
    HLConfigMathWindow *window() const { return m_window; }

public slots:
    // Takes win's window type (the window's modified fires when it changes), then marks the module modified.
    void setWindowParams(const HLConfigMathWindow &win);

private:
    HLConfigMathWindow *m_window;
};

#endif // HLCONFIGPROCCHMODULEWINDOWED_H
