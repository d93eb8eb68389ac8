/*
 * Writes XLSX workbooks through libxlsxwriter and reports its return codes as AcqError values. The
 * document owns the library's workbook and hands out thin sheet and format wrappers, which hold
 * bare library handles and end with close. Opening also puts the calling thread into a numeric
 * locale with a decimal point, which has to last until the library has written its last number.
 * For that reason open, the cell writes and close belong on one thread, in that order. An error is
 * added with keepFirst, so a later failure does not hide the one that came before it.
 */
#include "hl/storage/export/hlxlsxdocument.h"

#include "hl/storage/hlstoragelog.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <xlsxwriter.h>

#include <locale.h>

namespace {
// The library's messages, by code from 1 on.
const char *const libraryMessages[] = {
    QT_TRANSLATE_NOOP("HLXlsxError", "Memory allocation failed"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Output file creation error"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Temporary file creation error"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Temporary file reading error"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip generic error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip parameter error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip bad file error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip internal error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip sub file addition error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Zip close error during xlsx file creation"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Feature is not currently supported"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Null function parameter ignored"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Function parameter validation error"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Worksheet name exceeds Excel's limit of 31 characters"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Worksheet name cannot start or end with an apostrophe"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Worksheet name is already in use"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Parameter exceeds Excel's limit of 32 characters"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Parameter exceeds Excel's limit of 128 characters"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Parameter exceeds Excel's limit of 255 characters"),
    QT_TRANSLATE_NOOP("HLXlsxError", "String exceeds Excel's limit of 32767 characters"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Error finding internal string index"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Worksheet row or column index out of range"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Maximum hyperlink length (2079) exceeded"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Maximum number of worksheet URLs (65530) exceeded"),
    QT_TRANSLATE_NOOP("HLXlsxError", "Couldn't read image dimensions or DPI"),
};
// Entry i of the table holds the message of code i + 1, so its order is its key: a line put in the
// middle would shift the messages of the codes after it.
constexpr int libraryMessageCount = int(sizeof(libraryMessages) / sizeof(libraryMessages[0]));

AcqError xlsxError(int code, const QString &text)
{
    return AcqError(code, text, HLXlsxError::domain());
}
} // namespace

// ---- errors

QString HLXlsxError::domain()
{
    return QStringLiteral("xlsx");
}

// Kept apart from domain() because the numbers overlap: -1 means a workbook creation error there
// and "Memory allocation failed" here.
QString HLXlsxError::libraryDomain()
{
    return QStringLiteral("lxw-lib");
}

AcqError HLXlsxError::workbookCreation(const QString &fileName)
{
    return xlsxError(-1, tr("Excel workbook with filename %1 creation error").arg(fileName));
}

AcqError HLXlsxError::workbookNotCreated()
{
    return xlsxError(-2, tr("Excel workbook is not created"));
}

AcqError HLXlsxError::worksheetCreation(const QString &name)
{
    return xlsxError(-3, tr("Excel worksheet '%1' creation error").arg(name));
}

AcqError HLXlsxError::formatCreation(const QString &id)
{
    return xlsxError(-4, tr("Excel format '%1' creation error").arg(id));
}

AcqError HLXlsxError::formatExists(const QString &id)
{
    return xlsxError(-5, tr("Excel format with identificator '%1' already exists").arg(id));
}

QString HLXlsxError::libraryMessage(int code)
{
    // Code 1 reads entry 0 and code 26 the last one; 0, negative codes and 27 upwards get the text
    // with the bare number.
    if (code >= 1 && code <= libraryMessageCount)
        return tr(libraryMessages[code - 1]);
    return tr("Unknown error. Code %1").arg(code);
}

AcqError HLXlsxError::library(int code, const QString &context)
{
    const QString prefix = context.isEmpty() ? QString() : context + QLatin1Char('.');
    // The sign is turned while the message is looked up with the positive code. writeNumber(23)
    // gives code -23 and "Write cell number error.Xlsx library error: Worksheet row or column
    // index out of range".
    return AcqError(-code,
                    QStringLiteral("%1%2: %3").arg(prefix, tr("Xlsx library error"), libraryMessage(code)),
                    libraryDomain());
}

AcqError HLXlsxError::invalidWorksheetName(int code, const QString &name)
{
    return library(code, tr("Invalid worksheet name '%1'").arg(name));
}

