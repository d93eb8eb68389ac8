/*
 * Keeps the database connection parameters in an enciphered JSON file and reads them back. Writing
 * wraps the values in one object, derives a key and IV from a new salt and puts that salt in front
 * of the ciphertext. Reading checks the size, takes the salt from the front, derives the same key
 * and IV and parses the result. Failures are reported through the caller's error object.
 */
#include "app/axwdbconparams.h"

#include "db/dbconnectionparams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

#include <bearssl.h>

#include <cmath>
#include <cstring>

namespace {
const QString &settingsGroup()
{
    static const QString group = QStringLiteral("AXWDbConParams");
    return group;
}

// Read anew at each call, so a changed setting takes effect at the next read or write of the file.
// The default stands in only for an absent key; a stored empty string is returned as it is.
QString setting(const QString &key, const QString &defaultValue)
{
    QSettings settings;
    settings.beginGroup(settingsGroup());
    return settings.value(key, defaultValue).toString();
}

// Both the length of the salt and the offset of the ciphertext in the file: another value would
// make existing files unreadable.
constexpr int saltSize = 16;
// The DES block: the cipher works on whole blocks only, hence the padding when writing and the
// length check when reading.
constexpr int blockSize = 8;
// Both from app/dbcondefaults.conf, which scripts/run reads too.
constexpr int defaultPort = AXW_DBCON_DEFAULT_PORT;
// The file holds a few hundred bytes; more is not a file of ours.
constexpr qint64 maxFileSize = 64 * 1024;

const QString &typeMySql()
{
    static const QString type = QStringLiteral("MySQL");
    return type;
}
const QString &defaultServer()
{
    static const QString server = QStringLiteral("127.0.0.1");
    return server;
}
const QString &defaultUser()
{
    static const QString user = QStringLiteral("root");
    return user;
}
const QString &defaultDbName()
{
    static const QString name = QStringLiteral("axwdb");
    return name;
}

// A three-part Triple-DES key and a CBC IV, 24 + 8 = 32 bytes, cut by deriveKey from one HKDF
// output.
struct KeyAndIv
{
    unsigned char key[24];
    unsigned char iv[8];
};

// The salt must point to at least saltSize bytes. Equal inputs give an equal key and IV, so the
// salt is all the file has to carry for reading.
KeyAndIv deriveKey(const unsigned char *salt, const QString &keyText, const QString &infoText)
{
    const QByteArray ikm = keyText.toUtf8();
    const QByteArray info = infoText.toUtf8();
    br_hkdf_context hkdf;
    br_hkdf_init(&hkdf, &br_sha256_vtable, salt, saltSize);
    br_hkdf_inject(&hkdf, ikm.constData(), size_t(ikm.size()));
    // Ends the input phase: key material goes in before this call, and output can be produced only
    // after it.
    br_hkdf_flip(&hkdf);
    unsigned char out[32];
    br_hkdf_produce(&hkdf, info.constData(), size_t(info.size()), out, sizeof(out));
    KeyAndIv k;
    std::memcpy(k.key, out, sizeof(k.key));
    std::memcpy(k.iv, out + sizeof(k.key), sizeof(k.iv));
    std::memset(out, 0, sizeof(out));
    return k;
}

const QString &keyServer()
{
    static const QString key = QStringLiteral("Server");
    return key;
}
const QString &keyPort()
{
    static const QString key = QStringLiteral("Port");
    return key;
}
const QString &keyUser()
{
    static const QString key = QStringLiteral("User");
    return key;
}
const QString &keyPassword()
{
    static const QString key = QStringLiteral("Password");
    return key;
}
const QString &keyDbName()
{
    static const QString key = QStringLiteral("DbName");
    return key;
}
// The outer member that holds all the values. Its absence after deciphering is how readDbConParams
// recognises content that is not its own.
const QString &keyConParams()
{
    static const QString key = QStringLiteral("ConParams");
    return key;
}
} // namespace

AcqError AXWDbErrors::error(int code, const QString &text)
{
    return AcqError(code, text, QStringLiteral("dbconf"));
}

