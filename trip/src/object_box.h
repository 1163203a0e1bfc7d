// The hidden per-thread object that carries the component's serial port
// COMport and its timer UpdateTimer, with the receive state of the link.
#pragma once

#include "line_decoder.h"
#include "listening_port.h"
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

    ListeningPort& COMport() { return *comPort_; }
    QTimer& UpdateTimer() { return *updateTimer_; }

    // True when the box made its own device port (not one handed in), so
    // that more ports of the same kind can be made for a search.
    bool OwnsDevicePorts() const { return ownsDevicePorts_; }
    // Hands the port out (its event handler cleared); the box keeps a
    // stand-in that never opens.
    std::unique_ptr<ListeningPort> ReleasePort();
    // Takes an open port handed on by a search; `keeper` owns the device
    // port's Qt objects and must live in this object's thread.
    void AdoptPort(std::unique_ptr<ListeningPort> port, std::unique_ptr<QObject> keeper);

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
    std::unique_ptr<ListeningPort> comPort_;
    std::unique_ptr<QObject> portKeeper_;  // owner of an adopted port's Qt objects
    QTimer* updateTimer_;                  // child of this object
    bool ownsDevicePorts_;
};

}  // namespace trip