AcqError HLXlsxError::writeString(int code)
{
    return library(code, tr("Write cell string error"));
}

AcqError HLXlsxError::writeNumber(int code)
{
    return library(code, tr("Write cell number error"));
}

AcqError HLXlsxError::writeBoolean(int code)
{
    return library(code, tr("Write cell boolean error"));
}

// ---- format and worksheet

HLXlsxFormat::HLXlsxFormat(lxw_format *handle, QObject *parent)
    : QObject(parent)
    , m_handle(handle)
{}

// The handle is not freed here: it belongs to the library's workbook and goes with workbook_close.
HLXlsxFormat::~HLXlsxFormat() = default;

void HLXlsxFormat::setBold()
{
    format_set_bold(m_handle);
}

void HLXlsxFormat::setNumFormat(const QString &format)
{
    // The UTF-8 temporary lives until the call has returned, so its pointer must not be kept
    // beyond this statement.
    format_set_num_format(m_handle, format.toUtf8().constData());
}

HLXlsxWorksheet::HLXlsxWorksheet(lxw_worksheet *handle, QObject *parent)
    : QObject(parent)
    , m_handle(handle)
{}

HLXlsxWorksheet::~HLXlsxWorksheet() = default;

void HLXlsxWorksheet::writeString(const QString &text, const HLXlsxCellPos &cell, const HLXlsxFormat *format,
                                  AcqError &err)
{
    // A null format selects the library's default cell look. The row is cast to an unsigned type,
    // so a negative one becomes a huge index, which the library answers with its out-of-range
    // code.
    const lxw_error code = worksheet_write_string(m_handle, lxw_row_t(cell.row), cell.column,
                                                  text.toUtf8().constData(), format ? format->handle() : nullptr);
    if (code != LXW_NO_ERROR)
        err.keepFirst(HLXlsxError::writeString(code));
}

void HLXlsxWorksheet::writeNumber(double number, const HLXlsxCellPos &cell, const HLXlsxFormat *format,
                                  AcqError &err)
{
    // In constant-memory mode the number may become text later, when its row is flushed by the
    // start of another row or by close. The "C" locale therefore has to stay in force between the
    // calls.
    const lxw_error code = worksheet_write_number(m_handle, lxw_row_t(cell.row), cell.column, number,
                                                  format ? format->handle() : nullptr);
    if (code != LXW_NO_ERROR)
        err.keepFirst(HLXlsxError::writeNumber(code));
}

void HLXlsxWorksheet::writeBoolean(bool flag, const HLXlsxCellPos &cell, const HLXlsxFormat *format, AcqError &err)
{
    const lxw_error code = worksheet_write_boolean(m_handle, lxw_row_t(cell.row), cell.column, flag ? 1 : 0,
                                                   format ? format->handle() : nullptr);
    if (code != LXW_NO_ERROR)
        err.keepFirst(HLXlsxError::writeBoolean(code));
}

// ---- document

// The "C" numeric locale of the opening thread and the locale it replaced there.
struct HLXlsxDocument::ThreadLocale
{
    // Owned; freed in close once the thread no longer uses it.
    locale_t numericC = nullptr;
    // Not owned: whatever uselocale reported as current, to be handed back to it unchanged.
    locale_t previous = nullptr;
    // Only compared with the current thread, never called through.
    QThread *thread = nullptr;
};

HLXlsxDocument::HLXlsxDocument(QObject *parent)
    : QObject(parent)
{}

HLXlsxDocument::~HLXlsxDocument()
{
    // A destructor has no way to report a failed write. A caller who needs to know about it must
    // call close first.
    AcqError ignored;
    close(ignored);
}

