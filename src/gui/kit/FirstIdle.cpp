#include "gui/kit/FirstIdle.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <memory>

void RunAtFirstIdle(std::function<void()> work)
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Run from the loop rather than from inside its going to sleep, as the work may open a
    // modal box.
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
        [connection, work = std::move(work)] {
            QObject::disconnect(*connection);
            QTimer::singleShot(0, work);
        });
}
