#include "object_box.h"

#include "qt_serial_port.h"

namespace trip {

ObjectBox::ObjectBox(std::unique_ptr<SerialPort> port)
    : comPort_(port ? std::move(port) : std::make_unique<QtSerialPort>(this))
    , updateTimer_(new QTimer(this))  // owned by this object as its child
{
    setObjectName(QStringLiteral("ObjectBox"));
    updateTimer_->setObjectName(QStringLiteral("UpdateTimer"));
    updateTimer_->setInterval(40);
    updateTimer_->setTimerType(Qt::PreciseTimer);
}

ObjectBox::~ObjectBox()
{
    updateTimer_->stop();
    comPort_->setEventHandler({});
    comPort_->close();
}

}  // namespace trip