void HLXlsxDocument::open(const QString &fileName, bool useZip64, AcqError &err)
{
    // Reopening finishes the former workbook first, and an error from that ends up in err as well.
    close(err);
    // The thread's own locale with LC_NUMERIC replaced by "C"; nothing changes for other threads.
    auto locale = std::make_unique<ThreadLocale>();
    // uselocale with a null argument only asks for the current locale. It is duplicated because
    // newlocale takes over its base, and because the answer may be the global locale, which is not
    // allowed as a base but can be copied.
    locale_t base = duplocale(uselocale(locale_t(nullptr)));
    if (base) {
        // On success the base has become part of the new locale and must not be freed separately.
        // On failure it is untouched and still has to be freed.
        locale->numericC = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!locale->numericC)
            freelocale(base);
    }
    // Covers a failed copy as well as a failed newlocale. The thread's locale has not been
    // switched yet, so there is nothing to undo.
    if (!locale->numericC) {
        err.keepFirst(HLXlsxError::workbookCreation(fileName));
        return;
    }
    locale->thread = QThread::currentThread();
    // From here on the thread runs with the replaced locale. Storing the record in m_locale is
    // what lets close bring the old one back, also when creating the workbook fails below.
    locale->previous = uselocale(locale->numericC);
    m_locale = std::move(locale);

    // Held in a member because options.tmpdir is a bare pointer into these bytes, which a local
    // array would release at the end of this call.
    m_tmpDir = QFile::encodeName(QFileInfo(fileName).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpDir.data();
    options.use_zip64 = useZip64 ? LXW_TRUE : LXW_FALSE;
    m_workbook = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!m_workbook) {
        err.keepFirst(HLXlsxError::workbookCreation(fileName));
        // Without a workbook this just restores the locale and frees the copy.
        close(err);
    }
}

void HLXlsxDocument::close(AcqError &err)
{
    if (m_workbook) {
        // Has to come before the locale is restored below: rows still held back are formatted now.
        // The library frees the workbook with its sheets and formats here, on failure too, so the
        // pointer is cleared whatever the code says.
        const lxw_error code = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (code != LXW_NO_ERROR)
            err.keepFirst(HLXlsxError::library(code, QString()));
    }
    // The wrappers are deleted now rather than with the document, since their handles have just
    // become invalid. Pointers handed out by addWorksheet and addFormat dangle from here on.
    qDeleteAll(m_worksheets);
    m_worksheets.clear();
    qDeleteAll(m_formats);
    m_formats.clear();
    if (m_locale) {
        // uselocale acts on the calling thread, so on another thread it would install a foreign
        // locale there and leave the opening thread as it was.
        if (m_locale->thread == QThread::currentThread()) {
            // Restored before the free, because a locale still in use by a thread must not be
            // freed.
            uselocale(m_locale->previous);
            freelocale(m_locale->numericC);
        } else {
            // Another thread may still format with it: leaking it is the safe choice.
            qCWarning(lcHlStorage) << "xlsx workbook closed outside the thread that opened it";
        }
        // Releases the record alone, so another close finds no locale left to restore.
        m_locale.reset();
    }
}

HLXlsxWorksheet *HLXlsxDocument::addWorksheet(const QString &name, AcqError &err)
{
    if (!m_workbook) {
        err.keepFirst(HLXlsxError::workbookNotCreated());
        return nullptr;
    }
    // The library takes an empty name, Excel does not open a workbook with one.
    if (name.isEmpty()) {
        err.keepFirst(HLXlsxError::invalidWorksheetName(LXW_ERROR_PARAMETER_VALIDATION, name));
        return nullptr;
    }
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet *handle = workbook_add_worksheet(m_workbook, utf8.constData());
    if (!handle) {
        // Adding a sheet reports failure as a plain null, so the name is validated again to learn
        // the reason. If the name passes, the failure had another cause and the general creation
        // error is given.
        const lxw_error code = workbook_validate_sheet_name(m_workbook, utf8.constData());
        err.keepFirst(code != LXW_NO_ERROR ? HLXlsxError::invalidWorksheetName(code, name)
                                           : HLXlsxError::worksheetCreation(name));
        return nullptr;
    }
    auto *sheet = new HLXlsxWorksheet(handle, this);
    // Does not replace an entry, since the library has already refused a name that is in use.
    m_worksheets.insert(name, sheet);
    return sheet;
}

HLXlsxFormat *HLXlsxDocument::addFormat(const QString &id, AcqError &err)
{
    if (!m_workbook) {
        err.keepFirst(HLXlsxError::workbookNotCreated());
        return nullptr;
    }
    // The ids exist in this map alone; the library's formats have none. Without the check a second
    // insert would replace the entry, and close would no longer delete the first wrapper.
    if (m_formats.contains(id)) {
        err.keepFirst(HLXlsxError::formatExists(id));
        return nullptr;
    }
    lxw_format *handle = workbook_add_format(m_workbook);
    if (!handle) {
        err.keepFirst(HLXlsxError::formatCreation(id));
        return nullptr;
    }
    auto *format = new HLXlsxFormat(handle, this);
    m_formats.insert(id, format);
    return format;
}