AcqError AXWDbErrors::fileNotFound()
{
    return error(-1, tr("Database connection parameters file is not detected"));
}

AcqError AXWDbErrors::invalidFormat()
{
    return error(-2, tr("Database connection paramters file has invalid format"));
}

AcqError AXWDbErrors::cannotCreateDir(const QString &dir)
{
    return error(-3, tr("Cannot create directory for database connection parameters file (%1)").arg(dir));
}

AcqError AXWDbErrors::cannotCreateFile(const QString &path)
{
    return error(-4, tr("Cannot create database connection parameters file (%1)").arg(path));
}

QString dbConDefaultPassword()
{
    return setting(QStringLiteral("DefaultPassword"), QStringLiteral(AXW_DBCON_DEFAULT_PASSWORD));
}

QString dbConKeyText()
{
    return setting(QStringLiteral("KeyText"), QStringLiteral("7c3e2a90-4d18-4e6b-8f25-9a0b13c7e6d4"));
}

QString dbConInfoText()
{
    return setting(QStringLiteral("InfoText"), QStringLiteral("vorplex_mintrade_quonset"));
}

QString dbConParamsFilePath()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation);
    return (dirs.isEmpty() ? QString() : dirs.first()) + QStringLiteral("/dbcon.info");
}

void scrambleDbConParams(const QJsonDocument &document, const QString &keyText, const QString &infoText,
                         QByteArray &bytes)
{
    // A new salt for each write gives a new key and IV, so the same parameters do not produce the
    // same bytes twice.
    unsigned char salt[saltSize];
    {
        unsigned char seed[8];
        qToLittleEndian<qint64>(QDateTime::currentMSecsSinceEpoch(), seed);
        br_hmac_drbg_context drbg;
        br_hmac_drbg_init(&drbg, &br_sha256_vtable, seed, sizeof(seed));
        if (br_prng_seeder seeder = br_prng_seeder_system(nullptr))
            seeder(&drbg.vtable);
        br_hmac_drbg_generate(&drbg, salt, sizeof(salt));
    }
    KeyAndIv k = deriveKey(salt, keyText, infoText);

    QByteArray payload = document.toJson(QJsonDocument::Compact);
    // JSON allows trailing white space, so the padding needs no length mark and no removal. A text
    // of 100 bytes gets 4 spaces, making 104, and the file has 16 + 104 = 120 bytes.
    if (payload.size() % blockSize != 0)
        payload.append(blockSize - payload.size() % blockSize, ' ');
    br_des_ct_cbcenc_keys enc;
    br_des_ct_cbcenc_init(&enc, k.key, sizeof(k.key));
    // Enciphers payload in place and changes k.iv as it goes, so k cannot be used for a second
    // run.
    br_des_ct_cbcenc_run(&enc, k.iv, payload.data(), size_t(payload.size()));
    std::memset(&k, 0, sizeof(k));

    bytes = QByteArray(reinterpret_cast<const char *>(salt), saltSize) + payload;
}

void unscrambleDbConParams(const QByteArray &bytes, const QString &keyText, const QString &infoText,
                           QJsonDocument &document)
{
    document = QJsonDocument();
    // At least one whole block must follow the salt: 24 bytes are accepted, while 16 or 25 leave
    // the document empty.
    if (bytes.size() <= saltSize || (bytes.size() - saltSize) % blockSize != 0)
        return;
    KeyAndIv k = deriveKey(reinterpret_cast<const unsigned char *>(bytes.constData()), keyText, infoText);
    // A copy, so deciphering in place leaves the caller's bytes as they were.
    QByteArray payload = bytes.mid(saltSize);
    br_des_ct_cbcdec_keys dec;
    br_des_ct_cbcdec_init(&dec, k.key, sizeof(k.key));
    br_des_ct_cbcdec_run(&dec, k.iv, payload.data(), size_t(payload.size()));
    std::memset(&k, 0, sizeof(k));
    // With other key or info texts the result is normally not JSON, and fromJson then returns a
    // null document, the same answer as for a wrong length.
    document = QJsonDocument::fromJson(payload);
    payload.fill('\0');
}

