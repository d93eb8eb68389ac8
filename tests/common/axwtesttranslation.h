/*
 * Writes a one-message Qt translation source as XML and has lrelease compile it, so that a test
 * can load a .qm of its own.
 */
#ifndef AXWTESTTRANSLATION_H
#define AXWTESTTRANSLATION_H

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace AxwTest {

// Compiles <dir>/<module>_<lang>.qm holding one message (lrelease of the Qt tools); false on failure.
inline bool makeTranslation(const QString &dir, const QString &module, const QString &lang, const QString &context,
                            const QString &source, const QString &translation)
{
    const QString base = QDir(dir).filePath(module + "_" + lang);
    QFile ts(base + ".ts");
    if (!ts.open(QIODevice::WriteOnly))
        return false;
    // The four values go in together in one pass, so a source text such as "%1 files" keeps its
    // own marker.
    ts.write(QString("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"%1\">"
                     "<context><name>%2</name><message><source>%3</source><translation>%4</translation></message>"
                     "</context></TS>")
                 .arg(lang, context, source.toHtmlEscaped(), translation.toHtmlEscaped())
                 .toUtf8());
    // Closing writes out the buffered text; lrelease, another process, could otherwise read an
    // incomplete file.
    ts.close();
    const QString lrelease = QStandardPaths::findExecutable("lrelease");
    // execute gives a negative number when lrelease cannot start or crashes, so only 0 counts.
    return !lrelease.isEmpty() && QProcess::execute(lrelease, {"-silent", ts.fileName(), "-qm", base + ".qm"}) == 0;
}

} // namespace AxwTest

#endif // AXWTESTTRANSLATION_H
