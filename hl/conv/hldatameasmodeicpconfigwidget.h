#ifndef HLDATAMEASMODEICPCONFIGWIDGET_H
#define HLDATAMEASMODEICPCONFIGWIDGET_H

#include "hl/conv/hldatameasmodeconfigwidget.h"

class HLDataMeasModeICPConfig;
class HLDoubleSpinBox;
class QCheckBox;
class QLabel;

class HLDataMeasModeICPConfigOp : public HLDataSpecMeasModeConfigSubOp
{
protected:
    static HLDataMeasModeICPConfig &icp(HLConfigDataSpecMeasMode &config);
};

class HLDataMeasModeICPConfigOpSetMaxAmp final : public HLDataMeasModeICPConfigOp
{
public:
    HLDataMeasModeICPConfigOpSetMaxAmp(double oldValue, double newValue);
    QString mergeKey() const override { return QStringLiteral("icp_max_amp"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigDataSpecMeasMode &config, AcqError &err) override;
    void undo(HLConfigDataSpecMeasMode &config, AcqError &err) override;
    const HLDataSpecMeasModeConfigOpBgWgtUpdater &wgtUpdater() const override;

private:
    double m_old;
    double m_new;
};

class HLDataMeasModeICPConfigOpSetTedsSupport final : public HLDataMeasModeICPConfigOp
{
public:
    HLDataMeasModeICPConfigOpSetTedsSupport(bool oldValue, bool newValue);
    QString mergeKey() const override { return QStringLiteral("icp_teds_support"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigDataSpecMeasMode &config, AcqError &err) override;
    void undo(HLConfigDataSpecMeasMode &config, AcqError &err) override;
    const HLDataSpecMeasModeConfigOpBgWgtUpdater &wgtUpdater() const override;

private:
    bool m_old;
    bool m_new;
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
    void setMaxAmplitude();
    void setTedsSupport();

private:
    HLDataMeasModeICPConfig *m_icp;
    QLabel *m_maxAmpLabel;
    QLabel *m_tedsLabel;
    HLDoubleSpinBox *m_maxAmp;
    QCheckBox *m_teds;
};

#endif // HLDATAMEASMODEICPCONFIGWIDGET_H
