#ifndef MBXSERVICEMODULESBUFCONFIGOP_H
#define MBXSERVICEMODULESBUFCONFIGOP_H

#include "hl/devui/hldeviceconfigop.h"

namespace Acq {
class MBXServiceModuleBufConfig;
}
class QWidget;

// An edit of a crate server's module buffer settings. The old value is read from the server's configuration
// when the operation is made; an operation whose old and new values are equal has no effect. Never merged.
// Descriptions are translated in the context "MBXServiceModulesBufConfigPage".
class MBXServiceModulesBufConfigOp : public HLDeviceConfigOpDevspec
{
public:
    explicit MBXServiceModulesBufConfigOp(const HLConfigDevice &device);

    // The server's module buffer item, or null when the device is no server.
    static Acq::MBXServiceModuleBufConfig *bufConfig(const HLConfigDevice &device);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    // Hands the widget of the page playing "default" to updatePage; no page is brought to the front.
    void updateWidget(HLDeviceConfigWidget *widget) override;

    // The change and its reversal on the found server's module buffer item.
    virtual void execBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) = 0;
    virtual void undoBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) = 0;
    // Nothing by default.
    virtual void updatePage(QWidget *page);
};

// "Enable buffers confiuration change".
class MBXServiceModulesBufConfigOpConfigEn : public MBXServiceModulesBufConfigOp
{
public:
    MBXServiceModulesBufConfigOpConfigEn(const HLConfigDevice &device, bool en);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;
    void undoBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;

private:
    bool m_old;
    bool m_new;
};

// The modules' send buffer size, in words.
class MBXServiceModulesBufConfigOpSendBufSize : public MBXServiceModulesBufConfigOp
{
public:
    MBXServiceModulesBufConfigOpSendBufSize(const HLConfigDevice &device, int words);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;
    void undoBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;

private:
    int m_old;
    int m_new;
};

// The modules' receive buffer size, in words.
class MBXServiceModulesBufConfigOpRecvBufSize : public MBXServiceModulesBufConfigOp
{
public:
    MBXServiceModulesBufConfigOpRecvBufSize(const HLConfigDevice &device, int words);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;
    void undoBufConfig(HLConfigDevice *device, Acq::MBXServiceModuleBufConfig *bufs) override;

private:
    int m_old;
    int m_new;
};

#endif // MBXSERVICEMODULESBUFCONFIGOP_H
