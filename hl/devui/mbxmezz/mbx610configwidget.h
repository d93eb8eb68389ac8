#ifndef MBX610CONFIGWIDGET_H
#define MBX610CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbx/mbxmoduleadcpage.h"
#include "hl/devui/mbxmezz/mbx610channelsmodel.h"

#include <optional>

class HLFreqConfigWidget;
class HLMultiUnitValueEdit;
class QCheckBox;

// The MBX610's "ADC" page: the inputs' table, counter channel reception, custom sampling parameters, the sampling
// frequency Fs, the counters measurement period Tbase (with Fbase = 1000 / Tbase) and the frequency calculation
// period Tacq (with Facq = 1000 / Tacq). The editors show the timing the module makes of the request; every typed
// value is one undoable operation. Fs, Tbase and Fbase are editable only with custom parameters. The view state is
// kept in the group "MBX610ConfigAdcPage". GUI thread only.
class MBX610ConfigAdcPage : public MBXModuleAdcPage
{
    Q_OBJECT
public:
    // The timing editors.
    enum class TimingEditor { Fs, Tbase, Fbase, Tacq, Facq };
    // The requested setting a typed value stands for (Fs in Hz, Tbase or Tacq in ms).
    struct TimingRequest
    {
        TimingEditor setting;
        double value;
    };
    // A frequency typed into Fbase or Facq asks for its period, 1000 / f ms, only when above 0; every other editor
    // asks for its own value. None for a value that is not a number.
    static std::optional<TimingRequest> timingRequest(TimingEditor editor, double typed);

    explicit MBX610ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    MBX610ChannelsModel *channelsModel() { return &m_model; }
    QCheckBox *counterChsBox() const { return m_cntrEn; }
    QCheckBox *customFsBox() const { return m_customFs; }
    HLFreqConfigWidget *fsEdit() const { return m_fs; }
    HLMultiUnitValueEdit *tbaseEdit() const { return m_tbase; }
    HLFreqConfigWidget *fbaseEdit() const { return m_fbase; }
    HLMultiUnitValueEdit *tacqEdit() const { return m_tacq; }
    HLFreqConfigWidget *facqEdit() const { return m_facq; }

public slots:
    void setCounterChEn();
    void setCustomFsEn();
    void setFs();
    void setTbase();
    void setFbase();
    void setTacq();
    void setFacq();
    void updateCntrsState();
    void updateUiFsState();

protected:
    void saveEditors(HLUiStateWidgetSettings &settings) const override;
    void restoreEditors(HLUiStateWidgetSettings &settings) override;

private:
    void submitTiming(TimingEditor editor, double typed);

    MBX610ChannelsModel m_model;
    QCheckBox *m_cntrEn;
    QCheckBox *m_customFs;
    HLFreqConfigWidget *m_fs;
    HLMultiUnitValueEdit *m_tbase;
    HLFreqConfigWidget *m_fbase;
    HLMultiUnitValueEdit *m_tacq;
    HLFreqConfigWidget *m_facq;
};

// The MBX610's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX610ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX610ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX610ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX610ConfigAdcPage *m_adcPage;
};

#endif // MBX610CONFIGWIDGET_H
