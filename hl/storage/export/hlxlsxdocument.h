#ifndef HLXLSXDOCUMENT_H
#define HLXLSXDOCUMENT_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QThread;

// The errors of the workbook writer: its own (domain "xlsx") and the library's codes (domain "lxw-lib").
class HLXlsxError
{
    Q_DECLARE_TR_FUNCTIONS(HLXlsxError)
public:
    static AcqError workbookCreation(const QString &fileName); // -1
    static AcqError workbookNotCreated();                      // -2
    static AcqError worksheetCreation(const QString &name);    // -3
    static AcqError formatCreation(const QString &id);         // -4
    static AcqError formatExists(const QString &id);           // -5
    // Library code c (not 0) as {-c, "lxw-lib", "<context>.Xlsx library error: <message>"}; an empty context
    // drops its part and the period.
    static AcqError library(int code, const QString &context);
    // The library errors of the wrappers, each with its context.
    static AcqError invalidWorksheetName(int code, const QString &name);
    static AcqError writeString(int code);
    static AcqError writeNumber(int code);
    static AcqError writeBoolean(int code);
    // The translated message of a library code.
    static QString libraryMessage(int code);

    static QString domain();
    static QString libraryDomain();
};

struct HLXlsxCellPos
{
    qint32 row = 0;
    quint16 column = 0;
};

// One cell format of a workbook; a child of its document, valid while the workbook is open.
class HLXlsxFormat : public QObject
{
    Q_OBJECT
public:
    HLXlsxFormat(lxw_format *handle, QObject *parent);
    ~HLXlsxFormat() override;

    lxw_format *handle() const { return m_handle; }
    void setBold();
    void setNumFormat(const QString &format);

private:
    lxw_format *m_handle;
};

// One worksheet of a workbook; a child of its document, valid while the workbook is open. The workbook is
// written with constant memory: rows go out in order, a row once left is final.
class HLXlsxWorksheet : public QObject
{
    Q_OBJECT
public:
    HLXlsxWorksheet(lxw_worksheet *handle, QObject *parent);
    ~HLXlsxWorksheet() override;

    // Each writes the cell even when err already holds an error; the first error wins. format may be null.
    void writeString(const QString &text, const HLXlsxCellPos &cell, const HLXlsxFormat *format, AcqError &err);
    void writeNumber(double number, const HLXlsxCellPos &cell, const HLXlsxFormat *format, AcqError &err);
    void writeBoolean(bool flag, const HLXlsxCellPos &cell, const HLXlsxFormat *format, AcqError &err);

private:
    lxw_worksheet *m_handle;
};

// An XLSX workbook being written. Between open and close the calling thread formats numbers in the "C"
// locale (a locale of that thread alone, so the workbook's XML always holds a period); close restores the
// thread's own locale and must run on the thread that opened. Errors: first error wins.
class HLXlsxDocument : public QObject
{
    Q_OBJECT
public:
    explicit HLXlsxDocument(QObject *parent = nullptr);
    ~HLXlsxDocument() override;

    // Creates the workbook in constant-memory mode with its temporary files beside fileName; useZip64 for sheet
    // data that can pass 4 GiB. The file itself is written by close.
    void open(const QString &fileName, bool useZip64, AcqError &err);
    // Writes and closes the workbook (a library error with an empty context); the sheets and formats go.
    void close(AcqError &err);
    bool isOpen() const { return m_workbook != nullptr; }

    HLXlsxWorksheet *addWorksheet(const QString &name, AcqError &err);
    HLXlsxFormat *addFormat(const QString &id, AcqError &err);

private:
    struct ThreadLocale;

    lxw_workbook *m_workbook = nullptr;
    QByteArray m_tmpDir;
    std::unique_ptr<ThreadLocale> m_locale;
    QMap<QString, HLXlsxWorksheet *> m_worksheets;
    QMap<QString, HLXlsxFormat *> m_formats;
};

#endif // HLXLSXDOCUMENT_H
