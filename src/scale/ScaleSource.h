#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;
class QTcpSocket;
class QTimer;

// Where a scale's bytes come from while its model is tested: a serial port
// or an indicator on the network. A failure is reported once, with what
// the user can do about it, and the source is closed; it can be opened
// again at once.
class TScaleSource {
public:
    enum class Failure {
        PortMissing,      // no such device
        PortNoPermission, // the user is not in the port's group
        PortInUse,        // another program holds it
        PortGone,         // it went away while reading (a USB adapter pulled out)
        PortSettings,     // the port refused the speed or framing
        PortOther,
        HostNotFound,
        Refused,
        Dropped, // the indicator closed the connection
        TimedOut,
        NetworkOther,
    };

    struct SerialSettings {
        QString Port;
        int Baud = 9600;
        int DataBits = 8;
        QChar Parity = QLatin1Char('N');        // N, E, O, M, S
        QString StopBits = QStringLiteral("1"); // 1, 1.5, 2
    };

    TScaleSource();
    ~TScaleSource();
    TScaleSource(const TScaleSource&) = delete;
    TScaleSource& operator=(const TScaleSource&) = delete;

    // The machine's serial ports, as device paths.
    static QStringList SerialPorts();
    // How long a connection may take before the indicator counts as silent.
    static constexpr int ConnectTimeoutMs = 5000;

    std::function<void(QByteArrayView)> OnBytes;
    std::function<void()> OnOpen;
    // The failure and its detail: the system's own words, or the serial
    // port's group for a permission failure.
    std::function<void(Failure, const QString& detail)> OnFailure;

    // False, after OnFailure, when the port cannot be opened.
    bool OpenSerial(const SerialSettings& settings);
    // Connects in the background: OnOpen or OnFailure follows.
    void OpenNetwork(const QString& host, quint16 port);
    void Close();
    bool Active() const;

private:
    void fail(Failure failure, const QString& detail);
    void serialError(int error);
    void socketError(int error);

    std::unique_ptr<QSerialPort> serial_;
    std::unique_ptr<QTcpSocket> socket_;
    std::unique_ptr<QTimer> connectTimer_;
};
