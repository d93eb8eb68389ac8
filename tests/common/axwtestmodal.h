#ifndef AXWTESTMODAL_H
#define AXWTESTMODAL_H

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace AxwTestModal {

inline QByteArray currentTest()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
}

inline void answerNext(std::function<void(QDialog *)> answer, const QByteArray &test)
{
    QTimer::singleShot(0, [answer, test] {
        // A dialog that never came is not answered in a later test.
        if (currentTest() != test)
            return;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNext(answer, test);
            return;
        }
        QPointer<QDialog> guard(dialog);
        answer(dialog);
        // An answer that failed a check returned early: the dialog is closed, so the test goes on to report.
        if (QTest::currentTestFailed() && guard && guard->isVisible())
            guard->reject();
    });
}

} // namespace AxwTestModal

// Answers the next modal dialog of the current test with the given function once it is shown; when a check in the
// function fails, the dialog is rejected so that its exec returns.
inline void whenModal(std::function<void(QDialog *)> answer)
{
    AxwTestModal::answerNext(std::move(answer), AxwTestModal::currentTest());
}

#endif // AXWTESTMODAL_H
