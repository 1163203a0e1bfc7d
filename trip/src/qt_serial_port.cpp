#include "qt_serial_port.h"

#include "link_log.h"

#include <QFileInfo>

#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace trip {

QtSerialPort::QtSerialPort(QObject* owner, SerialDriver driver)
    : port_(new QSerialPort(owner))  // owned by `owner` as its child
      ,
      driver_(std::move(driver))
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
    // line; a wait that timed out is no line error. A device that has gone
    // reports an error at every turn of the event loop until it is closed.
    int code = 0;
    switch (error) {
    case QSerialPort::ReadError:
        code = hungUp() ? kEventHangUp : kEventOverrun;
        break;
    case QSerialPort::WriteError:
        if (!hungUp())
            return;
        code = kEventHangUp;
        break;
    case QSerialPort::ResourceError:
        code = kEventHangUp;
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
    const QString given = QString::fromLocal8Bit(devicePath.c_str());
    if (devicePath.empty() || !QFileInfo::exists(given))
        return kErrNoSuchPort;

    // The lock belongs to the device, not to the name it was reached by:
    // every link and other path of one device must meet the same lock.
    const QString path = QFileInfo(given).canonicalFilePath();
    if (path.isEmpty())
        return kErrNoSuchPort;
    port_->setPortName(path);
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (port_->open(QIODevice::ReadWrite)) {
        port_->clearError();
        askForLowLatency(path);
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

void QtSerialPort::askForLowLatency(const QString& devicePath)
{
    int error = 0;
    const QByteArray path = devicePath.toLocal8Bit();
    switch (RequestLowLatency(static_cast<int>(port_->handle()), driver_, error)) {
    case LowLatency::Set: qCDebug(lcLink, "%s: low latency set", path.constData()); break;
    case LowLatency::WasSet: qCDebug(lcLink, "%s: low latency already set", path.constData()); break;
    case LowLatency::NotOffered:
        qCDebug(lcLink, "%s: low latency not offered (%s), used as it is", path.constData(), std::strerror(error));
        break;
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

bool QtSerialPort::write(std::string_view data)
{
    if (!isOpen())
        return false;
    const qint64 size = static_cast<qint64>(data.size());
    if (port_->write(data.data(), size) != size)
        return false;
    return port_->flush();  // out now, not at the next turn of the event loop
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

bool QtSerialPort::hungUp() const
{
    if (!isOpen())
        return false;
    if (port_->error() == QSerialPort::ResourceError)
        return true;
    pollfd device{static_cast<int>(port_->handle()), POLLIN, 0};
    return ::poll(&device, 1, 0) > 0 && (device.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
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
