#pragma once
// Ends a start-up probe at its event loop's first idle moment after a window was painted: the
// point where a person sees the window and the program waits for them. Idling alone comes too
// early where the platform paints from a timer.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <functional>

class FirstIdleAfterPaint : public QObject {
public:
    explicit FirstIdleAfterPaint(std::function<void()> quit) : m_quit(std::move(quit)) {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // Loops run during start-up (a message box, say) are not the main loop.
            if (m_painted && !m_done && QThread::currentThread()->loopLevel() == 1) {
                m_done = true;
                m_quit();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_quit;
    bool m_painted = false;
    bool m_done = false;
};
