/*
 * Declares the editor of the ICP mode's two settings and one edit class for each, so that either
 * setting changes by an edit of its own.
 */
#ifndef HLDATAMEASMODEICPCONFIGWIDGET_H
#define HLDATAMEASMODEICPCONFIGWIDGET_H

#include "hl/conv/hldatameasmodeconfigwidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

class HLDoubleSpinBox;
class QCheckBox;
class QLabel;

// The maximum amplitude's edit.
class HLDataMeasModeICPConfigOpSetMaxAmp final
    : public HLPropertyEmbeddedEdit<HLConfigDataSpecMeasMode, HLDataMeasModeICPConfig, double>
{
public:
    HLDataMeasModeICPConfigOpSetMaxAmp(double oldValue, double newValue);
};

// The TEDS support switch's edit.
class HLDataMeasModeICPConfigOpSetTedsSupport final
    : public HLPropertyEmbeddedEdit<HLConfigDataSpecMeasMode, HLDataMeasModeICPConfig, bool>
{
public:
    HLDataMeasModeICPConfigOpSetTedsSupport(bool oldValue, bool newValue);
};

// The ICP mode's editor: the maximum amplitude and whether the sensor's TEDS can be read.
class HLDataMeasModeICPConfigWidget : public HLDataSpecMeasModeConfigWidget
{
    Q_OBJECT
public:
    HLDataMeasModeICPConfigWidget(QWidget *parent, HLDataMeasModeICPConfig *config, bool editEnabled);

    HLDoubleSpinBox *maxAmpBox() const { return m_maxAmp; }
    QCheckBox *tedsBox() const { return m_teds; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // Both slots read the new value from their widget and do nothing without a config or while
    // modifying isn't allowed.
    void setMaxAmplitude();
    void setTedsSupport();

private:
    // The same object as modeConfig() of the base, kept with its concrete type so that the ICP
    // getters need no cast. Not owned, may be null.
    HLDataMeasModeICPConfig *m_icp;
    QLabel *m_maxAmpLabel;
    QLabel *m_tedsLabel;
    HLDoubleSpinBox *m_maxAmp;
    QCheckBox *m_teds;
};

#endif // HLDATAMEASMODEICPCONFIGWIDGET_H
