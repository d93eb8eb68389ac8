#ifndef ACQMBXCRATECONFIG_H
#define ACQMBXCRATECONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdevsyncmarks.h"

#include <QCoreApplication>

namespace Acq {

// Settings of a crate's SYNC connector: its two outputs and the START and SECOND marks it makes.
class MBXCrateSyncConfig : public DevSyncMarksGenConfig
{
    Q_OBJECT
public:
    enum DigOutMode { DigOutConst0, DigOutConst1, DigOutDigin1, DigOutDigin2, DigOutStartMarks, DigOutSecMarks };
    enum StartMarkMode {
        StartMarkOff,
        StartMarkManual,
        StartMarkOnStart,
        StartMarkDigin1Rise,
        StartMarkDigin1Fall,
        StartMarkDigin2Rise,
        StartMarkDigin2Fall
    };
    enum SecondMarkMode {
        SecondMarkOff,
        SecondMarkPeriodicTmr,
        SecondMarkDigin1Rise,
        SecondMarkDigin1Fall,
        SecondMarkDigin2Rise,
        SecondMarkDigin2Fall
    };
    static constexpr int doutCount = 2;

    explicit MBXCrateSyncConfig(QObject *parent = nullptr);
    MBXCrateSyncConfig(const MBXCrateSyncConfig &other);

    QString key() const override;

    bool isEnabled() const { return m_enabled; }
    bool doutsEnabled() const { return m_doutsEnabled; }
    // Output 0 or 1; DIGOUT1 and DIGOUT2.
    DigOutMode doutMode(int out) const;
    StartMarkMode startMarkMode() const { return m_startMode; }
    SecondMarkMode secondMarkMode() const { return m_secondMode; }
    bool childrenSyncStartEnabled() const { return m_childrenSyncStart; }

    // START mode not off for start, SECOND mode not off for second.
    bool markGenEnabled(const DevSyncMarkType *type) const;
    // Modules start together by the START mark.
    bool childrenSyncStartActive() const;

    // Ids stored in JSON and translated names; an unknown id gives the first value.
    static QStringList digOutModeIds();
    static QStringList startMarkModeIds();
    static QStringList secondMarkModeIds();
    static QString digOutModeName(DigOutMode mode);
    static QString startMarkModeName(StartMarkMode mode);
    static QString secondMarkModeName(SecondMarkMode mode);

public slots:
    void setEnabled(bool en);
    void setDoutsEnabled(bool en);
    void setDoutMode(int out, Acq::MBXCrateSyncConfig::DigOutMode mode);
    void setStartMarkMode(Acq::MBXCrateSyncConfig::StartMarkMode mode);
    void setSecondMarkMode(Acq::MBXCrateSyncConfig::SecondMarkMode mode);
    void setChildrenSyncStartEnabled(bool en);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    bool m_enabled = false;
    bool m_doutsEnabled = false;
    DigOutMode m_doutModes[doutCount] = {DigOutConst0, DigOutConst0};
    StartMarkMode m_startMode = StartMarkOff;
    SecondMarkMode m_secondMode = SecondMarkOff;
    bool m_childrenSyncStart = false;
};

// Configuration of a crate; the parent configuration of every module in it.
class MBXCrateConfig : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBXCrateConfig(QObject *parent = nullptr);
    MBXCrateConfig(const MBXCrateConfig &other);

    DevSyncMarksGenConfig *syncMarksGenConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBXCrateSyncConfig *syncConfig() const { return m_sync; }

    static QString typeNameText();

private:
    MBXCrateSyncConfig *m_sync;
};

} // namespace Acq

#endif // ACQMBXCRATECONFIG_H
