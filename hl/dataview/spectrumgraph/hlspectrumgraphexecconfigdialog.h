#ifndef HLSPECTRUMGRAPHEXECCONFIGDIALOG_H
#define HLSPECTRUMGRAPHEXECCONFIGDIALOG_H

#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/hldialog.h"

class HLSpectrumGraphValueDbScaleConfigWidget;
class QDialogButtonBox;
class QGroupBox;

// The frequency axis scale, the value axis scale and the decibel scale of a copy of a spectrum graph's run-time
// settings. Every change goes to the copy at once, unrecorded; the script stays as saved. GUI thread only.
class HLSpectrumGraphExecConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    HLSpectrumGraphExecConfigWidget(QWidget *parent, const HLSpectrumGraphExecConfig &settings);
    ~HLSpectrumGraphExecConfigWidget() override;

    // The edited copy.
    const HLSpectrumGraphExecConfig &settings() const { return m_settings; }
    HLGraphAxisScaleConfigWidget *freqAxisScale() const { return m_freqScale; }
    HLGraphAxisScaleConfigWidget *valueAxisScale() const { return m_valueScale; }
    HLSpectrumGraphValueDbScaleConfigWidget *valueAxisDbScale() const { return m_dbScale; }

    void retranslateUi() override;

private:
    HLSpectrumGraphExecConfig m_settings;
    QGroupBox *m_freqGroup;
    QGroupBox *m_valueGroup;
    QGroupBox *m_dbGroup;
    HLGraphAxisScaleConfigWidget *m_freqScale;
    HLGraphAxisScaleConfigWidget *m_valueScale;
    HLSpectrumGraphValueDbScaleConfigWidget *m_dbScale;
    HLGraphExecConfigEditHost<HLConfigGraphAxisScale> m_freqHost;
    HLGraphExecConfigEditHost<HLConfigGraphAxisScale> m_valueHost;
    HLGraphExecConfigEditHost<HLSpectrumGraphValueDbScaleConfig> m_dbHost;
};

// "Spectrum Graph Configuration": the run-time settings of a spectrum graph on a copy the caller applies when the
// dialog is accepted; its size comes back next time (group "HLSpectrumGraphExecConfigDialog", "DialogSize", first
// 600 x 500). GUI thread only.
class HLSpectrumGraphExecConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    HLSpectrumGraphExecConfigDialog(QWidget *parent, const HLSpectrumGraphExecConfig &settings);
    // Saves the size.
    ~HLSpectrumGraphExecConfigDialog() override;

    // The copy as the user left it.
    const HLSpectrumGraphExecConfig &settings() const { return m_widget->settings(); }
    HLSpectrumGraphExecConfigWidget *configWidget() const { return m_widget; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

    void retranslateUi() override;

private:
    HLSpectrumGraphExecConfigWidget *m_widget;
    QDialogButtonBox *m_buttons;
};

#endif // HLSPECTRUMGRAPHEXECCONFIGDIALOG_H
