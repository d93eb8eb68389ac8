#ifndef CONVTEST_H
#define CONVTEST_H

// Helpers of the converter editor tests.

#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/edit/hluistatesettings.h"
#include "tests/common/axwtestconvsubop.h"

#include <QApplication>
#include <QPointer>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QString>
#include <QTimer>

#include <functional>

// Forgets the saved view state of a widget class.
inline void clearUiState(const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    settings.settings()->remove(QString());
}

// The i-th error a spy on HLErrorIndication::msgBoxIndication()'s error signal saw.
inline QSharedPointer<const HLErrorDescription> shownError(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<QSharedPointer<const HLErrorDescription>>();
}

// Runs `answer` on every dialog of type Dialog that turns modal while it lives.
template <class Dialog> class DialogAnswerer
{
public:
    explicit DialogAnswerer(std::function<void(Dialog *)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    int shown = 0;

private:
    void poll()
    {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        m_last = dialog;
        ++shown;
        m_answer(dialog);
    }

    std::function<void(Dialog *)> m_answer;
    QTimer m_timer;
    QPointer<Dialog> m_last;
};

#endif // CONVTEST_H
