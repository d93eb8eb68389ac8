/*
 * Turns a script document into JSON bytes and back, and carries those bytes to and from script
 * records and files. The JSON is one top-level object holding the configuration under rootKey(),
 * written by toJson() and opened by parse(). Records go through loadFromScript() and
 * saveToScript(), where name, description and GUID also travel beside the JSON. For files, a
 * dialog yields the path, then exportToFile() or importFromFile() does the work and, only after
 * success, stores the path in the UI state for the next dialog.
 */
#include "app/axwexperimentconfig.h"

#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentinfoconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hluistatesettings.h"

#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QSaveFile>

namespace {
// Accepted by parse() when the correct key holds no object. toJson() writes only rootKey(), so a
// document read under this key is saved under the correct one.
const QString misspelledRootKey = QStringLiteral("AXWExperimentConifg");
const QString settingsGroup = QStringLiteral("AXWExperimentConfigFileSaver");
const QString keyLastFile = QStringLiteral("LastFile");

QString fileFilter()
{
    // Untranslated this gives "Script configuration files (*.axwcfg)": the suffix brings its own
    // dot, so the pattern has none.
    return QStringLiteral("%1 (*%2)")
        .arg(AXWExperimentConfigFileSaver::tr("Script configuration files"), AXWExperimentConfig::fileSuffix());
}

void rememberFile(const QString &path)
{
    HLUiStateWidgetSettings settings(settingsGroup);
    if (settings.value(keyLastFile).toString() != path)
        settings.setValue(keyLastFile, path);
}
} // namespace

AXWExperimentConfig::AXWExperimentConfig(QObject *parent)
    : HLConfigObject(new HLConfig, parent)
{
    // The base parents an object without parent to its root; the document owns the root instead.
    setParent(parent);
    // Must follow setParent(parent): while the document is still a child of the root, this call
    // would make each the parent of the other.
    root()->setParent(this);
    m_info = new AXWExperimentInfoConfig(root());
    root()->addExtension(m_info);
    connect(root(), &HLStoredObject::modified, this, [this] { setModified(); });
    connect(m_info, &HLStoredObject::modified, this, [this] { setModified(); });
}

AXWExperimentConfig::~AXWExperimentConfig() = default;

QString AXWExperimentConfig::rootKey()
{
    return QStringLiteral("AXWExperimentConfig");
}

QString AXWExperimentConfig::fileSuffix()
{
    return QStringLiteral(".axwcfg");
}

void AXWExperimentConfig::parse(const QByteArray &data, AcqError &error)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    // Malformed or empty data gives a null document, so it ends here just like a top-level array,
    // before load() has touched anything.
    if (!doc.isObject()) {
        error.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    const QJsonObject top = doc.object();
    QJsonValue body = top.value(rootKey());
    if (!body.isObject())
        body = top.value(misspelledRootKey);
    if (!body.isObject()) {
        error.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    load(body.toObject(), error);
}

void AXWExperimentConfig::loadFromScript(AXWDbExperimentScript *script, AcqError &error)
{
    // Needed although loadConfig() resets too: an empty stored configuration skips parse(), and a
    // rejected one returns before load(). Either way nothing of the previous script may remain.
    root()->reset();
    m_info->reset();
    if (!script->config().isEmpty())
        parse(script->config(), error);
    // Comes after parse(), because the JSON can carry its own name, description and GUID, which
    // would otherwise overwrite these. It runs even when parse() set an error, so the document
    // still shows which script it belongs to.
    m_info->setName(script->name());
    m_info->setDescription(script->description());
    m_info->setGuid(script->guid());
}

QByteArray AXWExperimentConfig::toJson()
{
    QJsonObject body;
    save(body);
    QJsonObject top;
    top.insert(rootKey(), body);
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

void AXWExperimentConfig::saveToScript(AXWDbExperimentScript *script)
{
    script->setConfig(toJson());
    script->setName(m_info->name());
    script->setDescription(m_info->description());
    if (script->guid().isEmpty())
        script->setGuid(m_info->guid());
}

void AXWExperimentConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Both are cleared first so that whatever json leaves out does not survive from the previous
    // document.
    root()->reset();
    m_info->reset();
    root()->load(json, err);
}

void AXWExperimentConfig::saveConfig(QJsonObject &json)
{
    root()->save(json);
}

// Shared by export and import, so an export also sets where the next import starts. Empty until
// one of them has succeeded.
QString AXWExperimentConfigFileSaver::lastFile()
{
    return HLUiStateWidgetSettings(settingsGroup).value(keyLastFile).toString();
}

namespace {
// The chosen file, empty when none. A name typed without a suffix takes the script files' one, in both
// directions, so what was exported under a name is imported by the same name.
QString askFile(QFileDialog::AcceptMode mode, const QString &caption)
{
    QFileDialog dialog(HLMainWindowTracker::instance()->topWindow(), caption,
                       AXWExperimentConfigFileSaver::lastFile(), fileFilter());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The suffix is passed without its dot: ".axwcfg" becomes "axwcfg".
    dialog.setDefaultSuffix(AXWExperimentConfig::fileSuffix().mid(1));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // Unlike first(), value(0) turns an empty list into an empty path, which the callers take as
    // no choice.
    return dialog.selectedFiles().value(0);
}
} // namespace

// False means cancelled as well as failed, here and in importConfig(). Only a failure shows a
// message, and the file step has shown it by then, so a caller need not add one.
bool AXWExperimentConfigFileSaver::exportConfig(AXWExperimentConfig *cfg)
{
    const QString path = askFile(QFileDialog::AcceptSave, tr("Choice of file for script export"));
    if (path.isEmpty())
        return false;
    return exportToFile(cfg, path);
}

bool AXWExperimentConfigFileSaver::importConfig(AXWExperimentConfig *cfg)
{
    const QString path = askFile(QFileDialog::AcceptOpen, tr("Choice of file for script import"));
    if (path.isEmpty())
        return false;
    return importFromFile(cfg, path);
}

bool AXWExperimentConfigFileSaver::exportToFile(AXWExperimentConfig *cfg, const QString &path)
{
    // An existing file is replaced only by a complete new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot export script configuration"),
                                                            HLErrors::cannotOpenFile(path));
        return false;
    }
    const QByteArray data = cfg->toJson();
    // Written data may still be buffered, so a full disk can show up first in commit(); both
    // results are checked. Until commit() succeeds, path keeps its old content.
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot export script configuration"),
                                                            HLErrors::cannotWriteFile(path));
        return false;
    }
    rememberFile(path);
    return true;
}

bool AXWExperimentConfigFileSaver::importFromFile(AXWExperimentConfig *cfg, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot import script configuration"),
                                                            HLErrors::cannotOpenFile(path));
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    // Read into a scratch document first: a file that fails half way (or one of a newer program) leaves the
    // edited document as it was.
    AcqError err;
    {
        AXWExperimentConfig scratch;
        // loadConfig() resets its target before reading, so a failed load straight into the edited
        // document would already have lost its content.
        scratch.parse(data, err);
    }
    if (err.isSuccess())
        cfg->parse(data, err);
    // Covers both parses: an error from the scratch document skips the second one and arrives here
    // unchanged.
    if (!err.isSuccess()) {
        HLErrorIndication::msgBoxIndication()->showErrorMsg(tr("Cannot parse script file"), err);
        return false;
    }
    rememberFile(path);
    return true;
}
