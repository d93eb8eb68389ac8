/*
 * Declares the extension that carries a script's identity and texts, with a getter, a setter slot
 * and a change signal for each value so that editors can be connected directly.
 */
#ifndef AXWEXPERIMENTINFOCONFIG_H
#define AXWEXPERIMENTINFOCONFIG_H

#include "hl/config/hlconfigextension.h"

#include <QString>

// GUID, name and description of a script, kept inside the configuration's extensions.
class AXWExperimentInfoConfig : public HLConfigExtension
{
    Q_OBJECT
public:
    explicit AXWExperimentInfoConfig(HLConfig *root, QObject *parent = nullptr);

    static QString extensionKey();
    QString key() const override;
    void reset() override;

    // The getters return references to the members, which change with the next setter call or
    // load; copy the value to keep the old one.
    const QString &guid() const { return m_guid; }
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void setGuid(const QString &guid);
    void setName(const QString &name);
    void setDescription(const QString &description);

signals:
    // The change signals come after the value is stored but before setModified() is called.
    void guidChanged(QString guid);
    void nameChanged(QString name);
    void descriptionChanged(QString description);

private:
    QString m_guid;
    QString m_name;
    QString m_description;
};

#endif // AXWEXPERIMENTINFOCONFIG_H