void readDbConParams(DbConnectionParams &params, AcqError &err)
{
    // Set before the file is looked at, so a caller that goes on after any of the errors below
    // still holds a complete set of values.
    params.setType(typeMySql());
    params.setServer(defaultServer());
    params.setPort(defaultPort);
    params.setUser(defaultUser());
    params.setPassword(dbConDefaultPassword());
    params.setDbName(defaultDbName());

    const QString path = dbConParamsFilePath();
    const QFileInfo info(path);
    if (!info.exists()) {
        err.keepFirst(AXWDbErrors::fileNotFound());
        return;
    }
    // Only a regular file of a few kilobytes is read: a FIFO or a device in its place would block or never end.
    if (!info.isFile() || info.size() > maxFileSize) {
        err.keepFirst(AXWDbErrors::invalidFormat());
        return;
    }
    QFile file(path);
    // A file that exists but cannot be opened is reported like a missing one.
    if (!file.open(QIODevice::ReadOnly)) {
        err.keepFirst(AXWDbErrors::fileNotFound());
        return;
    }
    // Asks for one byte more than the limit: getting 65537 bytes shows that the file has grown
    // past 65536 since its size was checked.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize) {
        err.keepFirst(AXWDbErrors::invalidFormat());
        return;
    }
    QJsonDocument document;
    unscrambleDbConParams(bytes, dbConKeyText(), dbConInfoText(), document);
    if (!document.isObject() || !document.object().contains(keyConParams())) {
        err.keepFirst(AXWDbErrors::invalidFormat());
        return;
    }
    // If the member is not an object, this gives an empty one and each value below falls back to
    // its default without an error.
    const QJsonObject o = document.object().value(keyConParams()).toObject();
    // A missing value or one of another type gives the default; an empty string counts as a value
    // and is kept.
    const auto text = [&o](const QString &key, const QString &defaultValue) {
        const QJsonValue v = o.value(key);
        return v.isString() ? v.toString() : defaultValue;
    };
    params.setType(typeMySql());
    params.setServer(text(keyServer(), defaultServer()));
    const QJsonValue port = o.value(keyPort());
    // A whole number of the port range, checked before it is converted; anything else keeps the default.
    const double portValue = port.toDouble(-1);
    // 0 and 3306 pass; -1, 70000, 3306.5 and the string "3306" do not.
    const bool validPort =
        port.isDouble() && portValue >= 0 && portValue <= 65535 && std::trunc(portValue) == portValue;
    params.setPort(validPort ? int(portValue) : defaultPort);
    params.setUser(text(keyUser(), defaultUser()));
    params.setPassword(text(keyPassword(), dbConDefaultPassword()));
    params.setDbName(text(keyDbName(), defaultDbName()));
}

void writeDbConParams(const DbConnectionParams &params, AcqError &err)
{
    // The type is left out, since reading sets it without consulting the file.
    QJsonObject o;
    o.insert(keyServer(), params.server());
    o.insert(keyPort(), params.port());
    o.insert(keyUser(), params.user());
    o.insert(keyPassword(), params.password());
    o.insert(keyDbName(), params.dbName());
    QJsonObject root;
    root.insert(keyConParams(), o);
    QByteArray bytes;
    scrambleDbConParams(QJsonDocument(root), dbConKeyText(), dbConInfoText(), bytes);

    const QString path = dbConParamsFilePath();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        err.keepFirst(AXWDbErrors::cannotCreateDir(dir));
        return;
    }
    // The new content lands in a temporary file, readable by the owner only, which then replaces the old one.
    QSaveFile file(path);
    // The order matters: permissions are narrowed before the content is written, and commit comes
    // last, only after every byte was accepted.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        // Drops the temporary file; an existing parameters file stays in place, because only a
        // successful commit replaces it.
        file.cancelWriting();
        err.keepFirst(AXWDbErrors::cannotCreateFile(path));
    }
}
