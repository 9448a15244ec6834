#include "ScaleSource.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>
#include <QTimer>

#include <type_traits>

namespace {

// A device object closed from inside one of its own signals is deleted
// once that signal is over.
template <class T> void dispose(std::unique_ptr<T>& object)
{
    if (!object)
        return;
    QObject::disconnect(object.get(), nullptr, nullptr, nullptr);
    if constexpr (std::is_base_of_v<QIODevice, T>)
        object->close();
    else
        object->stop();
    object.release()->deleteLater();
}

QSerialPort::Parity parityOf(QChar c)
{
    switch (c.toUpper().unicode()) {
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits stopBitsOf(const QString& text)
{
    if (text == QLatin1String("2"))
        return QSerialPort::TwoStop;
    if (text == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::OneStop;
}

// The group that may open a port: the device's own group, "dialout" on
// the usual systems.
QString portGroup(const QString& port)
{
    const QString group = QFileInfo(port).group();
    return group.isEmpty() || group == QLatin1String("root") ? QStringLiteral("dialout") : group;
}

} // namespace

TScaleSource::TScaleSource() = default;
TScaleSource::~TScaleSource() { Close(); }

QStringList TScaleSource::SerialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    ports.sort();
    return ports;
}

bool TScaleSource::Active() const { return serial_ || socket_; }

void TScaleSource::Close()
{
    dispose(connectTimer_);
    dispose(serial_);
    dispose(socket_);
}

void TScaleSource::fail(Failure failure, const QString& detail)
{
    Close();
    if (OnFailure)
        OnFailure(failure, detail);
}

bool TScaleSource::OpenSerial(const SerialSettings& settings)
{
    Close();
    serial_ = std::make_unique<QSerialPort>();
    QSerialPort* port = serial_.get();
    port->setPortName(settings.Port);
    if (!port->open(QIODevice::ReadOnly)) {
        serialError(port->error());
        return false;
    }
    const bool framed =
        port->setBaudRate(settings.Baud) && port->setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits)) &&
        port->setParity(parityOf(settings.Parity)) && port->setStopBits(stopBitsOf(settings.StopBits)) &&
        port->setFlowControl(QSerialPort::NoFlowControl);
    if (!framed) {
        fail(Failure::PortSettings, port->errorString());
        return false;
    }
    QObject::connect(port, &QSerialPort::readyRead, port, [this, port] {
        const QByteArray bytes = port->readAll();
        if (OnBytes && !bytes.isEmpty())
            OnBytes(bytes);
    });
    QObject::connect(port, &QSerialPort::errorOccurred, port, [this](QSerialPort::SerialPortError error) {
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            serialError(error);
    });
    if (OnOpen)
        OnOpen();
    return true;
}

void TScaleSource::serialError(int error)
{
    const QString name = serial_ ? serial_->portName() : QString();
    const QString systemText = serial_ ? serial_->errorString() : QString();
    const bool opened = serial_ && serial_->isOpen();
    switch (error) {
    case QSerialPort::DeviceNotFoundError: fail(Failure::PortMissing, systemText); return;
    case QSerialPort::PermissionError: {
        // Qt says the same for a port the user may not open and for one
        // another program holds: the device's own rights tell them apart.
        const QFileInfo device(name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name);
        if (device.exists() && device.isReadable() && device.isWritable())
            fail(Failure::PortInUse, systemText);
        else
            fail(Failure::PortNoPermission, portGroup(device.filePath()));
        return;
    }
    case QSerialPort::OpenError: fail(Failure::PortInUse, systemText); return;
    case QSerialPort::ResourceError: fail(opened ? Failure::PortGone : Failure::PortOther, systemText); return;
    default: fail(opened ? Failure::PortGone : Failure::PortOther, systemText);
    }
}

void TScaleSource::OpenNetwork(const QString& host, quint16 port)
{
    Close();
    socket_ = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = socket_.get();
    connectTimer_ = std::make_unique<QTimer>();
    connectTimer_->setSingleShot(true);
    QObject::connect(connectTimer_.get(), &QTimer::timeout, socket, [this] { fail(Failure::TimedOut, QString()); });
    QObject::connect(socket, &QTcpSocket::connected, socket, [this] {
        dispose(connectTimer_);
        if (OnOpen)
            OnOpen();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        const QByteArray bytes = socket->readAll();
        if (OnBytes && !bytes.isEmpty())
            OnBytes(bytes);
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [this](QAbstractSocket::SocketError error) { socketError(error); });
    connectTimer_->start(ConnectTimeoutMs);
    socket->connectToHost(host, port, QIODevice::ReadOnly);
}

void TScaleSource::socketError(int error)
{
    const QString systemText = socket_ ? socket_->errorString() : QString();
    // Whatever arrived before the indicator hung up is still read.
    if (socket_ && OnBytes) {
        const QByteArray rest = socket_->readAll();
        if (!rest.isEmpty())
            OnBytes(rest);
    }
    switch (error) {
    case QAbstractSocket::HostNotFoundError: fail(Failure::HostNotFound, systemText); return;
    case QAbstractSocket::ConnectionRefusedError: fail(Failure::Refused, systemText); return;
    case QAbstractSocket::RemoteHostClosedError: fail(Failure::Dropped, systemText); return;
    case QAbstractSocket::SocketTimeoutError: fail(Failure::TimedOut, systemText); return;
    default: fail(Failure::NetworkOther, systemText);
    }
}
