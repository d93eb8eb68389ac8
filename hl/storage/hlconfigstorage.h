#ifndef HLCONFIGSTORAGE_H
#define HLCONFIGSTORAGE_H

#include "hl/config/hlconfigmodule.h"

class HLConfigStorageChannels;
class HLConfigStorageGroups;
class HLConfigStorageWriteCtrl;
class HLExecSessionInfo;

// The storage settings of a script, module "HLConfigStorage": {"StorePath", "Groups", "WriteCtrl", "Channels",
// "RamPreserveTimeS"}.
class HLConfigStorage : public HLConfigModuleObject
{
    Q_OBJECT
public:
    explicit HLConfigStorage(HLConfig *root);
    ~HLConfigStorage() override;

    static QString name();
    static HLConfigStorage *fromRoot(const HLConfig *root);

    QString moduleName() const override;
    // Follows the channels module (made before init runs).
    void init() override;
    void reset() override;

    QString storeDir() const { return m_storePath; }
    // "StorePath", or the first application-data location when it is empty.
    QString storeDirOrDefault() const;
    // The session's storage directory when it names one; else the base directory / the experiment number in
    // ten digits, with "-(attempt + 1)" from attempt 1 on.
    QString experimentStoreDir(const HLExecSessionInfo &session, int attempt) const;
    double ramPreserveTime() const { return m_ramPreserveTime; }

    HLConfigStorageGroups *groups() const { return m_groups; }
    HLConfigStorageWriteCtrl *writeCtrl() const { return m_writeCtrl; }
    HLConfigStorageChannels *channels() const { return m_channels; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void storageDirChanged(const QString &dir);

public slots:
    void setStoreDir(const QString &dir);
    void setRamPreserveTime(double s);

private:
    QString m_storePath;
    double m_ramPreserveTime = 2.0;
    HLConfigStorageGroups *m_groups;
    HLConfigStorageWriteCtrl *m_writeCtrl;
    HLConfigStorageChannels *m_channels;
};

#endif // HLCONFIGSTORAGE_H
