#ifndef HLDATAEXPORTINTERVALCONFIGWIDGET_H
#define HLDATAEXPORTINTERVALCONFIGWIDGET_H

#include "hl/core/hlreltime.h"
#include "hl/widgets/hlbasewidget.h"

class HLComboBox;
class HLConfigDataExport;
class HLDataExportStoredData;
class HLDoubleSpinBox;
class QGroupBox;

// The exported part of the recording: all of it, or from and to in seconds, limited to the recorded time. Writes
// the export settings directly. Its texts are set once, when it is built. GUI thread only.
class HLDataExportIntervalConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    static constexpr double defaultMaxSecs = 99999999.0;

    explicit HLDataExportIntervalConfigWidget(QWidget *parent = nullptr);
    ~HLDataExportIntervalConfigWidget() override;

    // Binds settings (not owned) and shows their interval.
    void setConfig(HLConfigDataExport *settings);
    // Limits both times to the recording's total time.
    void setStoredData(const HLDataExportStoredData &data);
    HLRelTime totalTime() const { return m_total; }

    HLComboBox *intervalTypeBox() const { return m_intervalType; }
    QGroupBox *intervalGroup() const { return m_intervalGroup; }
    HLDoubleSpinBox *fromBox() const { return m_from; }
    HLDoubleSpinBox *toBox() const { return m_to; }

public slots:
    void setIntervalType();
    void setFrom();
    void setTo();
    void updateUi();

private:
    HLComboBox *m_intervalType;
    QGroupBox *m_intervalGroup;
    HLDoubleSpinBox *m_from;
    HLDoubleSpinBox *m_to;
    HLConfigDataExport *m_settings = nullptr;
    HLRelTime m_total;
    bool m_updating = false;
};

#endif // HLDATAEXPORTINTERVALCONFIGWIDGET_H
