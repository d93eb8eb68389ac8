#ifndef MBXCRATESYNCCONFIGOP_H
#define MBXCRATESYNCCONFIGOP_H

#include "acq/mbx/acqmbxcrateconfig.h"
#include "hl/devui/hldeviceconfigop.h"

class QWidget;

// An edit of a crate's synchronisation settings (SYNC outputs, START and SECOND marks, synchronous start of the
// modules). The old value is read from the crate's configuration when the operation is made; equal old and new
// values have no effect. Never merged. After undo and redo the crate's "syncmarks" page comes to the front.
// Descriptions are translated in the context "MBXCrateSyncConfigPage".
class MBXCrateSyncConfigOp : public HLDeviceConfigOpDevspec
{
public:
    explicit MBXCrateSyncConfigOp(const HLConfigDevice &device);

    // The crate's synchronisation item, or null when the device is no crate.
    static Acq::MBXCrateSyncConfig *syncConfig(const HLConfigDevice &device);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void updateWidget(HLDeviceConfigWidget *widget) override;

    virtual void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) = 0;
    virtual void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) = 0;
    // Nothing by default.
    virtual void updatePage(QWidget *page);
};

// "Enable Synchronization Configuration".
class MBXCrateSyncConfigOpConfigEn : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpConfigEn(const HLConfigDevice &device, bool en);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    bool m_old;
    bool m_new;
};

// The SYNC connector's outputs on or off.
class MBXCrateSyncConfigOpConfigDoutsEn : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpConfigDoutsEn(const HLConfigDevice &device, bool en);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    bool m_old;
    bool m_new;
};

// The mode of output 0 (DIGOUT1) or 1 (DIGOUT2).
class MBXCrateSyncConfigOpConfigDoutMode : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpConfigDoutMode(const HLConfigDevice &device, int out, Acq::MBXCrateSyncConfig::DigOutMode mode);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    int m_out;
    Acq::MBXCrateSyncConfig::DigOutMode m_old;
    Acq::MBXCrateSyncConfig::DigOutMode m_new;
};

class MBXCrateSyncConfigOpConfigStartMarkMode : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpConfigStartMarkMode(const HLConfigDevice &device, Acq::MBXCrateSyncConfig::StartMarkMode mode);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    Acq::MBXCrateSyncConfig::StartMarkMode m_old;
    Acq::MBXCrateSyncConfig::StartMarkMode m_new;
};

class MBXCrateSyncConfigOpConfigSecondMarkMode : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpConfigSecondMarkMode(const HLConfigDevice &device,
                                             Acq::MBXCrateSyncConfig::SecondMarkMode mode);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    Acq::MBXCrateSyncConfig::SecondMarkMode m_old;
    Acq::MBXCrateSyncConfig::SecondMarkMode m_new;
};

// "Start all modules by START mark"; the old value is the effective one (START marks on and the flag set).
class MBXCrateSyncConfigOpChildrenSyncStartEnabled : public MBXCrateSyncConfigOp
{
public:
    MBXCrateSyncConfigOpChildrenSyncStartEnabled(const HLConfigDevice &device, bool en);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;
    void undoSyncConfig(HLConfigDevice *device, Acq::MBXCrateSyncConfig *sync) override;

private:
    bool m_old;
    bool m_new;
};

#endif // MBXCRATESYNCCONFIGOP_H
