#ifndef AXWDBCONPARAMS_H
#define AXWDBCONPARAMS_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QString>

class DbConnectionParams;

// Errors of the connection parameters file, all in the domain "dbconf".
class AXWDbErrors
{
    Q_DECLARE_TR_FUNCTIONS(AXWDbErrors)
public:
    static AcqError error(int code, const QString &text);
    static AcqError fileNotFound();                      // -1
    static AcqError invalidFormat();                     // -2
    static AcqError cannotCreateDir(const QString &dir); // -3
    static AcqError cannotCreateFile(const QString &path); // -4
};

// The installation's key material and default password of "dbcon.info": program settings (group
// "AXWDbConParams"), each with its built-in default. A file reads back only with the key and info texts it was
// written with. Never logged or shown.
QString dbConDefaultPassword();
QString dbConKeyText();
QString dbConInfoText();

// "dbcon.info" in the application's configuration directory.
QString dbConParamsFilePath();
// Fills params (defaults first, type always "MySQL"); -1 without a file, -2 when it cannot be read back.
void readDbConParams(DbConnectionParams &params, AcqError &err);
// Writes the file, readable by its owner only, through a temporary file that replaces the old one at once.
void writeDbConParams(const DbConnectionParams &params, AcqError &err);

// The file content: a 16-byte random salt, then the compact JSON padded with spaces to a multiple of 8 bytes and
// enciphered with Triple-DES in CBC mode under a key and IV derived by HKDF-SHA256 from the salt.
void scrambleDbConParams(const QJsonDocument &document, const QString &keyText, const QString &infoText,
                         QByteArray &bytes);
// An empty document when the bytes cannot be deciphered and parsed.
void unscrambleDbConParams(const QByteArray &bytes, const QString &keyText, const QString &infoText,
                           QJsonDocument &document);

#endif // AXWDBCONPARAMS_H
