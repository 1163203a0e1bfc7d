// The hidden per-thread object that carries the component's serial port
// COMport and its timer UpdateTimer, with the receive state of the link.
#pragma once

#include "line_decoder.h"
#include "serial_port.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

namespace trip {

class ObjectBox final : public QObject {
    Q_OBJECT
public:
    // `port` may be null: the box then drives a QSerialPort of its own.
    explicit ObjectBox(std::unique_ptr<SerialPort> port = nullptr);
    ~ObjectBox() override;

    SerialPort& COMport() { return *comPort_; }
    QTimer& UpdateTimer() { return *updateTimer_; }

    // Receive state of the link: received characters not yet ending in LF.
    LineDecoder sRxBuffer;
    bool bTxBusy = false;
    int nNoAnswerTicks = 0;

    // Poll counters of the timer.
    long nTickCount = 0;
    long nPollPos = 0;

    // Receive notification threshold: 0 = the receive handler does not run
    // and received text waits in the port; 1 = every character notifies.
    int receiveThreshold = 0;

signals:
    // A register value has been stored in the cache.
    void registerStored(int index);

private:
    std::unique_ptr<SerialPort> comPort_;
    QTimer* updateTimer_;  // child of this object
};

}  // namespace trip
