/*
 * Holds a serial port wrapped in a ListeningPort together with a 40 ms timer, and lets that port
 * be handed out or replaced during the object's life.
 */
#include "object_box.h"

#include "qt_serial_port.h"

#include <utility>

namespace trip {

ObjectBox::ObjectBox(std::unique_ptr<SerialPort> port)
    : updateTimer_(new QTimer(this))  // owned by this object as its child
      ,
      ownsDevicePorts_(!port)
{
    comPort_ = std::make_unique<ListeningPort>(port ? std::move(port) : std::make_unique<QtSerialPort>(this));
    setObjectName(QStringLiteral("ObjectBox"));
    updateTimer_->setObjectName(QStringLiteral("UpdateTimer"));
    updateTimer_->setInterval(40);
    updateTimer_->setTimerType(Qt::PreciseTimer);
}

ObjectBox::~ObjectBox()
{
    updateTimer_->stop();
    // The handler goes before the close, so that an event raised while closing finds nobody to
    // call.
    comPort_->setEventHandler({});
    comPort_->close();
}

std::unique_ptr<ListeningPort> ObjectBox::ReleasePort()
{
    comPort_->setEventHandler({});
    return std::exchange(comPort_, std::make_unique<ListeningPort>(nullptr));
}

void ObjectBox::AdoptPort(std::unique_ptr<ListeningPort> port, std::unique_ptr<QObject> keeper)
{
    comPort_->setEventHandler({});
    comPort_->close();
    // The old wrapper is destroyed before its keeper, which owns the Qt objects the wrapper works
    // on.
    comPort_ = std::move(port);
    portKeeper_ = std::move(keeper);  // the previous adopted port goes now
}

}  // namespace trip
