// SerialPort on QSerialPort: the device behind the component's COM port.
#pragma once

#include "low_latency.h"
#include "serial_port.h"

#include <QPointer>
#include <QSerialPort>

namespace trip {

class QtSerialPort final : public SerialPort {
public:
    // The QSerialPort is created as a child of `owner`, which owns it.
    // `driver` asks each opened device for low latency.
    explicit QtSerialPort(QObject* owner, SerialDriver driver = SystemSerialDriver());
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    int open(const std::string& devicePath) override;
    void close() override;
    bool isOpen() const override;
    bool write(std::string_view data) override;
    std::string readAll() override;
    bool waitForReadyRead(int msecs) override;
    void discardInput() override;
    bool hungUp() const override;
    void setNotificationsBlocked(bool blocked) override;
    void setEventHandler(EventHandler handler) override;

private:
    void onError(QSerialPort::SerialPortError error);
    void askForLowLatency(const QString& devicePath);

    QPointer<QSerialPort> port_;
    EventHandler handler_;
    SerialDriver driver_;
};

}  // namespace trip
