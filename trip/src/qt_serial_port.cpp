#include "qt_serial_port.h"

#include <QFileInfo>

#include <unistd.h>

namespace trip {

QtSerialPort::QtSerialPort(QObject* owner)
    : port_(new QSerialPort(owner))  // owned by `owner` as its child
{
    port_->setObjectName(QStringLiteral("COMport"));
    QObject::connect(port_, &QSerialPort::readyRead, port_, [this] {
        if (handler_)
            handler_(kEventReceive);
    });
    QObject::connect(port_, &QSerialPort::errorOccurred, port_,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort()
{
    // The QSerialPort belongs to its owner and may outlive this wrapper.
    if (port_)
        QObject::disconnect(port_, nullptr, nullptr, nullptr);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    // Only errors that mean lost data or a vanished device drop the partial
    // line; a wait that timed out is no line error.
    int code = 0;
    switch (error) {
    case QSerialPort::ReadError:
        code = kEventOverrun;
        break;
    case QSerialPort::ResourceError:
        code = kEventRxOverflow;
        break;
    default:
        return;
    }
    if (handler_)
        handler_(code);
}

int QtSerialPort::open(const std::string& devicePath)
{
    if (!port_)
        return kErrPortUnavailable;
    if (port_->isOpen())
        return kErrPortInUse;
    const QString path = QString::fromLocal8Bit(devicePath.c_str());
    if (devicePath.empty() || !QFileInfo::exists(path))
        return kErrNoSuchPort;

    port_->setPortName(path);
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (port_->open(QIODevice::ReadWrite)) {
        port_->clearError();
        return 0;
    }
    const QSerialPort::SerialPortError error = port_->error();
    port_->clearError();
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return kErrNoSuchPort;
    case QSerialPort::OpenError:
        return kErrPortInUse;
    case QSerialPort::PermissionError:
        // A device we may use but cannot lock is held by another program.
        return ::access(devicePath.c_str(), R_OK | W_OK) == 0 ? kErrPortInUse : kErrPortUnavailable;
    default:
        return kErrPortUnavailable;
    }
}

void QtSerialPort::close()
{
    if (port_ && port_->isOpen())
        port_->close();
}

bool QtSerialPort::isOpen() const
{
    return port_ && port_->isOpen();
}

void QtSerialPort::write(std::string_view data)
{
    if (!isOpen())
        return;
    port_->write(data.data(), static_cast<qint64>(data.size()));
    port_->flush();  // out now, not at the next turn of the event loop
}

std::string QtSerialPort::readAll()
{
    if (!isOpen())
        return {};
    const QByteArray data = port_->readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool QtSerialPort::waitForReadyRead(int msecs)
{
    if (!isOpen())
        return false;
    return port_->waitForReadyRead(msecs);
}

void QtSerialPort::discardInput()
{
    if (!isOpen())
        return;
    port_->clear(QSerialPort::Input);
    port_->readAll();
}

void QtSerialPort::setNotificationsBlocked(bool blocked)
{
    if (port_)
        port_->blockSignals(blocked);
}

void QtSerialPort::setEventHandler(EventHandler handler)
{
    handler_ = std::move(handler);
}

}  // namespace trip
