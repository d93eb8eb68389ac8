#ifndef AXWEXPERIMENTCONFIG_H
#define AXWEXPERIMENTCONFIG_H

#include "hl/config/hlconfigobject.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class AXWDbExperimentScript;
class AXWExperimentInfoConfig;

// The script document: a configuration with its script information, as stored in a script record and in
// ".axwcfg" files. GUI thread only.
class AXWExperimentConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit AXWExperimentConfig(QObject *parent = nullptr);
    ~AXWExperimentConfig() override;

    static QString rootKey();
    static QString fileSuffix();

    HLConfig *config() const { return root(); }
    AXWExperimentInfoConfig *info() const { return m_info; }

    // Reads a document from bytes; -12 when they hold no document (the document is then untouched).
    void parse(const QByteArray &data, AcqError &error);
    // Fills the document from a record; the record's name, description and GUID win over the stored ones.
    void loadFromScript(AXWDbExperimentScript *script, AcqError &error);
    // The compact document.
    QByteArray toJson();
    // Stores the document into a record; a GUID the record already has is kept.
    void saveToScript(AXWDbExperimentScript *script);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    AXWExperimentInfoConfig *m_info;
};

// Export and import of script files through a file dialog. GUI thread only.
class AXWExperimentConfigFileSaver
{
    Q_DECLARE_TR_FUNCTIONS(AXWExperimentConfigFileSaver)
public:
    static bool exportConfig(AXWExperimentConfig *cfg);
    static bool importConfig(AXWExperimentConfig *cfg);
    // The file steps after the dialog: write (or read) path, show a failure, remember the path.
    static bool exportToFile(AXWExperimentConfig *cfg, const QString &path);
    static bool importFromFile(AXWExperimentConfig *cfg, const QString &path);
    static QString lastFile();
};

#endif // AXWEXPERIMENTCONFIG_H
