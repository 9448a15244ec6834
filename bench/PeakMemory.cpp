#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <malloc.h>

namespace {

// A field of /proc/self/status, in kB.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

PeakMemory::PeakMemory()
{
    malloc_trim(0);
    // The kernel resets the high-water mark of the resident set to what is
    // resident now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    startKb_ = statusKb("VmRSS:");
}

double PeakMemory::GrowthMb() const { return (statusKb("VmHWM:") - startKb_) / 1024.0; }

double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
